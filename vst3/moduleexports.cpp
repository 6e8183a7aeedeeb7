// The module's only exported functions. Every bundle compiles this file in; the linker's
// version script (cmake/vst3_exports.map) keeps every other symbol local.
//
// GetPluginFactory, InitDll and ExitDll are the VST3 module entry points; Linux hosts call
// ModuleEntry (with the handle from dlopen) and ModuleExit instead of InitDll and ExitDll.
// All four share one counted start/end hook (vst3/moduleentry.h).

#include "vst3/moduleentry.h"

extern "C" {

SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    return Steinberg::getPluginFactory();
}

SMTG_EXPORT_SYMBOL bool InitDll()
{
    return Steinberg::enterModule(nullptr);
}

SMTG_EXPORT_SYMBOL bool ExitDll()
{
    return Steinberg::exitModule();
}

SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle)
{
    return Steinberg::enterModule(sharedLibraryHandle);
}

SMTG_EXPORT_SYMBOL bool ModuleExit()
{
    return Steinberg::exitModule();
}

} // extern "C"
