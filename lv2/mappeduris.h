#pragma once
// The URIs an instance needs as numbers, mapped once at instantiation through the host's
// urid:map. The feature is optional: a host without it (lv2apply, some offline tools) gets a
// plug-in that processes, reads no MIDI and no message, and keeps no state of its own (available
// false).
//
// Threading: made in the instantiation class, read-only afterwards.
#include "lv2/editorsettingmessages.h"

#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

namespace lv2shell {

struct MappedUris {
    bool available = false;
    LV2_URID atomSequence = 0;
    LV2_URID atomInt = 0;
    LV2_URID midiEvent = 0;
    LV2_URID editorPage = 0;
    LV2_URID editorScale = 0;
    EditorSettingsUrids editorMessages;  // the UI's messages and the plug-in's reports

    // From the host's urid:map among `features`; nothing mapped without one.
    static MappedUris from(const LV2_Feature* const* features);
};

} // namespace lv2shell
