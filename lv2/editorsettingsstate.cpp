/*
 * Keeps the editor's page and scale settings in the core's parameters and moves them in and out of
 * LV2 state. save and restore go through the host's store and retrieve callbacks, under the keys
 * mapped at construction. The index accessors let the UI's messages and the extension read and
 * write the same parameters. Each Setting pairs a control ID with its state key. isSetting
 * requires a control ID both to be listed and to be known to the core.
 */
#include "lv2/editorsettingsstate.h"

#include "shell/valuerules.h"

#include "core/controlids.h"

#include "PluginKernel/pluginbase.h"

#include <cstring>
#include <optional>

namespace lv2shell {

EditorSettingsState::EditorSettingsState(PluginBase& plugin, const MappedUris& uris)
    : core(plugin)
    , keysMapped(uris.available)
    , atomInt(uris.atomInt)
    , settings{{controlID::m_uVIEW, uris.editorPage}, {scaleGuiControlID, uris.editorScale}}
{
}

LV2_State_Status EditorSettingsState::save(LV2_State_Store_Function store, LV2_State_Handle handle) const
{
    if (!keysMapped)
        return LV2_STATE_ERR_NO_FEATURE;
    for (const Setting& setting : settings) {
        const int32_t index = core.parameterValueInt(setting.controlID);
        // Stored as a plain 4-byte atom:Int, flagged POD and portable, so the host may copy the
        // bytes and keep them across machines.
        const LV2_State_Status status = store(handle, setting.key, &index, sizeof(index), atomInt,
                                              LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
        // The first store that fails ends save with its status; any setting stored before it stays
        // with the host.
        if (status != LV2_STATE_SUCCESS)
            return status;
    }
    return LV2_STATE_SUCCESS;
}

LV2_State_Status EditorSettingsState::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    if (!keysMapped)
        return LV2_STATE_ERR_NO_FEATURE;
    // Everything is read before anything is set, so that a refused state changes nothing.
    float values[settingCount] = {};
    for (std::size_t i = 0; i < settingCount; ++i) {
        const PluginParameter* parameter = core.findParameter(settings[i].controlID);
        if (!parameter)
            return LV2_STATE_ERR_UNKNOWN;
        std::size_t size = 0;
        uint32_t type = 0;
        uint32_t flags = 0;
        const void* data = retrieve(handle, settings[i].key, &size, &type, &flags);
        if (!data) {
            // A missing key takes the parameter's default instead of refusing the state.
            values[i] = static_cast<float>(parameter->defaultValue);
            continue;
        }
        if (type != atomInt || size != sizeof(int32_t))
            return LV2_STATE_ERR_BAD_TYPE;
        int32_t stored = 0;
        std::memcpy(&stored, data, sizeof(stored));
        // The stored index is limited to the parameter's range, so a state from elsewhere cannot
        // set an entry that does not exist.
        values[i] = *valuerules::loadable(stored, parameter->minValue, parameter->maxValue);
    }
    // Writes happen only after every key has been read and checked.
    for (std::size_t i = 0; i < settingCount; ++i)
        core.writeParameterValue(settings[i].controlID, values[i]);
    return LV2_STATE_SUCCESS;
}

bool EditorSettingsState::isSetting(uint32_t controlID) const
{
    for (const Setting& setting : settings) {
        if (setting.controlID == controlID)
            return core.findParameter(controlID) != nullptr;
    }
    return false;
}

int32_t EditorSettingsState::entryIndex(uint32_t controlID) const
{
    // -1 lies below every entry index, so callers can tell it from a real one.
    return isSetting(controlID) ? core.parameterValueInt(controlID) : -1;
}

bool EditorSettingsState::setEntryIndex(uint32_t controlID, int32_t index)
{
    if (!isSetting(controlID))
        return false;
    const PluginParameter* parameter = core.findParameter(controlID);
    core.writeParameterValue(controlID, *valuerules::settable(index, parameter->minValue, parameter->maxValue));
    return true;
}

bool EditorSettingsState::setListedEntryIndex(uint32_t controlID, int32_t index)
{
    if (!isSetting(controlID))
        return false;
    const PluginParameter* parameter = core.findParameter(controlID);
    // Unlike setEntryIndex, an index outside the range is refused rather than limited: with
    // entries 0 to 4, index 7 changes nothing here but sets 4 there.
    if (index < parameter->minValue || index > parameter->maxValue)
        return false;
    core.writeParameterValue(controlID, index);
    return true;
}

} // namespace lv2shell
