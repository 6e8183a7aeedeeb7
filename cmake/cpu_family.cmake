# What the build does differently for the CPU family it builds for (CMAKE_SYSTEM_PROCESSOR: this
# machine's, or the toolchain file's in a cross build). Everything else is one source for all.
#
# MORLIX_BUNDLE_ARCHITECTURE: the folder of a VST3 bundle that holds the module for that CPU, as
# the VST3 format names it on Linux (platform/bundlearchitecture.h names the same folders).
#
# Floating-point contraction: GCC fuses a*b+c into one instruction wherever the target has one
# (-ffp-contract=fast, its default). The x86-64 baseline has no fused multiply-add, so its sums
# round as written; every aarch64 CPU has one, and fusing would round differently. The aarch64
# build turns contraction off for all of our code, so that it computes what the x86-64 baseline
# form computes and is held to the same references at the same tolerances: the same sound on
# both families. (The x86-64-v3 forms keep fusing: that is what they are built for.)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(MORLIX_BUNDLE_ARCHITECTURE "x86_64-linux")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(MORLIX_BUNDLE_ARCHITECTURE "aarch64-linux")
  add_compile_options(-ffp-contract=off)
else()
  message(FATAL_ERROR "MorlixThree builds for x86-64 and aarch64, not for '${CMAKE_SYSTEM_PROCESSOR}'")
endif()
