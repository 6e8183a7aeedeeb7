/*
 * Finds the running module's path with dladdr, then cuts it down to the folder above the bundle.
 * folderHoldingBundle chains these two steps.
 */
#include "platform/modulefolder.h"

#include "platform/bundlearchitecture.h"

#include <dlfcn.h>

namespace platform {

std::string modulePathContaining(const void* address)
{
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

std::string bundleFolderFromModulePath(std::string_view modulePath, std::string_view bundleFolderName)
{
    // Cut the last separator and the file name after it.
    const std::size_t lastSeparator = modulePath.rfind('/');
    // A path with no separator yields an empty folder, so "X.so" gives "".
    std::string folder(lastSeparator == std::string_view::npos ? std::string_view{}
                                                                : modulePath.substr(0, lastSeparator));

    std::string insideBundle = "/";
    insideBundle.append(bundleFolderName);
    insideBundle.append("/Contents/");
    insideBundle.append(bundleArchitectureFolder);
    // Example: "/usr/lib/vst3/X.vst3/Contents/x86_64-linux/X.so" first loses "/X.so", then
    // "/X.vst3/Contents/x86_64-linux", which leaves "/usr/lib/vst3".
    const std::size_t at = folder.find(insideBundle);
    if (at != std::string::npos)
        folder.erase(at, insideBundle.size());
    return folder;
}

std::string folderHoldingBundle(std::string_view bundleFolderName)
{
    // Any address inside this module will do: this function's own.
    const std::string path = modulePathContaining(reinterpret_cast<const void*>(&folderHoldingBundle));
    if (path.empty())
        return {};
    return bundleFolderFromModulePath(path, bundleFolderName);
}

} // namespace platform
