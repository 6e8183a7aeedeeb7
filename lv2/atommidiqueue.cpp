#include "lv2/atommidiqueue.h"

#include "shell/midirecords.h"

#include "PluginKernel/pluginbase.h"

#include <lv2/atom/util.h>

namespace lv2shell {

namespace {

bool isDataByte(uint8_t byte)
{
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
    body = nullptr;
    bodySize = 0;
    nextOffset = 0;
    midiEvents = 0;
    if (!typesMapped || !sequence || sequence->atom.type != sequenceType || sequence->atom.size < sizeof(LV2_Atom_Sequence_Body))
        return;
    body = reinterpret_cast<const uint8_t*>(&sequence->body) + sizeof(LV2_Atom_Sequence_Body);
    bodySize = sequence->atom.size - static_cast<uint32_t>(sizeof(LV2_Atom_Sequence_Body));
    for (uint32_t offset = 0; const LV2_Atom_Event* event = eventAt(offset);
         offset += lv2_atom_pad_size(static_cast<uint32_t>(sizeof(LV2_Atom_Event)) + event->body.size)) {
        if (isMidi(*event))
            ++midiEvents;
    }
}

const LV2_Atom_Event* AtomMidiQueue::eventAt(uint32_t offset) const
{
    if (!body || offset >= bodySize || bodySize - offset < sizeof(LV2_Atom_Event))
        return nullptr;
    const auto* event = reinterpret_cast<const LV2_Atom_Event*>(body + offset);
    if (event->body.size > bodySize - offset - sizeof(LV2_Atom_Event))
        return nullptr;
    return event;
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
    while (const LV2_Atom_Event* event = eventAt(nextOffset)) {
        if (event->time.frames > static_cast<int64_t>(sampleOffset))
            break;
        nextOffset += lv2_atom_pad_size(static_cast<uint32_t>(sizeof(LV2_Atom_Event)) + event->body.size);
        if (!isMidi(*event))
            continue;
        const auto* message = reinterpret_cast<const uint8_t*>(event + 1);
        if (std::optional<MidiEventRecord> record = recordOf(message, event->body.size)) {
            record->sampleOffset = sampleOffset;
            core.onMidiEvent(*record);
            handedOn = true;
        }
    }
    return handedOn;
}

std::optional<MidiEventRecord> AtomMidiQueue::recordOf(const uint8_t* message, uint32_t size)
{
    if (size < 2 || isDataByte(message[0]) || !isDataByte(message[1]))
        return std::nullopt;
    const uint32_t channel = message[0] & 0x0F;
    const uint32_t first = message[1];
    const uint8_t status = message[0] & 0xF0;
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
        return midirecords::pitchBend(channel, first | (second << 7));
    default:
        return std::nullopt;  // program change, system messages
    }
}

} // namespace lv2shell
