#pragma once
// The MIDI events of one block as the core pulls them: controller records made from the host's
// MIDI-controller parameter changes (delivered first, at offset 0) and the host's note and
// polyphonic-pressure events, in step with the core's frame loop.
//
// Threading: the host's audio thread only (filled and drained inside process). The controller
// vector keeps its capacity; it grows only when a block carries more controller changes than
// any block before.
#include "PluginKernel/imidieventqueue.h"
#include "PluginKernel/midieventrecord.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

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

    // A new block: the host's events (may be null), read from the first one.
    void setEventList(IEventList* events);
    void clearControllerEvents();
    void addControllerEvent(const MidiEventRecord& record);
    const std::vector<MidiEventRecord>& controllerEvents() const { return controllerRecords; }

    // The record of one MIDI-controller tag (1000..1129) for normalized value v; false for
    // any other tag.
    static bool controllerRecordFor(ParamID tag, ParamValue normalized, MidiEventRecord& record);

private:
    bool handOn(const Event& event);
    // Reads the offset of the event at nextEvent, so that frames without a due event cost one
    // comparison instead of a call into the host's list.
    void notePendingEvent();

    PluginCore* core = nullptr;
    IEventList* eventList = nullptr;
    uint32 nextEvent = 0;
    bool eventPending = false;     // the list has an event at nextEvent ...
    uint32_t pendingOffset = 0;    // ... due at this offset
    std::vector<MidiEventRecord> controllerRecords;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
