# Forms, the application, the screen, timers, icons and scrolling containers.
add_library(velskin_ui_forms STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormClose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormFocus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormMDI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollingWinControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Timer.cpp)
target_link_libraries(velskin_ui_forms PUBLIC velskin_ui_menus velskin_ui_core velskin_draw comctl32)
