#pragma once
// The MIDI messages of one run as the core pulls them: the events of the MIDI input port (an
// atom:Sequence), handed on in step with the core's frame loop. The messages the VST3 class
// takes (notes and polyphonic pressure from its event bus; controllers, channel pressure and
// pitch bend as its midiCC_n, midiAT and midiPB parameters) reach the core as the same records
// (shell/midirecords.h), each at the frame its time stamp gives.
//
// What the host's sequence may hold and what becomes of it: an event stamped before the frame
// the walk has reached is handed on at that frame; one stamped at or past the end of the run is
// dropped; events of other types, system messages, program changes and malformed messages (too
// short, a data byte above 127) are passed over; a sequence whose framing runs past its own size
// ends there. A missing port, a sequence of another type, or a host without urid:map gives no
// events.
//
// Threading: the audio thread only (set and drained inside run). Reads the host's buffer in
// place; allocates nothing.
#include "lv2/mappeduris.h"

#include "PluginKernel/imidieventqueue.h"
#include "PluginKernel/midieventrecord.h"

#include <lv2/atom/atom.h>

#include <cstdint>
#include <optional>
#include <span>

class PluginBase;

namespace lv2shell {

class AtomMidiQueue final : public IMidiEventQueue {
public:
    AtomMidiQueue(PluginBase& receiver, const MappedUris& uris);

    // A new run's sequence (may be null), walked from its first event.
    void setSequence(const LV2_Atom_Sequence* sequence);

    // IMidiEventQueue
    uint32_t eventCount() override;
    bool dispatchEventsAt(uint32_t sampleOffset) override;

    // The record of one MIDI message (status byte first), if the core takes that kind.
    static std::optional<MidiEventRecord> recordOf(const uint8_t* message, uint32_t size);

private:
    bool isMidi(const LV2_Atom_Event& event) const;

    PluginBase& core;
    bool typesMapped;
    LV2_URID sequenceType;
    LV2_URID midiEventType;
    std::span<const uint8_t> events;  // the run's sequence's events (atomsequence.h)
    uint32_t nextOffset = 0;          // the next event to walk
    uint32_t midiEvents = 0;
};

} // namespace lv2shell
