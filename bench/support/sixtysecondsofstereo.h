#pragma once
// The harness benchmarks' input: 60 seconds of plucked strings at 48 kHz, stereo (decaying
// partials of a low E and B, re-plucked every half second), made once per program.
#include "tools/harness/audiofile.h"

#include <cmath>

namespace benchsupport {

inline constexpr double rateHz = 48000.0;
inline constexpr double seconds = 60.0;

inline const harness::AudioBuffer& sixtySecondsOfStereo()
{
    static const harness::AudioBuffer buffer = [] {
        harness::AudioBuffer b;
        b.sampleRate = rateHz;
        const auto frames = static_cast<std::size_t>(seconds * rateHz);
        for (double root : {82.41, 123.47}) {
            std::vector<float> samples(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                const double t = static_cast<double>(i) / rateHz;
                const double envelope = std::exp(-4.0 * std::fmod(t, 0.5));
                double sum = 0.0;
                for (int harmonic = 1; harmonic <= 6; ++harmonic)
                    sum += std::sin(2.0 * M_PI * root * harmonic * t) / harmonic;
                samples[i] = static_cast<float>(0.3 * envelope * sum);
            }
            b.channels.push_back(std::move(samples));
        }
        return b;
    }();
    return buffer;
}

} // namespace benchsupport
