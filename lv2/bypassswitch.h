#pragma once
// The bypass behind the lv2:enabled port. While bypassed the output is the input delayed by the
// plug-in's latency (shell/bypassdelay.h, as the VST3 class's "Bypass"), so a host that
// compensates the latency hears no jump in time; the core does not run. Unlike VST3, LV2 asks
// for a click-free switch: where the port changes, processed and bypassed signal cross over in
// a straight line within fadeFrames (10 ms, at most 1024 frames), during which the core runs.
// A fade that is turned round part-way runs back from where it is.
//
// Toward bypass the core renders only the frames of the fade, so a run in which the fade ends
// gives the core one shorter buffer; the core renders every frame of a run in which the
// processed signal is heard, and none in a run that is bypassed throughout (as VST3 runs it).
//
// Threading: the audio thread only; reset while nothing runs (activation). Allocates nothing;
// the dry signal of a fade is kept in fixed storage.
#include "shell/bypassdelay.h"

#include <array>
#include <cstdint>

namespace lv2shell {

class BypassSwitch {
public:
    static constexpr uint32_t maxFadeFrames = 1024;
    static constexpr uint32_t channels = 2;

    explicit BypassSwitch(double sampleRate);

    // The next block starts in the state its enabled value asks for, without a fade, from
    // silence.
    void reset();

    // One block of `frames` frames: inputs and outputs are two channels each (a null channel
    // reads as silence or is not written; an output may be its input's buffer). renderCore(n)
    // makes the core render the first n frames of the block from inputs to outputs.
    template <class RenderCore>
    void process(bool enabled, float* const* inputs, float* const* outputs, uint32_t frames, uint32_t latencyFrames,
                 RenderCore&& renderCore);

    uint32_t fadeFrames() const { return fadeLength; }
    // How far the block boundary is from processed (0) to bypassed (fadeFrames).
    uint32_t dryPosition() const { return position; }

private:
    // Fades the first `count` frames of the outputs (the processed signal) toward `target`
    // with the dry signal kept in `dry`.
    void crossFade(float* const* outputs, uint32_t count, uint32_t target);
    // The delayed input of frames first .. first + count into `targets`.
    void writeDry(float* const* inputs, float* const* targets, uint32_t first, uint32_t count, uint32_t latencyFrames);

    BypassDelay delay;
    uint32_t fadeLength = 1;
    uint32_t position = 0;  // 0 processed .. fadeLength bypassed
    bool startPending = true;
    std::array<std::array<float, maxFadeFrames>, channels> dry{};
};

template <class RenderCore>
void BypassSwitch::process(bool enabled, float* const* inputs, float* const* outputs, uint32_t frames,
                           uint32_t latencyFrames, RenderCore&& renderCore)
{
    const uint32_t target = enabled ? 0 : fadeLength;
    if (startPending) {
        startPending = false;
        position = target;
    }
    if (position == target) {
        if (enabled) {
            delay.listen(inputs, channels, frames);
            renderCore(frames);
        } else {
            writeDry(inputs, outputs, 0, frames, latencyFrames);
        }
        return;
    }
    // Fading: the dry signal of the fade's frames is taken before the core overwrites an input
    // it shares its buffer with.
    const uint32_t remaining = position < target ? target - position : position - target;
    const uint32_t fading = frames < remaining ? frames : remaining;
    float* dryChannels[channels] = {dry[0].data(), dry[1].data()};
    writeDry(inputs, dryChannels, 0, fading, latencyFrames);
    if (enabled) {
        float* rest[channels] = {inputs[0] ? inputs[0] + fading : nullptr, inputs[1] ? inputs[1] + fading : nullptr};
        delay.listen(rest, channels, frames - fading);
        renderCore(frames);
        crossFade(outputs, fading, target);
    } else {
        renderCore(fading);
        crossFade(outputs, fading, target);
        writeDry(inputs, outputs, fading, frames - fading, latencyFrames);
    }
}

} // namespace lv2shell
