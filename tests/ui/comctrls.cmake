# The comctl32 controls and the gallery of every framework control.
add_library(velskin_comctrls_testsupport STATIC ${CMAKE_CURRENT_LIST_DIR}/comctrls/ComCtrlsTestSupport.cpp)
target_link_libraries(velskin_comctrls_testsupport PUBLIC velskin_ui velskin_uiapptestsupport velskin_uitestsupport gtest)

velskin_gtest(ui_comctrls_tests USES_DESKTOP
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/NativeImageListTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/TabControlTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/TrackBarTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/UpDownTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/DateTimePickerTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/StatusBarTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/ListViewTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/TreeViewTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/HotKeyAndCoolBarTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/PublishedPropertiesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/SuperclassTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comctrls/FormFileTests.cpp
  LIBS velskin_comctrls_testsupport velskin_uitestsupport)

velskin_gtest(ui_gallery_tests USES_DESKTOP
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/comctrls/GalleryTests.cpp
  LIBS velskin_comctrls_testsupport velskin_uitestsupport)
target_compile_definitions(ui_gallery_tests PRIVATE VELSKIN_GALLERY_PNG="${CMAKE_BINARY_DIR}/gallery-unskinned.png")
