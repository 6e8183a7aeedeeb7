/*
 * Opens a VST3 module with dlopen, enters it through ModuleEntry or InitDll, takes its factory and
 * copies each class record the factory answers for into a ClassInfo once, at load. classes() and
 * firstAudioEffectClass() then read that copy without asking the factory again. Per class,
 * readClasses picks the richest record the factory answers: wide text goes through toUtf8, fixed
 * char arrays through fixedText. The destructor undoes load in reverse: it releases the factory,
 * calls the exit function matching the entry only if the entry succeeded, and closes the handle.
 */
#include "tools/vst3host/module.h"

#include "tools/vst3host/text.h"

#include "platform/bundlearchitecture.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

namespace vst3host {

using namespace Steinberg;

namespace {
using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();
using InitDllFunction = bool (*)();

// SDK char arrays need not end in a null: strnlen stops at `size`, so a full 64-char array gives
// 64 chars and nothing past it.
std::string fixedText(const char8* text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

// In the Unicode record, category and subCategories are 8-bit arrays while name, vendor and
// versions are UTF-16, hence the two converters.
ClassInfo fromUnicode(const PClassInfoW& info)
{
    ClassInfo out;
    std::memcpy(out.cid.data(), info.cid, out.cid.size());
    out.cardinality = info.cardinality;
    out.category = fixedText(info.category, sizeof(info.category));
    out.name = toUtf8(info.name, PClassInfo::kNameSize);
    out.classFlags = info.classFlags;
    out.subCategories = fixedText(info.subCategories, sizeof(info.subCategories));
    out.vendor = toUtf8(info.vendor, PClassInfoW::kVendorSize);
    out.version = toUtf8(info.version, PClassInfoW::kVersionSize);
    out.sdkVersion = toUtf8(info.sdkVersion, PClassInfoW::kVersionSize);
    return out;
}

ClassInfo fromVersion2(const PClassInfo2& info)
{
    ClassInfo out;
    std::memcpy(out.cid.data(), info.cid, out.cid.size());
    out.cardinality = info.cardinality;
    out.category = fixedText(info.category, sizeof(info.category));
    out.name = fixedText(info.name, sizeof(info.name));
    out.classFlags = info.classFlags;
    out.subCategories = fixedText(info.subCategories, sizeof(info.subCategories));
    out.vendor = fixedText(info.vendor, sizeof(info.vendor));
    out.version = fixedText(info.version, sizeof(info.version));
    out.sdkVersion = fixedText(info.sdkVersion, sizeof(info.sdkVersion));
    return out;
}

// A version 1 record has no flags, sub-categories, vendor or versions, so those fields keep their
// defaults (0 and empty).
ClassInfo fromVersion1(const PClassInfo& info)
{
    ClassInfo out;
    std::memcpy(out.cid.data(), info.cid, out.cid.size());
    out.cardinality = info.cardinality;
    out.category = fixedText(info.category, sizeof(info.category));
    out.name = fixedText(info.name, sizeof(info.name));
    return out;
}

std::vector<ClassInfo> readClasses(IPluginFactory* factory)
{
    std::vector<ClassInfo> classes;
    IPluginFactory2* factory2 = nullptr;
    IPluginFactory3* factory3 = nullptr;
    // Both pointers start null, so an interface the factory lacks is skipped below. Each query
    // that succeeds holds a reference, released after the loop.
    factory->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&factory2));
    factory->queryInterface(IPluginFactory3::iid, reinterpret_cast<void**>(&factory3));

    const int32 count = factory->countClasses();
    for (int32 i = 0; i < count; ++i) {
        PClassInfoW infoW;
        PClassInfo2 info2;
        PClassInfo info1;
        // Falls through per class: a refused Unicode record tries version 2, then version 1. A
        // class refused by all three is left out, so the list can be shorter than countClasses.
        if (factory3 && factory3->getClassInfoUnicode(i, &infoW) == kResultOk)
            classes.push_back(fromUnicode(infoW));
        else if (factory2 && factory2->getClassInfo2(i, &info2) == kResultOk)
            classes.push_back(fromVersion2(info2));
        else if (factory->getClassInfo(i, &info1) == kResultOk)
            classes.push_back(fromVersion1(info1));
    }
    if (factory3)
        factory3->release();
    if (factory2)
        factory2->release();
    return classes;
}
} // namespace

