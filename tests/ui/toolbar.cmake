velskin_gtest(ui_toolbar_tests USES_DESKTOP
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/toolbar/ToolBarTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolbar/ToolBarButtonTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolbar/ToolBarCustomDrawTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolbar/ToolBarMenuTests.cpp
  LIBS velskin_ui velskin_uitestsupport)
