#include "vst3/moduleentry.h"

#include "vst3/pluginfactory.h"

namespace Steinberg {

namespace {
int entryCount = 0;
void* storedModuleHandle = nullptr;
} // namespace

bool enterModule(void* handle)
{
    if (entryCount > 0) {
        ++entryCount;
        return true;
    }
    storedModuleHandle = handle;
    if (!InitModule()) {
        storedModuleHandle = nullptr;
        return false;
    }
    entryCount = 1;
    return true;
}

bool exitModule()
{
    if (entryCount <= 0)
        return false;
    if (--entryCount > 0)
        return true;
    storedModuleHandle = nullptr;
    return DeinitModule();
}

int moduleEntryCount()
{
    return entryCount;
}

void* moduleHandle()
{
    return storedModuleHandle;
}

IPluginFactory* getPluginFactory()
{
    if (gPluginFactory) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    // The host calls through a C entry point: a builder that throws (an allocation that
    // fails) gives no factory instead of an exception in the host.
    try {
        gPluginFactory = buildPluginFactory();
    } catch (...) {
        gPluginFactory = nullptr;
    }
    return gPluginFactory;
}

} // namespace Steinberg
