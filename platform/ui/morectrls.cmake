# The remaining standard controls: check boxes and radio buttons, combo boxes, list boxes, scroll
# bars, group boxes, speed buttons, scroll boxes, frames and grids.
add_library(velskin_ui_morectrls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CheckBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComboBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComboBoxEx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeedButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Grids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreCtrlsRegistration.cpp)
target_link_libraries(velskin_ui_morectrls PUBLIC velskin_ui_stdctrls velskin_ui_forms velskin_ui_core comctl32)
