# Portable rules of the frame, tested natively.
add_library(velskin_framegeometry STATIC FrameGeometry.cpp)
target_link_libraries(velskin_framegeometry PUBLIC velskin_draw)
