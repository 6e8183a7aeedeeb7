#pragma once
// Renders a whole audio buffer through an LV2 instance, block by block, as vst3host::render
// does for a VST3 plug-in: the instance is activated, block sizes cycle through `blockSizes`
// (the last block is cut to what is left), and the output has the input's length and one
// channel per audio output port.
//
// Audio input ports that are not optional take the file's channels (port k reads channel
// min(k, channels - 1)); with monoFeed both read the file's first channel from one buffer, as
// a host feeding a mono track to a stereo plug-in does. Optional audio inputs (a side-chain)
// stay unconnected unless `sideChain` is given. With inPlace each output port shares its
// buffer with the input port of the same position.
#include "tools/harness/audiofile.h"
#include "tools/lv2host/instance.h"

#include <string>
#include <vector>

namespace lv2host {

using harness::AudioBuffer;

struct RenderOptions {
    std::vector<int> blockSizes{512};
    bool monoFeed = false;
    bool inPlace = false;
    const AudioBuffer* sideChain = nullptr;
};

// False with `error` filled for an empty input or a block size that is not positive.
// `processSeconds`, when given, receives the wall time of the block loop alone.
bool render(Instance& instance, const AudioBuffer& input, const RenderOptions& options, AudioBuffer& output,
            std::string& error, double* processSeconds = nullptr);

} // namespace lv2host
