#pragma once
// Shared helpers of the core tests: a core reset for a rate, control changes that take effect at
// once, buffer rendering through the kernel's driver, and test signals.
#include <memory>
#include <vector>

#include "core/plugincore.h"

namespace coretest {

std::unique_ptr<PluginCore> makeCore(double sampleRate = 48000.0);

// Stores the value in the parameter and its bound member, then applies it as a sync would.
void applyControl(PluginCore& core, uint32_t controlID, double value);

struct StereoSignal {
    std::vector<float> left, right;
};

// Renders through renderBuffer in blocks; a mono input uses `input.left` only.
StereoSignal render(PluginCore& core, const StereoSignal& input, ChannelFormat inputFormat,
                    ChannelFormat outputFormat, uint32_t blockSize = 256);

// A plucked string (Karplus-Strong) at the given pitch: a guitar-like decaying tone.
std::vector<float> pluckedString(double sampleRate, double pitchHz, double seconds, float peak);

// A fixed pseudo-random signal in [-amplitude, amplitude].
std::vector<float> noise(std::size_t length, float amplitude, unsigned seed);

// Impulse response of a copy of a section: the section itself is left untouched.
std::vector<double> impulseSignature(const BiQuad& section, int length = 64);

}  // namespace coretest
