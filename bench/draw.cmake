# Drawing primitives: nine-section and three-slice composition, gradients, rotations and the
# region band scan on skin-sized images.
#   build/native/bench/draw_bench
add_executable(draw_bench ${CMAKE_CURRENT_LIST_DIR}/DrawBench.cpp)
target_link_libraries(draw_bench PRIVATE velskin_draw benchmark::benchmark)
