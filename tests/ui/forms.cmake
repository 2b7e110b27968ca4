# Forms, the application, the screen, timers and MDI on real windows.
include(${CMAKE_SOURCE_DIR}/cmake/FormResources.cmake)
velskin_gtest(ui_forms_tests USES_DESKTOP
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/forms/FormWindowTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/forms/FormCloseTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/forms/FormStreamingTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/forms/ApplicationTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/forms/MDITests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/forms/FormHelpersTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/forms/ScrollingTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/forms/FormResourceTests.cpp
  LIBS velskin_ui velskin_uitestsupport)
velskin_add_form_resource(ui_forms_tests TResourceDialog ${CMAKE_CURRENT_LIST_DIR}/forms/ResourceDialog.vfm)
velskin_gtest(ui_forms_run_tests USES_DESKTOP
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms/ApplicationRunTests.cpp
  LIBS velskin_ui velskin_uitestsupport)
