add_library(velskin_ui_menus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PlaceholderMenus.cpp)
target_link_libraries(velskin_ui_menus PUBLIC velskin_ui_core)
