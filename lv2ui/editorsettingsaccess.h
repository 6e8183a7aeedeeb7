#pragma once
// The editor's page and "Scale GUI" step as the UI reads and sets them. They are no ports: the
// plug-in keeps them in its state (lv2/editorsettingsstate.h), and the UI reaches them one of
// three ways, the first its host allows:
//   - through the plug-in's own extension (lv2/editorsettingsinterface.h), when the host gives
//     instance-access and data-access (jalv, Ardour, Carla in its own process): a shortcut that
//     reads and sets the state at once, even while the plug-in does not run;
//   - by messages on the plug-in's ports (lv2/editorsettingmessages.h), when the host gives
//     urid:map (every host measured, Carla's UI bridge included): the UI keeps the settings as
//     the plug-in last reported them, sends a patch:Set for each choice of the user's, asks with a
//     patch:Get as it opens, and takes every report the plug-in sends (after a state, a preset or
//     its own Set), so it ends on what the state holds;
//   - else the UI keeps them itself for as long as it is open, from the first page at "Normal".
// So a saved session and a preset bring them back, and a state the host loads while the UI is
// open turns it, in every host that relays the plug-in's ports.
//
// Values are entry indices, limited to the setting's entries; a report of an index outside them
// is passed over.
//
// Threading: UI thread (the host's write function is called on it). The plug-in's side may be
// read and set beside run and save (one atomic access each).
#include "lv2/editorsettingmessages.h"
#include "lv2/editorsettingsinterface.h"
#include "lv2ui/hostfeatures.h"

#include <lv2/ui/ui.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class PluginParameter;

namespace lv2ui {

class EditorSettingsAccess {
public:
    // Where the UI's messages go and the plug-in's reports come from: the host's write function
    // and the plug-in's atom input and output.
    struct PluginPorts {
        LV2UI_Write_Function write = nullptr;
        LV2UI_Controller controller = nullptr;
        uint32_t messageInput = 0;
        uint32_t reportOutput = 0;
    };
    // `parameters`: the editor's copies, for each setting's default and entries.
    EditorSettingsAccess(const HostFeatures& host, PluginPorts ports, const std::vector<PluginParameter*>& parameters);

    // Whether the settings live in the plug-in (else in the UI).
    bool reachesPlugin() const { return extension != nullptr || messagesTravel(); }
    // A setting's entry index; -1 for a control ID that is no editor setting.
    int32_t entryIndex(uint32_t controlID) const;
    // Nothing happens for a control ID that is no editor setting.
    void setEntryIndex(uint32_t controlID, int32_t index);
    // Asks the plug-in to report what its state holds; false (nothing sent) unless the settings
    // travel by messages.
    bool askPlugin();
    // What the host tells of a port: a report of the plug-in's becomes the setting's value, and
    // its control ID is answered; nothing for anything else.
    std::optional<uint32_t> takeReport(uint32_t portIndex, uint32_t bufferSize, uint32_t format, const void* buffer);

private:
    struct KeptSetting {
        int32_t value = 0;
        int32_t lowest = 0;
        int32_t highest = 0;
    };
    bool messagesTravel() const { return extension == nullptr && urids.has_value(); }
    void send(const LV2_Atom& message);

    const MorlixEditorSettingsInterface* extension = nullptr;
    LV2_Handle instance = nullptr;
    std::optional<lv2shell::EditorSettingsUrids> urids;  // with the host's urid:map and write function
    PluginPorts ports;
    std::map<uint32_t, KeptSetting> kept;  // the settings the UI knows; their values while kept here
};

} // namespace lv2ui
