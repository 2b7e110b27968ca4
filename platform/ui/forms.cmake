add_library(velskin_ui_forms STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PlaceholderForms.cpp)
target_link_libraries(velskin_ui_forms PUBLIC velskin_ui_menus velskin_ui_core)
