#pragma once
// The host's event list for one block (IEventList): note and other events, in the order the
// host adds them (the host adds them by sample offset). Like hosts that assert on it (Carla's),
// it counts every read past the end of the list.
//
// Threading: filled before process and read during it, on the processing thread.

#include "tools/vst3host/hostobject.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

namespace vst3host {

class EventList : public Steinberg::Vst::IEventList
{
public:
    EventList() { events.reserve(128); }
    virtual ~EventList() = default;

    void clear() { events.clear(); }
    const std::vector<Steinberg::Vst::Event>& all() const { return events; }
    // getEvent calls for an index outside the list, over the list's life (clear keeps them).
    std::size_t readsPastTheEnd() const { return outOfRangeReads; }

    // Helpers for the common events (bus 0).
    void addNoteOn(Steinberg::int32 sampleOffset, Steinberg::int16 channel, Steinberg::int16 pitch, float velocity);
    void addNoteOff(Steinberg::int32 sampleOffset, Steinberg::int16 channel, Steinberg::int16 pitch, float velocity);

    Steinberg::int32 PLUGIN_API getEventCount() SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& e) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event& e) SMTG_OVERRIDE;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return refs.add(); }
    Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return refs.remove(); }

private:
    std::vector<Steinberg::Vst::Event> events;
    std::size_t outOfRangeReads = 0;
    HostOwnedCount refs;
};

} // namespace vst3host
