# cmake -DBUNDLE_DIR=<folder>.vst3 -DBUNDLE_ARCHITECTURE=<CPU folder> -P copy_bundle.cmake
# Replaces the module of this CPU (Contents/<CPU folder>) in the user's copy of the bundle in
# ~/.vst3 (the per-user VST3 folder on Linux). The modules of other CPUs that the copy holds stay,
# so one bundle in a home folder shared by an x86-64 and an aarch64 machine serves both.
if(NOT BUNDLE_DIR OR NOT IS_DIRECTORY "${BUNDLE_DIR}")
  message(FATAL_ERROR "copy_bundle: no bundle folder at '${BUNDLE_DIR}'")
endif()
if(NOT BUNDLE_ARCHITECTURE OR NOT IS_DIRECTORY "${BUNDLE_DIR}/Contents/${BUNDLE_ARCHITECTURE}")
  message(FATAL_ERROR "copy_bundle: no module folder '${BUNDLE_ARCHITECTURE}' in ${BUNDLE_DIR}/Contents")
endif()
if(NOT DEFINED ENV{HOME})
  message(FATAL_ERROR "copy_bundle: HOME is not set")
endif()
get_filename_component(name "${BUNDLE_DIR}" NAME)
set(destination "$ENV{HOME}/.vst3/${name}/Contents")
file(REMOVE_RECURSE "${destination}/${BUNDLE_ARCHITECTURE}")
file(MAKE_DIRECTORY "${destination}")
file(COPY "${BUNDLE_DIR}/Contents/${BUNDLE_ARCHITECTURE}" DESTINATION "${destination}" USE_SOURCE_PERMISSIONS)
message(STATUS "Installed ${destination}/${BUNDLE_ARCHITECTURE}")
