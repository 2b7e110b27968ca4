velskin_gtest(ui_menus_tests USES_DESKTOP
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/menus/MenuTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menus/NativeMenuTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menus/MenuTreeTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menus/ShortCutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menus/PopupMenuTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menus/MainMenuTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menus/MenuDrawingTests.cpp
  LIBS velskin_ui_menus velskin_uitestsupport)

# The same menus on real forms (needs the whole framework, hence a suite of its own).
velskin_gtest(ui_menus_form_tests USES_DESKTOP
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/menus/MenuTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menus/FormMenuTests.cpp
  LIBS velskin_ui velskin_uitestsupport)
