/*
 * Opens a shared library with dlopen and closes it at scope end; copying is blocked, so it is
 * closed only once. get looks up an exported symbol by name, and factory calls GetPluginFactory.
 * handle is null when loading fails, and callers check it.
 */
#pragma once
// Test helper: a dlopen'ed bundle module and its entry points, closed at scope end.

#include "pluginterfaces/base/ipluginbase.h"

#include <dlfcn.h>

#include <string>

struct BundleModule
{
    using EntryWithHandle = bool (*)(void*);
    using Entry = bool (*)();

    explicit BundleModule(const std::string& path)
        : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~BundleModule()
    {
        if (handle)
            dlclose(handle);
    }
    BundleModule(const BundleModule&) = delete;
    BundleModule& operator=(const BundleModule&) = delete;

    template <typename Function>
    Function get(const char* name) const
    {
        return reinterpret_cast<Function>(dlsym(handle, name));
    }
    Steinberg::IPluginFactory* factory() const { return get<GetFactoryProc>("GetPluginFactory")(); }

    void* handle;
};
