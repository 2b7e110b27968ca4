add_library(velskin_ui_stdctrls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PlaceholderStdctrls.cpp)
target_link_libraries(velskin_ui_stdctrls PUBLIC velskin_ui_forms velskin_ui_core)
