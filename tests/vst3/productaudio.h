#pragma once
// Test helper: loud audio through a running plug-in, checked for non-finite output.
#include "tools/vst3host/processdriver.h"

#include <cmath>

namespace producttest {

// Plays a loud sine for `blocks` blocks of 64 frames; true when every output sample is finite.
inline bool rendersFiniteAudio(vst3host::ProcessDriver& driver, int blocks)
{
    bool finite = true;
    for (int block = 0; block < blocks; ++block) {
        for (int c = 0; c < driver.inputChannelCount(0); ++c) {
            for (int i = 0; i < 64; ++i)
                driver.inputChannel(0, c)[i] = 0.8f * static_cast<float>(std::sin(0.05 * (block * 64 + i) + c));
        }
        if (driver.process(64) != Steinberg::kResultOk)
            return false;
        for (int c = 0; c < driver.outputChannelCount(0); ++c) {
            for (int i = 0; i < 64; ++i)
                finite = finite && std::isfinite(driver.outputChannel(0, c)[i]);
        }
    }
    return finite;
}

} // namespace producttest
