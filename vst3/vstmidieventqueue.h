#pragma once
// The MIDI events of one block as the core pulls them: controller records made from the host's
// MIDI-controller parameter changes (delivered first, at offset 0) and the host's note and
// polyphonic-pressure events, in step with the core's frame loop.
//
// Threading: the host's audio thread only (filled and drained inside process). Nothing here
// allocates: a block holds at most one controller record per MIDI-controller parameter (only
// the last value of each counts), so the records live in fixed storage, and the host's list is
// only read.
#include "vst3/hosttags.h"

#include "PluginKernel/imidieventqueue.h"
#include "PluginKernel/midieventrecord.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <array>
#include <cstdint>
#include <span>

class PluginCore;

namespace Steinberg {
namespace Vst {
namespace Trevok {

class VSTMIDIEventQueue : public IMidiEventQueue
{
public:
    explicit VSTMIDIEventQueue(PluginCore* core);

    // IMidiEventQueue
    uint32_t eventCount() override;
    bool dispatchEventsAt(uint32_t sampleOffset) override;

    ~VSTMIDIEventQueue();

    // A new block: the host's events (may be null), read from the first one. Only events below
    // the list's count are ever asked for.
    void setEventList(IEventList* events);
    void clearControllerEvents();
    // Queues a controller record (control change, channel pressure or pitch bend) for offset 0.
    // A second record for the same controller in one block replaces the first where it stands.
    // False for a record of any other kind.
    bool addControllerEvent(const MidiEventRecord& record);
    std::span<const MidiEventRecord> controllerEvents() const
    {
        return {controllerRecords.data(), controllerRecordCount};
    }

    // The record of one MIDI-controller tag (1000..1129) for normalized value v; false for
    // any other tag.
    static bool controllerRecordFor(ParamID tag, ParamValue normalized, MidiEventRecord& record);

private:
    bool handOn(const Event& event);
    // Reads the offset of the event at nextEvent, so that frames without a due event cost one
    // comparison instead of a call into the host's list.
    void notePendingEvent();
    bool readEvent(uint32 index, Event& event) const;
    // 0..127 for a control change, 128 channel pressure, 129 pitch bend; -1 otherwise.
    static int32 controllerSlot(const MidiEventRecord& record);

    PluginCore* core = nullptr;
    IEventList* eventList = nullptr;
    uint32 eventListCount = 0;     // the list's count, read once per block
    uint32 nextEvent = 0;
    bool eventPending = false;     // the list has an event at nextEvent ...
    uint32_t pendingOffset = 0;    // ... due at this offset

    static constexpr std::size_t kControllers = kMidiControllerParameterCount;
    static constexpr int16_t kNoRecord = -1;
    std::array<MidiEventRecord, kControllers> controllerRecords{};  // in order of arrival
    std::size_t controllerRecordCount = 0;
    std::array<int16_t, kControllers> recordOfController{};  // by controller slot: index or kNoRecord
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
