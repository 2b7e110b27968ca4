velskin_gtest(ui_core_tests USES_DESKTOP
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/CoreTestControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/MessagePathTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/ThunkTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/MouseTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/FocusKeyboardTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/LayoutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/PropertiesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/TeardownTests.cpp
  LIBS velskin_ui_core velskin_uitestsupport)
