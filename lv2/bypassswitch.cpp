/*
 * Derives the fade length from the sample rate and gives process its two helpers. writeDry routes
 * the latency-delayed input into a buffer. crossFade blends the processed output with that dry
 * signal frame by frame, moving position one step toward the target each frame.
 */
#include "lv2/bypassswitch.h"

#include <algorithm>
#include <cmath>

namespace lv2shell {

namespace {

constexpr double fadeSeconds = 0.010;

} // namespace

BypassSwitch::BypassSwitch(double sampleRate)
{
    // At 48000 Hz the fade is 480 frames; at 192000 Hz, 1920 is clamped to 1024. The lower bound
    // of 1 keeps crossFade's step finite.
    const double frames = std::round(sampleRate * fadeSeconds);
    fadeLength = static_cast<uint32_t>(std::clamp(frames, 1.0, static_cast<double>(maxFadeFrames)));
}

void BypassSwitch::reset()
{
    delay.clear();
    position = 0;
    // startPending makes the next process jump straight to its target position, without a fade.
    startPending = true;
}

void BypassSwitch::writeDry(float* const* inputs, float* const* targets, uint32_t first, uint32_t count,
                            uint32_t latencyFrames)
{
    // Both pointer sets are offset by first; null channels stay null.
    const float* from[channels] = {inputs[0] ? inputs[0] + first : nullptr, inputs[1] ? inputs[1] + first : nullptr};
    float* to[channels] = {targets[0] ? targets[0] + first : nullptr, targets[1] ? targets[1] + first : nullptr};
    delay.writeDelayed(from, channels, to, channels, count, latencyFrames);
}

void BypassSwitch::crossFade(float* const* outputs, uint32_t count, uint32_t target)
{
    const float step = 1.0f / static_cast<float>(fadeLength);
    for (uint32_t i = 0; i < count; ++i) {
        // process passes at most the remaining distance as count, so position reaches the target
        // without overshooting. From 0 toward 480, frame i gets a dry share of (i + 1) / 480.
        position = position < target ? position + 1 : position - 1;
        const float dryShare = static_cast<float>(position) * step;
        for (uint32_t c = 0; c < channels; ++c) {
            if (outputs[c])
                outputs[c][i] = outputs[c][i] * (1.0f - dryShare) + dry[c][i] * dryShare;
        }
    }
}

} // namespace lv2shell
