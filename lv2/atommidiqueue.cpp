/*
 * Adapts an LV2 atom sequence to IMidiEventQueue. setSequence stores the run's event bytes and
 * counts its MIDI events. dispatchEventsAt then walks forward from nextOffset, handing every MIDI
 * event stamped at or before the given frame to the core as a MidiEventRecord stamped with that
 * frame. recordOf decodes one channel message into a record.
 */
#include "lv2/atommidiqueue.h"

#include "lv2/atomsequence.h"

#include "shell/midirecords.h"

#include "PluginKernel/pluginbase.h"

namespace lv2shell {

namespace {

bool isDataByte(uint8_t byte)
{
    // Status bytes have the top bit set; data bytes run from 0 to 127.
    return byte < 0x80;
}

} // namespace

AtomMidiQueue::AtomMidiQueue(PluginBase& receiver, const MappedUris& uris)
    : core(receiver)
    , typesMapped(uris.available)
    , sequenceType(uris.atomSequence)
    , midiEventType(uris.midiEvent)
{
}

void AtomMidiQueue::setSequence(const LV2_Atom_Sequence* sequence)
{
    // If the URIs were not mapped, the span is empty, and every later walk finds no event.
    events = typesMapped ? sequenceEvents(sequence, sequenceType) : std::span<const uint8_t>{};
    nextOffset = 0;
    midiEvents = 0;
    // The count includes every event of the MIDI type, even those recordOf later rejects.
    for (uint32_t offset = 0; const LV2_Atom_Event* event = eventAt(events, offset); offset = offsetAfter(offset, *event)) {
        if (isMidi(*event))
            ++midiEvents;
    }
}

bool AtomMidiQueue::isMidi(const LV2_Atom_Event& event) const
{
    return event.body.type == midiEventType;
}

uint32_t AtomMidiQueue::eventCount()
{
    return midiEvents;
}

bool AtomMidiQueue::dispatchEventsAt(uint32_t sampleOffset)
{
    bool handedOn = false;
    while (const LV2_Atom_Event* event = eventAt(events, nextOffset)) {
        // Later events wait for a later call. nextOffset only moves forward, so each event is
        // handed on at most once per sequence.
        if (event->time.frames > static_cast<int64_t>(sampleOffset))
            break;
        nextOffset = offsetAfter(nextOffset, *event);
        if (!isMidi(*event))
            continue;
        const auto* message = reinterpret_cast<const uint8_t*>(event + 1);
        if (std::optional<MidiEventRecord> record = recordOf(message, event->body.size)) {
            // The record takes the frame being dispatched, not the event's own time, so an event
            // stamped earlier plays at this frame.
            record->sampleOffset = sampleOffset;
            core.onMidiEvent(*record);
            handedOn = true;
        }
    }
    return handedOn;
}

std::optional<MidiEventRecord> AtomMidiQueue::recordOf(const uint8_t* message, uint32_t size)
{
    // The first byte must be a status byte and the second a data byte.
    if (size < 2 || isDataByte(message[0]) || !isDataByte(message[1]))
        return std::nullopt;
    const uint32_t channel = message[0] & 0x0F;
    const uint32_t first = message[1];
    const uint8_t status = message[0] & 0xF0;
    // Channel pressure carries a single data byte, so it is decoded before the third byte is
    // checked.
    if (status == 0xD0)
        return midirecords::channelPressure(channel, first);
    if (size < 3 || !isDataByte(message[2]))
        return std::nullopt;
    const uint32_t second = message[2];
    switch (status) {
    case 0x80:
        return midirecords::noteOff(channel, first, second);
    case 0x90:
        return midirecords::noteOn(channel, first, second);
    case 0xA0:
        return midirecords::polyPressure(channel, first, second);
    case 0xB0:
        return midirecords::controlChange(channel, first, second);
    case 0xE0:
        // Pitch bend is 14 bits with the low seven first: bytes 0x00, 0x40 give 0x2000 (8192).
        return midirecords::pitchBend(channel, first | (second << 7));
    default:
        return std::nullopt;  // program change, system messages
    }
}

} // namespace lv2shell
