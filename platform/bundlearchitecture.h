#pragma once
// The folder of a VST3 bundle that holds the module for the CPU this code is built for, as the
// VST3 format names it on Linux:
//   <Name>.vst3/Contents/x86_64-linux/<Name>.so    on x86-64
//   <Name>.vst3/Contents/aarch64-linux/<Name>.so   on aarch64
// The build puts the module there (cmake/cpu_family.cmake names the same folders).
#include <string_view>

namespace platform {

#if defined(__x86_64__)
inline constexpr std::string_view bundleArchitectureFolder = "x86_64-linux";
#elif defined(__aarch64__)
inline constexpr std::string_view bundleArchitectureFolder = "aarch64-linux";
#else
#error "No VST3 bundle folder for this CPU family"
#endif

} // namespace platform
