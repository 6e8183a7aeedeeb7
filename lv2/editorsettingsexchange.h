#pragma once
// The plug-in's side of the messages with its UI about the editor's page and "Scale GUI"
// (editorsettingmessages.h), inside run: the UI's patch:Set on the atom input sets the setting in
// the state the plug-in saves (EditorSettingsState), a patch:Get asks for a report, and the atom
// output reports a setting (a patch:Set of its value) whenever a Get asked for it or its value
// differs from the one reported last, whoever changed it: the UI's own message, a state or a
// preset the host restored (a preset turns the editor to its first page), the plug-in's
// extension. A UI that applies every report in order so ends on what the state holds, however
// its clicks and the reports cross.
//
// What the atom input may hold and what becomes of it: events of other types (MIDI, a host's
// time:Position) and objects that are no editor-setting message are passed over; a Set of an
// index outside the setting's entries is ignored; events are taken whatever their time stamp
// (jalv stamps a UI's events with the run's length, one frame past its end); a sequence whose
// framing runs past its own size ends there.
//
// The output (its rsz:minimumSize is reportBufferBytes): the host's buffer holds its capacity in
// atom.size (its type is atom:Chunk, or 0 as Carla leaves it) and becomes a sequence, empty when
// nothing is due. A report that does not fit waits for the next run, as do the reports while the
// host leaves the output unconnected.
//
// Threading: the audio thread only (inside run); made at instantiation. Reads and writes the
// host's buffers in place and the settings' atomic values; allocates nothing.
#include "lv2/editorsettingsstate.h"
#include "lv2/mappeduris.h"

#include <lv2/atom/atom.h>

#include <cstddef>
#include <cstdint>

namespace lv2shell {

class EditorSettingsExchange {
public:
    EditorSettingsExchange(EditorSettingsState& settings, const MappedUris& uris);

    // The UI's messages in one run's atom input (may be null).
    void takeMessages(const LV2_Atom_Sequence* input);
    // The reports due, into the atom output (may be null).
    void writeReports(LV2_Atom_Sequence* output);

private:
    struct Setting {
        uint32_t controlID;
        int32_t reported;  // the entry index reported last
        bool asked;        // a Get asked for it since
    };
    static constexpr std::size_t settingCount = 2;

    void take(const EditorSettingMessage& message);

    EditorSettingsState& state;
    bool urisMapped;
    LV2_URID sequenceType;
    EditorSettingsUrids urids;
    Setting settings[settingCount];
};

} // namespace lv2shell
