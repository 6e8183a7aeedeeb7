# The editor's custom views, extended controls, meter and knob linking (part of plugin_editor).
list(APPEND PLUGIN_EDITOR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/canimknobex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ckickbuttonex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csliderex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/customknobview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/customoptionmenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/customtextlabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/customviewelement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/customviewfactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cvumeterex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cxypadex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extendedgestures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filmstripoffset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/knoblinkcontroller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/meterdetector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textbuttonex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/waveview.cpp
)
