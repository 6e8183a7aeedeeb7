#pragma once
// Test helper: the built LV2 bundle as a host sees it (a lilv world over the build's folder of
// bundles, loaded once per test program), fresh instances of the plug-in, and a test signal.
#include "tools/harness/audiofile.h"
#include "tools/lv2host/instance.h"
#include "tools/lv2host/world.h"

#include "lv2/lv2identity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace lv2test {

inline lv2host::World& bundleWorld()
{
    static std::unique_ptr<lv2host::World> world = [] {
        std::string error;
        auto loaded = lv2host::World::load(MORLIX_LV2_PATH, error);
        if (!loaded)
            ADD_FAILURE() << error;
        return loaded;
    }();
    return *world;
}

inline std::unique_ptr<lv2host::Instance> newInstance(double sampleRate = 48000.0)
{
    std::string error;
    auto instance = lv2host::Instance::create(bundleWorld(), lv2identity::pluginUri, sampleRate, error);
    EXPECT_TRUE(instance) << error;
    return instance;
}

// Plucked-string-like test audio: decaying harmonics with a fresh attack every 0.12 s, the two
// channels apart in pitch, loud enough to drive the tube stages into their curves.
inline harness::AudioBuffer testSignal(int channels = 2, double seconds = 0.4, double sampleRate = 48000.0)
{
    harness::AudioBuffer buffer;
    buffer.sampleRate = sampleRate;
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    buffer.channels.assign(static_cast<std::size_t>(channels), std::vector<float>(frames));
    for (int c = 0; c < channels; ++c) {
        const double pitch = c == 0 ? 110.0 : 164.8;
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double sinceAttack = std::fmod(t, 0.12);
            double sample = 0;
            for (int harmonic = 1; harmonic <= 6; ++harmonic)
                sample += std::sin(2 * M_PI * pitch * harmonic * t) * std::exp(-sinceAttack * 12.0 * harmonic) /
                          harmonic;
            buffer.channels[static_cast<std::size_t>(c)][i] = static_cast<float>(0.45 * sample);
        }
    }
    return buffer;
}

} // namespace lv2test
