#pragma once
// The editor's page and "Scale GUI" step as the UI reads and sets them. They are no ports: the
// plug-in keeps them in its state (lv2/editorsettingsstate.h). When the host gives the UI
// instance-access and data-access, the UI reaches them in the plug-in through the plug-in's own
// extension (lv2/editorsettingsinterface.h), so a saved session and a preset bring them back and
// a state the host loads while the UI is open turns it. Without those features (a host that
// runs UIs apart from the plug-in) the UI keeps them itself, for as long as it is open, starting
// from the first page at "Normal"; the plug-in is as usable through its ports, only its state
// does not learn the editor's settings.
//
// Values are entry indices, limited to the setting's entries.
//
// Threading: UI thread. The plug-in's side may be read and set beside run and save (one atomic
// access each).
#include "lv2/editorsettingsinterface.h"
#include "lv2ui/hostfeatures.h"

#include <cstdint>
#include <map>
#include <vector>

class PluginParameter;

namespace lv2ui {

class EditorSettingsAccess {
public:
    // `parameters`: the editor's copies, for each setting's default and entries.
    EditorSettingsAccess(const HostFeatures& host, const std::vector<PluginParameter*>& parameters);

    // Whether the settings live in the plug-in (else in the UI).
    bool reachesPlugin() const { return plugin != nullptr; }
    // A setting's entry index; -1 for a control ID that is no editor setting.
    int32_t entryIndex(uint32_t controlID) const;
    // Nothing happens for a control ID that is no editor setting.
    void setEntryIndex(uint32_t controlID, int32_t index);

private:
    struct KeptSetting {
        int32_t value = 0;
        int32_t lowest = 0;
        int32_t highest = 0;
    };
    const MorlixEditorSettingsInterface* plugin = nullptr;
    LV2_Handle instance = nullptr;
    std::map<uint32_t, KeptSetting> kept;  // the settings the UI knows; their values while kept here
};

} // namespace lv2ui
