# Programs the build runs: generators of data that the product and the tests are built from
# (the stored impulse responses, the editor's bitmaps, test assets). They run on the machine that
# builds, whatever the build is for.
#
# morlix_add_build_tool(<name> SOURCES ... [LIBS ...] [INCLUDE_DIRECTORIES ...] [COMPILE_OPTIONS ...])
#   Natively, an executable of this tree like any other. In a cross build, <name> is the program
#   of that name built by a native build of the same source tree (MORLIX_BUILD_TOOLS_DIR,
#   <build>/build-tools by default), imported: custom commands name it and depend on it as usual.
#
# morlix_build_tools_natively(): called once, after every folder is added; in a cross build it
#   adds the native build of every build tool named (the target morlix_build_tools). It configures
#   the native tree with its defaults, unless the tree exists, and builds only the tools there, so
#   MORLIX_BUILD_TOOLS_DIR may name an existing native build (such as build/release) whose tools
#   are already built.
include_guard(GLOBAL)

set(MORLIX_BUILD_TOOLS_DIR "${CMAKE_BINARY_DIR}/build-tools" CACHE PATH
    "Native build tree that builds the build tools for a cross build")

function(morlix_add_build_tool name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;INCLUDE_DIRECTORIES;COMPILE_OPTIONS" ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    file(RELATIVE_PATH folder "${CMAKE_BINARY_DIR}" "${CMAKE_CURRENT_BINARY_DIR}")
    set(program "${MORLIX_BUILD_TOOLS_DIR}/${folder}/${name}")
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${program}")
    add_dependencies(${name} morlix_build_tools)
    set_property(GLOBAL APPEND PROPERTY MORLIX_BUILD_TOOLS ${name})
    set_property(GLOBAL APPEND PROPERTY MORLIX_BUILD_TOOL_PROGRAMS "${program}")
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_include_directories(${name} PRIVATE ${T_INCLUDE_DIRECTORIES})
  target_compile_options(${name} PRIVATE ${T_COMPILE_OPTIONS})
  morlix_warnings(${name})
endfunction()

function(morlix_build_tools_natively)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  get_property(tools GLOBAL PROPERTY MORLIX_BUILD_TOOLS)
  get_property(programs GLOBAL PROPERTY MORLIX_BUILD_TOOL_PROGRAMS)
  include(ExternalProject)
  if(EXISTS "${MORLIX_BUILD_TOOLS_DIR}/CMakeCache.txt")
    set(configure CONFIGURE_COMMAND "")
  else()
    set(configure CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release)
  endif()
  ExternalProject_Add(morlix_build_tools
    SOURCE_DIR "${CMAKE_SOURCE_DIR}"
    BINARY_DIR "${MORLIX_BUILD_TOOLS_DIR}"
    ${configure}
    BUILD_COMMAND ${CMAKE_COMMAND} --build "${MORLIX_BUILD_TOOLS_DIR}" --target ${tools}
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS ${programs}
    INSTALL_COMMAND ""
    STEP_TARGETS build)
endfunction()
