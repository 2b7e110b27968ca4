# The skinned frame on Wine: PaintFrame of an 800x600 form against the system's non-client
# painting of the same form, and a skin switch of a form with 50 controls.
#   scripts/wine-session.sh start build/TREE
#   scripts/wine-run.sh build/TREE/bench/frame_bench.exe
add_executable(frame_bench ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp)
target_link_libraries(frame_bench PRIVATE velskin_windows benchmark::benchmark)
target_compile_definitions(frame_bench PRIVATE VELSKIN_SAMPLE_SKINS_DIR="${VELSKIN_SAMPLE_SKINS_DIR}")
