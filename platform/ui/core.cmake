add_library(velskin_ui_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AlignControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CallbackException.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlProperties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Focus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MouseTracking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectInstance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinControlMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowClass.cpp)
target_link_libraries(velskin_ui_core PUBLIC velskin_gfx velskin_os velskin_rtl comctl32 user32 gdi32)
