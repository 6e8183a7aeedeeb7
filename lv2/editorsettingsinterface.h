#pragma once
// The plug-in's own extension through which its UI reads and sets the editor's page and "Scale
// GUI" step, the two settings the plug-in's state keeps beside the ports (editorsettingsstate.h).
// A host that gives the UI both instance-access and data-access lets the UI ask the plug-in's
// extension_data for it under lv2identity::editorSettingsInterfaceUri; the UI then hands the
// instance's handle to these functions, so that the UI never depends on how the plug-in lays out
// its objects (the UI is a library of its own, built from the same sources, but loaded apart).
//
// Settings are named by their control IDs (39 the page, 131077 "Scale GUI"); values are entry
// indices.
//
// Threading: any thread at any time, run and save included: each call reads or writes one
// parameter value with a single atomic access.
#include <lv2/core/lv2.h>

#include <stdint.h>

struct MorlixEditorSettingsInterface {
    // The setting's entry index; -1 for a control ID that is no editor setting.
    int32_t (*entryIndex)(LV2_Handle instance, uint32_t controlID);
    // Sets the setting to `entryIndex`, limited to its entries. False (and nothing changes) for a
    // control ID that is no editor setting.
    bool (*setEntryIndex)(LV2_Handle instance, uint32_t controlID, int32_t entryIndex);
};
