# The skinned window base: window procedure, non-client geometry, caption buttons, frame painter,
# region. Its own library, so that the window classes built on it and its tests link just that.
add_library(velskin_skinwindow STATIC
  SkinWindow.cpp SkinWindowProc.cpp CaptionActions.cpp FramePainter.cpp WindowRegion.cpp RedrawLock.cpp)
target_link_libraries(velskin_skinwindow PUBLIC velskin_engine velskin_framegeometry user32 gdi32)
target_link_libraries(velskin_windows PUBLIC velskin_skinwindow)
