/*
 * Builds a MidiEventRecord for each of the six channel-message kinds. Each public function passes
 * its status byte and data values to one local helper. That helper fills every field and sets the
 * sample offset to zero, so the records differ only in the values given.
 */
#include "shell/midirecords.h"

namespace midirecords {

namespace {

MidiEventRecord record(uint32_t status, uint32_t channel, uint32_t data1, uint32_t data2)
{
    MidiEventRecord made;
    made.message = status;
    made.channel = channel;
    made.data1 = data1;
    made.data2 = data2;
    made.sampleOffset = 0;
    return made;
}

} // namespace

MidiEventRecord controlChange(uint32_t channel, uint32_t controller, uint32_t value)
{
    return record(0xB0, channel, controller, value);
}

MidiEventRecord channelPressure(uint32_t channel, uint32_t pressure)
{
    return record(0xD0, channel, 128, pressure);
}

MidiEventRecord pitchBend(uint32_t channel, uint32_t bend)
{
    // Splits a 14-bit value into two 7-bit halves, with the masks dropping any bits above bit 13.
    // For example, 8192 gives data1 0 and data2 64.
    return record(0xE0, channel, bend & 0x7F, (bend >> 7) & 0x7F);
}

MidiEventRecord noteOn(uint32_t channel, uint32_t pitch, uint32_t velocity)
{
    return record(0x90, channel, pitch, velocity);
}

MidiEventRecord noteOff(uint32_t channel, uint32_t pitch, uint32_t velocity)
{
    return record(0x80, channel, pitch, velocity);
}

MidiEventRecord polyPressure(uint32_t channel, uint32_t pitch, uint32_t pressure)
{
    return record(0xA0, channel, pitch, pressure);
}

} // namespace midirecords
