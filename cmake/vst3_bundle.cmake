# morlix_add_vst3_bundle(<target> BUNDLE_NAME <name> SOURCES ... [LIBS ...]
#                        [OUTPUT_DIRECTORY <dir>] [INSTALL])
#
# Builds a VST3 bundle folder as Linux hosts expect it:
#   <dir>/<name>.vst3/Contents/<CPU folder>/<name>.so
# with the folder of the CPU built for (MORLIX_BUNDLE_ARCHITECTURE: x86_64-linux, aarch64-linux;
# cmake/cpu_family.cmake), <dir> defaulting to the current binary folder. The module is a shared object with hidden
# visibility, no undefined symbols, and a version script that exports only the five module
# entry points of vst3/moduleexports.cpp, which is compiled in here.
#
# The target gets the property MORLIX_BUNDLE_DIR (the .vst3 folder). With INSTALL, the
# bundle is installed (component "vst3") to MORLIX_VST3_INSTALL_DIR: lib/vst3 under the
# install prefix by default, which Linux hosts search in /usr/lib/vst3 and
# /usr/local/lib/vst3; and the target install-<target>-user copies it to ~/.vst3. Both put this
# CPU's module into the bundle there and leave the modules of other CPUs it holds.
include_guard(GLOBAL)

set(MORLIX_VST3_INSTALL_DIR "lib/vst3" CACHE STRING
    "Where `cmake --install` puts VST3 bundles (relative to the prefix, or absolute such as $HOME/.vst3)")
function(morlix_add_vst3_bundle target)
  # Paths beside this file, whichever folder calls the function.
  set(exports_map "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vst3_exports.map")
  set(exports_source "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../vst3/moduleexports.cpp")
  set(copy_script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/copy_bundle.cmake")
  cmake_parse_arguments(B "INSTALL" "BUNDLE_NAME;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT B_BUNDLE_NAME)
    message(FATAL_ERROR "morlix_add_vst3_bundle(${target}): BUNDLE_NAME is required")
  endif()
  if(NOT B_OUTPUT_DIRECTORY)
    set(B_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  set(bundle_dir "${B_OUTPUT_DIRECTORY}/${B_BUNDLE_NAME}.vst3")

  add_library(${target} MODULE ${B_SOURCES} "${exports_source}")
  target_link_libraries(${target} PRIVATE vst3_support ${B_LIBS})
  target_include_directories(${target} PRIVATE ${MORLIX_SOURCE_ROOT} ${MORLIX_KERNEL_ROOT})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME "${B_BUNDLE_NAME}"
    LIBRARY_OUTPUT_DIRECTORY "${bundle_dir}/Contents/${MORLIX_BUNDLE_ARCHITECTURE}"
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${exports_map}"
    MORLIX_BUNDLE_DIR "${bundle_dir}")
  target_link_options(${target} PRIVATE
    "LINKER:--no-undefined"
    "LINKER:--version-script=${exports_map}"
    "LINKER:--exclude-libs,ALL")
  morlix_warnings(${target})

  if(B_INSTALL)
    install(DIRECTORY "${bundle_dir}" DESTINATION "${MORLIX_VST3_INSTALL_DIR}"
            COMPONENT vst3 USE_SOURCE_PERMISSIONS)
    add_custom_target(install-${target}-user
      COMMAND ${CMAKE_COMMAND} -DBUNDLE_DIR=${bundle_dir} -DBUNDLE_ARCHITECTURE=${MORLIX_BUNDLE_ARCHITECTURE}
              -P "${copy_script}"
      DEPENDS ${target}
      COMMENT "Copying ${B_BUNDLE_NAME}.vst3 to ~/.vst3"
      VERBATIM)
  endif()
endfunction()
