# Toolchain file: build for 64-bit ARM Linux (aarch64) on an x86-64 Debian machine, with
# Debian's cross compiler (g++-aarch64-linux-gnu) and the :arm64 library packages installed
# beside the machine's own (multi-arch: dpkg --add-architecture arm64; scripts/setup --aarch64
# installs all of it):
#
#   cmake -S . -B build/aarch64 -G Ninja --toolchain cmake/aarch64-linux-gnu.cmake
#   cmake --build build/aarch64
#
# The programs the build runs (the generators of the impulse responses, of the editor's bitmaps
# and of the test assets) are built for this machine by a native build of the same source
# beside the cross build (cmake/build_tools.cmake). Tests and programs of the cross build run
# under qemu-aarch64 (Debian's qemu-user): ctest and test discovery call it by themselves.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(MORLIX_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${MORLIX_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MORLIX_CROSS_TRIPLET}-g++)
set(CMAKE_ASM_COMPILER ${MORLIX_CROSS_TRIPLET}-gcc)
set(CMAKE_LIBRARY_ARCHITECTURE ${MORLIX_CROSS_TRIPLET})

# Multi-arch packages share /usr with the machine's own: headers in /usr/include, libraries,
# pkg-config files and CMake package files in /usr/lib/aarch64-linux-gnu. Packages are found
# there by the library architecture above, and pkg-config files by the cross pkg-config (from
# pkgconf:arm64), which reads only the aarch64 ones.
set(PKG_CONFIG_EXECUTABLE ${MORLIX_CROSS_TRIPLET}-pkg-config CACHE FILEPATH "pkg-config of the target")

# The aarch64 programs of the build tree run under user-mode emulation; its dynamic loader and
# libraries are the multi-arch packages' own (/lib/ld-linux-aarch64.so.1).
find_program(MORLIX_QEMU_AARCH64 qemu-aarch64)
if(MORLIX_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MORLIX_QEMU_AARCH64})
endif()
