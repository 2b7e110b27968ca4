# The tool bar: a superclassed native tool bar with windowless button mirrors, image lists copied
# for the native control, custom draw, and menu buttons showing their items' sub-menus.
add_library(velskin_ui_toolbar STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ToolBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolBarButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolBarCustomDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolBarEdges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolBarImages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolBarMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolButton.cpp)
target_link_libraries(velskin_ui_toolbar PUBLIC velskin_ui_menus velskin_ui_forms velskin_ui_core comctl32)
