/*
 * Fills and serves the host's per-block IEventList: the note helpers and addEvent append in call
 * order, getEvent copies an event out by index and counts each index outside the list, and
 * queryInterface answers FUnknown and IEventList alike.
 */
#include "tools/vst3host/eventlist.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

void EventList::addNoteOn(int32 sampleOffset, int16 channel, int16 pitch, float velocity)
{
    Event e{};
    e.type = Event::kNoteOnEvent;
    e.sampleOffset = sampleOffset;
    e.noteOn.channel = channel;
    e.noteOn.pitch = pitch;
    e.noteOn.velocity = velocity;
    // A noteId of -1 gives the note no identifier, so the plug-in pairs note-off with note-on by
    // channel and pitch.
    e.noteOn.noteId = -1;
    events.push_back(e);
}

void EventList::addNoteOff(int32 sampleOffset, int16 channel, int16 pitch, float velocity)
{
    Event e{};
    e.type = Event::kNoteOffEvent;
    e.sampleOffset = sampleOffset;
    e.noteOff.channel = channel;
    e.noteOff.pitch = pitch;
    e.noteOff.velocity = velocity;
    e.noteOff.noteId = -1;
    events.push_back(e);
}

int32 PLUGIN_API EventList::getEventCount()
{
    return static_cast<int32>(events.size());
}

tresult PLUGIN_API EventList::getEvent(int32 index, Event& e)
{
    // The count is already one past the end: with 3 events, getEvent(3) returns kResultFalse,
    // leaves e untouched and adds one to outOfRangeReads.
    if (index < 0 || index >= getEventCount()) {
        ++outOfRangeReads;
        return kResultFalse;
    }
    e = events[static_cast<std::size_t>(index)];
    return kResultOk;
}

tresult PLUGIN_API EventList::addEvent(Event& e)
{
    events.push_back(e);
    return kResultOk;
}

tresult PLUGIN_API EventList::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IEventList)
    QUERY_INTERFACE(iid, obj, IEventList::iid, IEventList)
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host
