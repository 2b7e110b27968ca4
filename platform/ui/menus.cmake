add_library(velskin_ui_menus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MenuItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuItemRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShortCut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuOwnerDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenusRegistration.cpp)
target_link_libraries(velskin_ui_menus PUBLIC velskin_ui_core)
