#pragma once
// The folder that holds the plug-in's bundle: the Linux stand-in for asking Windows for the
// module's file name.
//
// A bundle named "<Name>.vst3" keeps its module at
//   <folder>/<Name>.vst3/Contents/<CPU folder>/<Name>.so
// (the CPU folder of platform/bundlearchitecture.h: x86_64-linux, aarch64-linux) and the folder
// wanted is <folder>. The module is found with dladdr on an address inside it; its path loses
// the separator and file name at its end, then the first occurrence of
// "/<Name>.vst3/Contents/<CPU folder>", the folder of the CPU the module is built for (a module
// runs only on its own CPU, so it lies in no other). Where that text does not occur, the
// module's own folder stays. When no loaded module holds the address, the answer is empty.
//
// Threading: no shared state; safe from any thread.

#include <string>
#include <string_view>

namespace platform {

// Path of the loaded module (shared object or program) that holds `address`, as the
// dynamic loader recorded it; empty when no module holds it.
std::string modulePathContaining(const void* address);

// The folder from a module path, for the bundle folder name `bundleFolderName`
// ("MorlixThree.vst3"). An empty path gives an empty folder.
std::string bundleFolderFromModulePath(std::string_view modulePath, std::string_view bundleFolderName);

// The folder that holds the bundle of the module this code is linked into.
std::string folderHoldingBundle(std::string_view bundleFolderName);

} // namespace platform
