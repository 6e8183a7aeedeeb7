#include "shell/bypassdelay.h"

#include <algorithm>

void BypassDelay::listen(const float* const* inputs, uint32_t inputChannels, uint32_t frames)
{
    // Only the block's last frames can still be read: earlier ones would be overwritten.
    const uint32_t first = frames > capacityFrames ? frames - capacityFrames : 0;
    const uint32_t channels = std::min(inputChannels, maxChannels);
    for (uint32_t c = 0; c < channels; ++c) {
        uint32_t position = writePosition + first;
        for (uint32_t i = first; i < frames; ++i, ++position)
            history[c][position & mask] = inputs[c] ? inputs[c][i] : 0.0f;
    }
    writePosition = (writePosition + frames) & mask;
}

void BypassDelay::writeDelayed(const float* const* inputs, uint32_t inputChannels, float* const* outputs,
                               uint32_t outputChannels, uint32_t frames, uint32_t delayFrames)
{
    const uint32_t channels = std::min(inputChannels, maxChannels);
    if (channels == 0) {
        for (uint32_t c = 0; c < outputChannels; ++c) {
            if (outputs[c])
                std::fill(outputs[c], outputs[c] + frames, 0.0f);
        }
        return;
    }
    const uint32_t delay = std::min(delayFrames, capacityFrames - 1);
    // Frame by frame, every input channel is stored before any output of that frame is
    // written: an output buffer may be its own input's (in place) or, for a mono input
    // feeding two outputs, the other output's input.
    for (uint32_t i = 0; i < frames; ++i) {
        const uint32_t position = (writePosition + i) & mask;
        for (uint32_t c = 0; c < channels; ++c)
            history[c][position] = inputs[c] ? inputs[c][i] : 0.0f;
        const uint32_t readPosition = (position - delay) & mask;
        for (uint32_t c = 0; c < outputChannels; ++c) {
            if (outputs[c])
                outputs[c][i] = history[std::min(c, channels - 1)][readPosition];
        }
    }
    writePosition = (writePosition + frames) & mask;
}

void BypassDelay::clear()
{
    for (auto& channel : history)
        channel.fill(0.0f);
    writePosition = 0;
}
