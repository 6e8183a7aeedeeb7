/*
 * Gathers one block's MIDI input for the core from two sources: controller records queued from the
 * host's MIDI-controller parameter changes, kept in fixed arrays indexed by controller slot, and
 * the host's event list, read one entry at a time. setEventList binds the list and caches the
 * first event's offset; the core then calls dispatchEventsAt for each frame offset, which delivers
 * the controller records at offset 0 and then every host event due at that offset.
 * clearControllerEvents empties the controller records; until it runs, the previous block's
 * records are delivered again at offset 0.
 */
#include "vst3/vstmidieventqueue.h"

#include "vst3/hosttags.h"

#include "shell/midirecords.h"

#include "core/plugincore.h"

#include "PluginKernel/valueconversion.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

// Truncation toward zero of a value the host keeps in 0..1; a value outside (a host error)
// still gives a defined integer.
uint32_t scaledData(double scaled)
{
    // The negated comparison sends negatives and NaN to 0.
    if (!(scaled > 0.0))
        return 0;
    // Saturates so that the float-to-integer cast below never sees a value out of range.
    if (scaled >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(scaled);
}

// A velocity or pressure of a host event (0..1) as MIDI data (0..127), scaled in single precision.
uint32_t sevenBit(float amount)
{
    // 1.0 gives 127 and 0.5 gives 63.5, truncated to 63.
    return scaledData(static_cast<float>(amount * 127.0f));
}

} // namespace

VSTMIDIEventQueue::VSTMIDIEventQueue(PluginCore* receiver)
    : core(receiver)
{
    // Every slot starts empty, so the first record of each controller is appended.
    recordOfController.fill(kNoRecord);
}

VSTMIDIEventQueue::~VSTMIDIEventQueue() = default;

void VSTMIDIEventQueue::setEventList(IEventList* events)
{
    eventList = events;
    const int32 count = events ? events->getEventCount() : 0;
    // A negative count from the host is treated as an empty list.
    eventListCount = count > 0 ? static_cast<uint32>(count) : 0;
    nextEvent = 0;
    // Caches the first event's offset so dispatchEventsAt can compare without calling the host.
    notePendingEvent();
}

// Some hosts assert on a read past the end of their list, so the count is asked first.
bool VSTMIDIEventQueue::readEvent(uint32 index, Event& event) const
{
    return eventList != nullptr && index < eventListCount &&
           eventList->getEvent(static_cast<int32>(index), event) == kResultOk;
}

void VSTMIDIEventQueue::notePendingEvent()
{
    Event event{};
    eventPending = readEvent(nextEvent, event);
    // When the read fails the event stays zeroed; eventPending is then false, so the offset 0 is
    // never used.
    pendingOffset = static_cast<uint32_t>(event.sampleOffset);
}

void VSTMIDIEventQueue::clearControllerEvents()
{
    // Only the slots of queued records are reset, so the cost follows the number of records rather
    // than the array size.
    for (std::size_t i = 0; i < controllerRecordCount; ++i) {
        const int32 slot = controllerSlot(controllerRecords[i]);
        if (slot >= 0)
            recordOfController[static_cast<std::size_t>(slot)] = kNoRecord;
    }
    controllerRecordCount = 0;
}

int32 VSTMIDIEventQueue::controllerSlot(const MidiEventRecord& record)
{
    switch (record.message) {
    case 0xB0:
        return record.data1 < 128 ? static_cast<int32>(record.data1) : -1;
    case 0xD0:
        return MIDI_AFTERTOUCH_ID - MIDI_CC_ID_BASE;
    case 0xE0:
        return MIDI_PITCH_BEND_ID - MIDI_CC_ID_BASE;
    default:
        return -1;
    }
}

bool VSTMIDIEventQueue::addControllerEvent(const MidiEventRecord& record)
{
    const int32 slot = controllerSlot(record);
    if (slot < 0)
        return false;
    int16_t& index = recordOfController[static_cast<std::size_t>(slot)];
    // With CC 7, CC 1, then CC 7 again: CC 7 takes index 0, CC 1 index 1, and the second CC 7
    // overwrites index 0, so delivery order stays 7, 1.
    if (index == kNoRecord)
        index = static_cast<int16_t>(controllerRecordCount++);
    controllerRecords[static_cast<std::size_t>(index)] = record;
    return true;
}

bool VSTMIDIEventQueue::controllerRecordFor(ParamID tag, ParamValue normalized, MidiEventRecord& record)
{
    if (!isMidiControllerTag(tag))
        return false;
    if (tag == MIDI_AFTERTOUCH_ID) {
        // Records made from parameters always use channel 0.
        record = midirecords::channelPressure(0, scaledData(normalized * 127.0));
    } else if (tag == MIDI_PITCH_BEND_ID) {
        // 14 bits; 1.0 gives 16384, whose low 14 bits are 0.
        record = midirecords::pitchBend(0, static_cast<uint32_t>(truncateToInt32(normalized * 16384.0)));
    } else {
        record = midirecords::controlChange(0, tag - MIDI_CC_ID_BASE, scaledData(normalized * 127.0));
    }
    return true;
}

uint32_t VSTMIDIEventQueue::eventCount()
{
    if (!eventList)
        return 0;
    // Asks the host each time instead of using the count cached in setEventList.
    const int32 count = eventList->getEventCount();
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

bool VSTMIDIEventQueue::handOn(const Event& event)
{
    MidiEventRecord record;
    switch (event.type) {
    case Event::kNoteOnEvent:
        record = midirecords::noteOn(static_cast<uint32_t>(event.noteOn.channel),
                                     static_cast<uint32_t>(event.noteOn.pitch), sevenBit(event.noteOn.velocity));
        break;
    case Event::kNoteOffEvent:
        record = midirecords::noteOff(static_cast<uint32_t>(event.noteOff.channel),
                                      static_cast<uint32_t>(event.noteOff.pitch), sevenBit(event.noteOff.velocity));
        break;
    case Event::kPolyPressureEvent:
        record = midirecords::polyPressure(static_cast<uint32_t>(event.polyPressure.channel),
                                           static_cast<uint32_t>(event.polyPressure.pitch),
                                           sevenBit(event.polyPressure.pressure));
        break;
    // Other event types are skipped; dispatchEventsAt still steps past them.
    default:
        return false;
    }
    record.sampleOffset = static_cast<uint32_t>(event.sampleOffset);
    if (core)
        core->onMidiEvent(record);
    return true;
}

bool VSTMIDIEventQueue::dispatchEventsAt(uint32_t sampleOffset)
{
    // Controller records go out before any host event at offset 0.
    if (sampleOffset == 0 && core) {
        for (const MidiEventRecord& record : controllerEvents())
            core->onMidiEvent(record);
    }
    // The host's list does not change while a block is processed: what notePendingEvent read
    // still holds.
    if (!eventPending || pendingOffset != sampleOffset)
        return false;

    Event event{};
    if (!readEvent(nextEvent, event))
        return false;

    bool handedOn = false;
    // With events at offsets 0, 0 and 5, a call for offset 0 hands on both 0 events, stops with
    // nextEvent on the offset-5 event and returns.
    for (;;) {
        // handOn comes first so that it runs even after an earlier event was handed on.
        handedOn = handOn(event) || handedOn;
        Event following{};
        if (!readEvent(nextEvent + 1, following))
            break;  // the index stays on the event just handled
        ++nextEvent;
        event = following;
        if (static_cast<uint32_t>(event.sampleOffset) != sampleOffset)
            break;
    }
    // Refreshes the cached flag and offset from the event now at nextEvent.
    notePendingEvent();
    return handedOn;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
