#pragma once
// The MIDI events of one host buffer, pulled by the core on the audio thread. The shell
// implements it and hands it over in AudioBlockInfo.
//
// Contract: within one buffer dispatchEventsAt is called for the offsets 0, 1, 2 ... in
// ascending order, each at most once; the queue walks the host's events in step with the calls.
#include <cstdint>

class IMidiEventQueue {
 public:
  // Number of host events in the current buffer.
  virtual uint32_t eventCount() = 0;
  // Delivers the events due at sampleOffset, in order, to the core's onMidiEvent; true when at
  // least one host event was delivered.
  virtual bool dispatchEventsAt(uint32_t sampleOffset) = 0;

 protected:
  ~IMidiEventQueue() = default;
};
