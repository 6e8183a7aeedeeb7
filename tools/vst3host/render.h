#pragma once
// Renders a whole audio buffer through a plug-in instance, block by block.
//
// The main buses take the chosen layout (the other buses keep theirs), the buses the
// plug-in marks active by default are activated, and processing runs at the chosen sample
// rate (the input's when none is chosen; samples are not resampled). Block sizes cycle
// through `blockSizes`, so odd and varying sizes can be driven; the last block is cut to
// what is left. Input bus channel c reads file channel min(c, file channels - 1): a mono
// file feeds both channels of a stereo bus, a stereo file feeds a mono bus its left
// channel. The output has the output bus's channels and the input's length.

#include "tools/vst3host/audiofile.h"
#include "tools/vst3host/plugininstance.h"

#include <optional>
#include <string>
#include <vector>

namespace vst3host {

enum class Layout
{
    Mono,          // mono in, mono out
    Stereo,        // stereo in, stereo out
    MonoToStereo,  // mono in, stereo out
    StereoToMono,  // stereo in, mono out
};

std::optional<Layout> layoutFromName(const std::string& name);  // "mono", "stereo", "mono-stereo", "stereo-mono"

struct RenderOptions
{
    double sampleRate = 0;  // 0: the input's rate
    std::vector<int> blockSizes{512};
    Layout layout = Layout::Stereo;
};

// False with `error` filled when the plug-in refuses the layout or setup, or a block fails.
// `processSeconds`, when given, receives the wall time of the block loop alone (set-up,
// activation and moving the result into `output` are outside it).
bool render(PluginInstance& instance, const AudioBuffer& input, const RenderOptions& options, AudioBuffer& output,
            std::string& error, double* processSeconds = nullptr);

} // namespace vst3host