// Example: "/x/Delay.vst3/" has no filename, so parent_path gives "/x/Delay.vst3", and the result
// is "/x/Delay.vst3/Contents/<architecture folder>/Delay.so" (stem drops ".vst3"). Errors from
// is_directory are ignored, so a missing path is returned unchanged for dlopen to report.
std::string Module::modulePathFor(const std::string& bundleOrModulePath)
{
    namespace fs = std::filesystem;
    const fs::path path(bundleOrModulePath);
    std::error_code ignored;
    if (!fs::is_directory(path, ignored))
        return bundleOrModulePath;
    fs::path bundle = path;
    if (!bundle.has_filename())  // a trailing separator
        bundle = bundle.parent_path();
    return (bundle / "Contents" / platform::bundleArchitectureFolder / bundle.stem()).string() + ".so";
}

std::unique_ptr<Module> Module::load(const std::string& bundleOrModulePath, std::string& error)
{
    // The unique_ptr owns the module from the start, so each early return runs the destructor,
    // which closes the handle. `entered` stays false until an entry function succeeds, so a failed
    // entry gets no exit call.
    std::unique_ptr<Module> module(new Module);
    module->modulePath = modulePathFor(bundleOrModulePath);
    module->handle = dlopen(module->modulePath.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module->handle) {
        // dlerror can return null, hence the fallback text.
        const char* reason = dlerror();
        error = "cannot open " + module->modulePath + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }

    // ModuleEntry wins when exported; InitDll is tried only in its absence.
    if (auto entry = reinterpret_cast<ModuleEntryFunction>(module->symbol("ModuleEntry"))) {
        if (!entry(module->handle)) {
            error = "ModuleEntry failed in " + module->modulePath;
            return nullptr;  // the destructor closes the module without exiting it
        }
        // These two flags decide in the destructor whether an exit function is called and which
        // one.
        module->enteredWithModuleEntry = true;
        module->entered = true;
    } else if (auto init = reinterpret_cast<InitDllFunction>(module->symbol("InitDll"))) {
        if (!init()) {
            error = "InitDll failed in " + module->modulePath;
            return nullptr;
        }
        module->entered = true;
    } else {
        error = module->modulePath + " exports neither ModuleEntry nor InitDll";
        return nullptr;
    }

    auto getFactory = reinterpret_cast<GetFactoryProc>(module->symbol("GetPluginFactory"));
    // A missing GetPluginFactory export is treated like a factory that returns null.
    module->pluginFactory = getFactory ? getFactory() : nullptr;
    if (!module->pluginFactory) {
        error = module->modulePath + " gives no plug-in factory";
        return nullptr;
    }
    module->classList = readClasses(module->pluginFactory);
    return module;
}

Module::~Module()
{
    // The factory reference is dropped before the module's exit function runs and before dlclose
    // unmaps its code.
    if (pluginFactory) {
        pluginFactory->release();
        pluginFactory = nullptr;
    }
    if (handle) {
        // The exit symbol is looked up only now; if the module does not export it, the handle is
        // simply closed.
        const char* exitName = enteredWithModuleEntry ? "ModuleExit" : "ExitDll";
        if (entered) {
            if (auto exit = reinterpret_cast<ModuleExitFunction>(symbol(exitName)))
                exit();
        }
        dlclose(handle);
    }
}

void* Module::symbol(const char* name) const
{
    return handle ? dlsym(handle, name) : nullptr;
}

FactoryInfo Module::factoryInfo() const
{
    FactoryInfo out;
    PFactoryInfo info;
    if (pluginFactory && pluginFactory->getFactoryInfo(&info) == kResultOk) {
        out.vendor = fixedText(info.vendor, sizeof(info.vendor));
        out.url = fixedText(info.url, sizeof(info.url));
        out.email = fixedText(info.email, sizeof(info.email));
        out.flags = info.flags;
    }
    return out;
}

// Returns a copy of the list read at load; the factory is not asked again.
std::vector<ClassInfo> Module::classes() const
{
    return classList;
}

// The pointer points into classList and is valid only while this Module lives. Classes are scanned
// in factory order, and the category must match exactly.
const ClassInfo* Module::firstAudioEffectClass() const
{
    for (const ClassInfo& info : classList) {
        if (info.category == kVstAudioEffectClass)
            return &info;
    }
    return nullptr;
}

} // namespace vst3host
