velskin_gtest(ui_stdctrls_tests USES_DESKTOP
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/StdCtrlsTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/WindowClassTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/ButtonTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/BitBtnTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/EditTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/MemoTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/LabelTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/PanelTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/ProgressBarTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/PublishedPropertiesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stdctrls/FormFileTests.cpp
  LIBS velskin_ui velskin_uiapptestsupport velskin_uitestsupport)
