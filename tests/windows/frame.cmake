# The portable frame rules, natively and under Wine.
velskin_gtest(frame_geometry_tests SOURCES FrameGeometryTests.cpp LIBS velskin_framegeometry)

# The skinned window base on Wine: a raw test window subclassed by a test skinned window, a real
# engine with skins built for the test and the tree's sample skins.
if(WIN32)
  enable_language(RC)  # programs with the engine carry its resource script
  velskin_gtest(windows_frame_tests USES_DESKTOP USES_TEMP_DIR
    SOURCES FrameTestWindow.cpp FrameWindowTests.cpp FrameCaptionTests.cpp FramePaintTests.cpp
            ${CMAKE_SOURCE_DIR}/tests/engine/EngineTestSupport.cpp
    LIBS velskin_skinwindow velskin_uiapptestsupport velskin_uitestsupport)
  target_compile_definitions(windows_frame_tests PRIVATE
    VELSKIN_SAMPLE_SKINS_DIR="${VELSKIN_SAMPLE_SKINS_DIR}"
    VELSKIN_LOCKED_SKIN_PASSWORD="${VELSKIN_LOCKED_SKIN_PASSWORD}"
    VELSKIN_FRAME_PNG_DIR="${CMAKE_CURRENT_BINARY_DIR}/frame_png")
  set_property(TEST windows_frame_tests APPEND PROPERTY FIXTURES_REQUIRED sample_skins)
endif()
