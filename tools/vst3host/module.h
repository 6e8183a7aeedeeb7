#pragma once
// A loaded VST3 module, reached only through its exported entry points.
//
// load() takes a bundle folder ("X.vst3", whose module for the CPU the harness runs on is
// Contents/x86_64-linux/X.so or Contents/aarch64-linux/X.so) or the module file itself, opens
// it with dlopen, enters it (ModuleEntry with the dlopen handle, or InitDll where a module has
// no ModuleEntry) and takes its factory from GetPluginFactory. The destructor releases the factory, exits the module (ModuleExit or
// ExitDll, matching the entry) and closes it.
//
// Threading: the host's main (UI) thread.

#include "pluginterfaces/base/ipluginbase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vst3host {

using ClassId = std::array<char, 16>;

struct FactoryInfo
{
    std::string vendor;
    std::string url;
    std::string email;
    Steinberg::int32 flags = 0;
};

// One class of the factory, from the richest record the factory offers
// (Unicode, then version 2, then version 1).
struct ClassInfo
{
    ClassId cid{};
    Steinberg::int32 cardinality = 0;
    std::string category;
    std::string name;
    Steinberg::uint32 classFlags = 0;
    std::string subCategories;
    std::string vendor;
    std::string version;
    std::string sdkVersion;
};

class Module
{
public:
    // Null with `error` filled when the module cannot be loaded or entered, or gives no factory.
    static std::unique_ptr<Module> load(const std::string& bundleOrModulePath, std::string& error);
    // The module file inside a bundle folder; a path that is not a folder is returned as is.
    static std::string modulePathFor(const std::string& bundleOrModulePath);

    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::string& path() const { return modulePath; }
    Steinberg::IPluginFactory* factory() const { return pluginFactory; }
    // Looks up an exported symbol; null when the module does not export it.
    void* symbol(const char* name) const;

    FactoryInfo factoryInfo() const;
    std::vector<ClassInfo> classes() const;
    // The first class of the category "Audio Module Class", or null.
    const ClassInfo* firstAudioEffectClass() const;

private:
    Module() = default;

    std::string modulePath;
    void* handle = nullptr;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
    bool entered = false;                 // ModuleEntry or InitDll succeeded
    bool enteredWithModuleEntry = false;  // ...and it was ModuleEntry
    std::vector<ClassInfo> classList;
};

} // namespace vst3host
