#pragma once
// What the plug-in's state interface saves beside the ports: the editor's page (VIEW) and its
// "Scale GUI" step. They are core parameters, as in the VST3 state, but no ports: they are not
// sound, so a pedal host's generic controls do not show them, and a session still brings the
// editor back as it was left. Each is stored as an atom:Int holding the entry index, under a key
// of the plug-in's own (lv2identity.h).
//
// Restoring: a key the state does not hold falls back to the setting's default (LV2 asks this
// of every plug-in, so that a host can reset a state with an empty map; a preset, which holds
// ports only, turns the editor to its first page at its normal size, as a VST3 program does).
// A key whose value is not an atom:Int of 4 bytes makes the whole state unreadable: restore
// refuses it and changes nothing. A value outside the entries is limited to them, as a VST3
// state's values are (shell/valuerules.h). Keys the plug-in does not know are not read.
//
// The settings live where the VST3 class keeps them, in the core's parameters VIEW (39) and
// "Scale GUI" (131077), and save finds them there. The plug-in's UI sets them by messages on the
// plug-in's ports, which run applies (editorsettingsexchange.h, setListedEntryIndex), or, when
// its host gives it instance-access and data-access, through the plug-in's own extension
// (editorsettingsinterface.h: entryIndex, setEntryIndex).
//
// Without the host's urid:map there are no keys: save and restore answer that a feature is
// missing and change nothing.
//
// Threading: save may run while the audio thread runs (it reads two atomic values); restore in
// the instantiation class. The values are single atomic stores, which an open editor may read
// on its own thread.
#include "lv2/mappeduris.h"

#include <lv2/state/state.h>

#include <cstddef>
#include <cstdint>

class PluginBase;

namespace lv2shell {

class EditorSettingsState {
public:
    EditorSettingsState(PluginBase& core, const MappedUris& uris);

    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle) const;
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    // A setting's entry index; -1 for a control ID that is no editor setting.
    int32_t entryIndex(uint32_t controlID) const;
    // Sets a setting to `index`, limited to its entries; false for a control ID that is no
    // editor setting. Any thread (one atomic store).
    bool setEntryIndex(uint32_t controlID, int32_t index);
    // Sets a setting to `index` when it is one of its entries; false, and nothing changes, for
    // any other index or a control ID that is no editor setting. Any thread, run included (one
    // atomic store; nothing allocates).
    bool setListedEntryIndex(uint32_t controlID, int32_t index);

private:
    struct Setting {
        uint32_t controlID;
        LV2_URID key;
    };
    PluginBase& core;
    bool keysMapped;
    LV2_URID atomInt;
    static constexpr std::size_t settingCount = 2;
    Setting settings[settingCount];

    bool isSetting(uint32_t controlID) const;
};

} // namespace lv2shell
