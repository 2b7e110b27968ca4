# The comctl32 controls: tabs and pages, track bar, up-down, date-time picker, status bar, list
# view, tree view, hot key and cool bar, each superclassing its system class under its own name.
add_library(velskin_ui_comctrls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CommonControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComCtrlsRegistration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoolBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimePicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HotKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpDown.cpp)
target_link_libraries(velskin_ui_comctrls PUBLIC velskin_ui_toolbar velskin_ui_stdctrls velskin_ui_forms velskin_ui_core comctl32)
