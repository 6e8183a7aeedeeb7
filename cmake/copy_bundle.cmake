# cmake -DBUNDLE_DIR=<folder>.vst3 [-DUSER_FOLDER=.lv2] -P copy_bundle.cmake
# Replaces the user's copy of the bundle in ~/.vst3 (the per-user VST3 folder on Linux), or in
# the folder USER_FOLDER names under the home folder (~/.lv2 for LV2 bundles).
if(NOT BUNDLE_DIR OR NOT IS_DIRECTORY "${BUNDLE_DIR}")
  message(FATAL_ERROR "copy_bundle: no bundle folder at '${BUNDLE_DIR}'")
endif()
if(NOT DEFINED ENV{HOME})
  message(FATAL_ERROR "copy_bundle: HOME is not set")
endif()
get_filename_component(name "${BUNDLE_DIR}" NAME)
if(NOT USER_FOLDER)
  set(USER_FOLDER ".vst3")
endif()
set(destination "$ENV{HOME}/${USER_FOLDER}")
file(REMOVE_RECURSE "${destination}/${name}")
file(MAKE_DIRECTORY "${destination}")
file(COPY "${BUNDLE_DIR}" DESTINATION "${destination}" USE_SOURCE_PERMISSIONS)
message(STATUS "Installed ${destination}/${name}")
