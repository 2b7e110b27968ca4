add_library(velskin_ui_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PlaceholderCore.cpp)
target_link_libraries(velskin_ui_core PUBLIC velskin_gfx velskin_os velskin_rtl comctl32 user32 gdi32)
