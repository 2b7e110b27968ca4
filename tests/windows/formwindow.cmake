# The skinned window of a framework form on Wine: real forms, the tree's sample skins and skins
# built for one test; the pictures of the host-like dialog go into the build tree.
velskin_gtest(windows_form_tests USES_DESKTOP USES_TEMP_DIR
  SOURCES ${CMAKE_SOURCE_DIR}/tests/engine/EngineTestSupport.cpp FormTestSupport.cpp FormWindowTests.cpp
          FormSkinControlTests.cpp FormScreenshotTests.cpp
  LIBS velskin_windows velskin_skinners velskin_uiapptestsupport velskin_uitestsupport)
target_compile_definitions(windows_form_tests PRIVATE
  VELSKIN_SAMPLE_SKINS_DIR="${VELSKIN_SAMPLE_SKINS_DIR}"
  VELSKIN_LOCKED_SKIN_PASSWORD="${VELSKIN_LOCKED_SKIN_PASSWORD}"
  VELSKIN_FORM_PICTURES_DIR="${CMAKE_BINARY_DIR}")
set_property(TEST windows_form_tests APPEND PROPERTY FIXTURES_REQUIRED sample_skins)
