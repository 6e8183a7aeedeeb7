#pragma once
// BypassDelay: the dry signal delayed by the plug-in's latency while bypassed. A host that
// compensates the reported latency shifts this plug-in's output back by that many frames;
// an undelayed dry signal would then come out early by the same amount.
//
// It hears every block's input, processed or not, so that a switch to bypass continues with
// the frames that were just played. Up to two input channels (the main bus is mono or
// stereo; outputs beyond the inputs carry the last input, as when processing); a delay beyond
// the ring's length is held at its end. A channel without a buffer (a null pointer) reads as
// silence and is not written.
//
// Threading: audio thread only; `clear` while not processing (setActive). Allocates nothing.
#include <array>
#include <cstdint>

class BypassDelay
{
public:
    static constexpr uint32_t capacityFrames = 256;
    static constexpr uint32_t maxChannels = 2;

    // Stores this block's input without writing any output.
    void listen(const float* const* inputs, uint32_t inputChannels, uint32_t frames);
    // Writes each output channel from its input channel (a mono input feeds every output),
    // delayed by delayFrames; inputs and outputs may be the same buffers.
    void writeDelayed(const float* const* inputs, uint32_t inputChannels, float* const* outputs,
                      uint32_t outputChannels, uint32_t frames, uint32_t delayFrames);
    void clear();

private:
    static constexpr uint32_t mask = capacityFrames - 1;
    std::array<std::array<float, capacityFrames>, maxChannels> history{};
    uint32_t writePosition = 0;
};
