/*
 * Handles the plug-in's side of the editor-settings messages in each run. takeMessages walks the
 * atom input and applies each Get or Set it recognises to the two settings. writeReports then
 * writes a Set for each setting whose value differs from its last report or that a Get asked for.
 * Each Setting keeps the index it reported last and whether a Get is pending. Calling takeMessages
 * before writeReports answers a Get in the same run that brought it.
 */
#include "lv2/editorsettingsexchange.h"

#include "lv2/atomsequence.h"

#include "core/controlids.h"

#include <cstring>

namespace lv2shell {

EditorSettingsExchange::EditorSettingsExchange(EditorSettingsState& settingsState, const MappedUris& uris)
    : state(settingsState)
    , urisMapped(uris.available)
    , sequenceType(uris.atomSequence)
    , urids(uris.editorMessages)
    , settings{{controlID::m_uVIEW, 0, false}, {scaleGuiControlID, 0, false}}
{
    // What the plug-in starts with needs no report; what a restore changes before the first run
    // does.
    for (Setting& setting : settings)
        setting.reported = state.entryIndex(setting.controlID);
}

void EditorSettingsExchange::takeMessages(const LV2_Atom_Sequence* input)
{
    if (!urisMapped)
        return;
    const std::span<const uint8_t> events = sequenceEvents(input, sequenceType);
    for (uint32_t offset = 0; const LV2_Atom_Event* event = eventAt(events, offset);
         offset = offsetAfter(offset, *event)) {
        // The event body's size excludes its header, so the byte count handed on adds the header
        // back.
        const uint32_t bytes = static_cast<uint32_t>(sizeof(LV2_Atom)) + event->body.size;
        if (const std::optional<EditorSettingMessage> message = readEditorSettingMessage(&event->body, bytes, urids))
            take(*message);
    }
}

void EditorSettingsExchange::take(const EditorSettingMessage& message)
{
    for (Setting& setting : settings) {
        // A message without a controlID is a Get of everything, so it reaches every setting.
        if (message.controlID && *message.controlID != setting.controlID)
            continue;
        if (message.kind == EditorSettingMessage::Kind::get)
            setting.asked = true;
        else
            state.setListedEntryIndex(setting.controlID, message.entryIndex);
    }
}

void EditorSettingsExchange::writeReports(LV2_Atom_Sequence* output)
{
    if (!output)
        return;
    // On entry atom.size holds the host buffer's capacity; below it is overwritten with the bytes
    // the sequence uses.
    const uint32_t capacity = output->atom.size;
    if (!urisMapped || capacity < sizeof(LV2_Atom_Sequence_Body)) {
        output->atom.size = 0;  // no room for a sequence: nothing to read
        return;
    }
    output->atom.type = sequenceType;
    output->atom.size = sizeof(LV2_Atom_Sequence_Body);
    output->body.unit = 0;
    output->body.pad = 0;
    auto* end = reinterpret_cast<uint8_t*>(&output->body + 1);
    for (Setting& setting : settings) {
        const int32_t index = state.entryIndex(setting.controlID);
        if (index == setting.reported && !setting.asked)
            continue;
        // The free room is capacity minus the bytes used, and the used bytes never exceed capacity
        // because every append is checked here first.
        if (capacity - output->atom.size < reportEventBytes)
            break;  // the rest waits for the next run
        const std::optional<EditorSettingSet> report = editorSettingSet(urids, setting.controlID, index);
        if (!report)
            continue;
        // Every report is stamped at frame 0 of the run.
        const int64_t frame = 0;
        std::memcpy(end, &frame, sizeof(frame));
        std::memcpy(end + sizeof(frame), &*report, sizeof(*report));
        end += reportEventBytes;
        output->atom.size += reportEventBytes;
        setting.reported = index;
        setting.asked = false;
    }
}

} // namespace lv2shell
