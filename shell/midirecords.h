#pragma once
// The MIDI records the shells hand to the core, made from MIDI values (7-bit data, a 14-bit
// bend). Every shell makes its records here, so a message reaches the core in one form
// whichever format brought it: VST3 as a midiCC_n, midiAT or midiPB parameter or an event of
// its event bus, LV2 as a raw message on the MIDI port.
//
// Threading: pure functions; any thread (the shells call them on the audio thread).
#include "PluginKernel/midieventrecord.h"

#include <cstdint>

namespace midirecords {

// Control change 0xB0: data1 the controller number, data2 its value.
MidiEventRecord controlChange(uint32_t channel, uint32_t controller, uint32_t value);
// Channel pressure 0xD0: data1 128, which marks it apart from any controller; data2 the pressure.
MidiEventRecord channelPressure(uint32_t channel, uint32_t pressure);
// Pitch bend 0xE0: the low 14 bits of `bend` (8192 is the centre), low 7 bits in data1.
MidiEventRecord pitchBend(uint32_t channel, uint32_t bend);
// Note on 0x90, note off 0x80 and polyphonic pressure 0xA0: data1 the pitch, data2 the velocity
// or pressure.
MidiEventRecord noteOn(uint32_t channel, uint32_t pitch, uint32_t velocity);
MidiEventRecord noteOff(uint32_t channel, uint32_t pitch, uint32_t velocity);
MidiEventRecord polyPressure(uint32_t channel, uint32_t pitch, uint32_t pressure);

} // namespace midirecords
