# The standard controls: push and bit buttons, edits, memos, labels, panels and the progress bar.
add_library(velskin_ui_stdctrls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitBtn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonsGlyph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Memo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StdCtrlsAccel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StdCtrlsRegistration.cpp)
target_link_libraries(velskin_ui_stdctrls PUBLIC velskin_ui_forms velskin_ui_core velskin_draw comctl32)
