# The editor class PluginGUI, its control bindings and its two writers.
list(APPEND PLUGIN_EDITOR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/controlbinding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/descriptionsave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parametergestures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plugingui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pluginguibinding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pluginguigestures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pluginguiscale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pluginguivalueflow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presetsourcetext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presetsourcewriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/savefilechooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/subcontroller.cpp
)
