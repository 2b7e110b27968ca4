velskin_gtest(ui_morectrls_tests USES_DESKTOP
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/MoreCtrlsTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/ClassTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/CheckBoxTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/ScrollBarTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/ComboBoxTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/ComboBoxExTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/ListBoxTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/GroupBoxTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/SpeedButtonTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/GridTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/ContainerTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/morectrls/ResourceTests.cpp
  LIBS velskin_ui velskin_uiapptestsupport velskin_uitestsupport)
