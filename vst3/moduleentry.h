#pragma once
// Module entry: the counted start and end of a plug-in module, and the one factory.
//
// The five exported entry points (GetPluginFactory, InitDll, ExitDll, ModuleEntry,
// ModuleExit) live in vst3/moduleexports.cpp, which every bundle compiles in. They call
// the functions below. A plug-in supplies the three hooks declared at the end of this file:
// its module's start and end hooks and the function that builds its factory.
//
// Threading: hosts load, enter, exit and ask for the factory on one thread (their main
// thread); none of this is guarded by a lock.

#include "pluginterfaces/base/ipluginbase.h"

namespace Steinberg {

// Counts one entry (InitDll or ModuleEntry). The first entry stores the module handle
// (null from InitDll) and runs InitModule; its result is the answer. When the start hook
// fails, the entry is not counted, so a later entry runs the hook again. Later entries
// answer true.
bool enterModule(void* moduleHandle);

// Counts one exit (ExitDll or ModuleExit). The exit that balances the first entry runs
// DeinitModule and answers its result. An exit without a matching entry changes nothing
// and answers false. The factory is not touched.
bool exitModule();

// Number of entries not yet balanced by an exit.
int moduleEntryCount();

// The handle the host gave to ModuleEntry while the module is entered; null otherwise.
void* moduleHandle();

// GetPluginFactory: the existing factory with one more reference, or a new one built by
// buildPluginFactory (which carries the one reference handed to the caller). Null when the
// builder gives none or throws.
IPluginFactory* getPluginFactory();

} // namespace Steinberg

//--- supplied by the plug-in (one definition per module) -------------------------------

// Start hook: runs on the module's first entry.
bool InitModule();
// End hook: runs on the exit that balances the first entry.
bool DeinitModule();

namespace Steinberg {
// Builds the module's factory (a CPluginFactory with its classes registered) with one
// reference and returns it; null when it cannot be built.
IPluginFactory* buildPluginFactory();
} // namespace Steinberg
