// The library's one export, lv2_descriptor, and the C functions of the plug-in's descriptor and
// extensions, each handing on to the instance (lv2plugin.h, which says the thread class of each;
// editorsettingsinterface.h for the UI's extension).
#include "lv2/editorsettingsinterface.h"
#include "lv2/lv2identity.h"
#include "lv2/lv2plugin.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>

#include <cstring>

namespace {

using lv2shell::Lv2Plugin;

Lv2Plugin* instanceOf(LV2_Handle handle)
{
    // Every handle the host passes back is the pointer that instantiate returned.
    return static_cast<Lv2Plugin*>(handle);
}

LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char* bundlePath,
                       const LV2_Feature* const* features)
{
    // Ownership passes to the host until cleanup; a null from create tells the host that
    // instantiation failed.
    return Lv2Plugin::create(sampleRate, bundlePath, features).release();
}

void connectPort(LV2_Handle handle, uint32_t port, void* data)
{
    instanceOf(handle)->connectPort(port, data);
}

void activate(LV2_Handle handle)
{
    instanceOf(handle)->activate();
}

void run(LV2_Handle handle, uint32_t frames)
{
    instanceOf(handle)->run(frames);
}

void deactivate(LV2_Handle handle)
{
    instanceOf(handle)->deactivate();
}

void cleanup(LV2_Handle handle)
{
    // Frees the instance that create allocated and whose ownership instantiate released.
    delete instanceOf(handle);
}

// The flags and features the host passes are not used; the instance's editor settings are saved.
LV2_State_Status save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state, uint32_t,
                      const LV2_Feature* const*)
{
    return instanceOf(handle)->save(store, state);
}

LV2_State_Status restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state, uint32_t,
                         const LV2_Feature* const*)
{
    return instanceOf(handle)->restore(retrieve, state);
}

// These tables have static storage, so the addresses that extensionData returns stay valid while
// the library is loaded.
const LV2_State_Interface stateInterface = {save, restore};

int32_t editorSettingEntryIndex(LV2_Handle handle, uint32_t controlID)
{
    return instanceOf(handle)->editorSettingsState().entryIndex(controlID);
}

bool setEditorSettingEntryIndex(LV2_Handle handle, uint32_t controlID, int32_t entryIndex)
{
    return instanceOf(handle)->editorSettingsState().setEntryIndex(controlID, entryIndex);
}

const MorlixEditorSettingsInterface editorSettingsInterface = {editorSettingEntryIndex, setEditorSettingEntryIndex};

// URIs are compared as strings, since a host passes its own copy of the URI and not these
// constants.
const void* extensionData(const char* uri)
{
    if (!uri)
        return nullptr;
    if (std::strcmp(uri, LV2_STATE__interface) == 0)
        return &stateInterface;
    if (std::strcmp(uri, lv2identity::editorSettingsInterfaceUri) == 0)
        return &editorSettingsInterface;
    return nullptr;
}

const LV2_Descriptor descriptor = {
    lv2identity::pluginUri, instantiate, connectPort, activate, run, deactivate, cleanup, extensionData,
};

} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    // The library holds one plug-in, so only index 0 has a descriptor; a null ends the host's
    // enumeration.
    return index == 0 ? &descriptor : nullptr;
}
