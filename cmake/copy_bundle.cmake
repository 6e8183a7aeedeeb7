# cmake -DBUNDLE_DIR=<folder>.vst3 -DBUNDLE_ARCHITECTURE=<CPU folder> -P copy_bundle.cmake
# cmake -DBUNDLE_DIR=<folder>.lv2 -DUSER_FOLDER=.lv2 -P copy_bundle.cmake
# Installs a bundle into the user's plug-in folder under the home folder: ~/.vst3 (the per-user
# VST3 folder on Linux), or the folder USER_FOLDER names (~/.lv2 for LV2 bundles).
# With BUNDLE_ARCHITECTURE only the module of this CPU (Contents/<CPU folder>) is replaced in the
# user's copy: the modules of other CPUs that the copy holds stay, so one VST3 bundle in a home
# folder shared by an x86-64 and an aarch64 machine serves both. Without it (LV2, whose bundle
# has no CPU folders) the whole copy is replaced.
if(NOT BUNDLE_DIR OR NOT IS_DIRECTORY "${BUNDLE_DIR}")
  message(FATAL_ERROR "copy_bundle: no bundle folder at '${BUNDLE_DIR}'")
endif()
if(BUNDLE_ARCHITECTURE AND NOT IS_DIRECTORY "${BUNDLE_DIR}/Contents/${BUNDLE_ARCHITECTURE}")
  message(FATAL_ERROR "copy_bundle: no module folder '${BUNDLE_ARCHITECTURE}' in ${BUNDLE_DIR}/Contents")
endif()
if(NOT DEFINED ENV{HOME})
  message(FATAL_ERROR "copy_bundle: HOME is not set")
endif()
get_filename_component(name "${BUNDLE_DIR}" NAME)
if(NOT USER_FOLDER)
  set(USER_FOLDER ".vst3")
endif()
set(user_folder "$ENV{HOME}/${USER_FOLDER}")
if(BUNDLE_ARCHITECTURE)
  set(destination "${user_folder}/${name}/Contents")
  file(REMOVE_RECURSE "${destination}/${BUNDLE_ARCHITECTURE}")
  file(MAKE_DIRECTORY "${destination}")
  file(COPY "${BUNDLE_DIR}/Contents/${BUNDLE_ARCHITECTURE}" DESTINATION "${destination}" USE_SOURCE_PERMISSIONS)
  message(STATUS "Installed ${destination}/${BUNDLE_ARCHITECTURE}")
else()
  file(REMOVE_RECURSE "${user_folder}/${name}")
  file(MAKE_DIRECTORY "${user_folder}")
  file(COPY "${BUNDLE_DIR}" DESTINATION "${user_folder}" USE_SOURCE_PERMISSIONS)
  message(STATUS "Installed ${user_folder}/${name}")
endif()
