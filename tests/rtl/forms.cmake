include(${CMAKE_SOURCE_DIR}/cmake/FormResources.cmake)
velskin_gtest(form_tests SOURCES FormFileTests.cpp LoaderTests.cpp LIBS velskin_rtl)
velskin_add_form_resource(form_tests TestDialog ${CMAKE_CURRENT_LIST_DIR}/forms/TestDialog.vfm)
