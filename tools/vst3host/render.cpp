/*
 * Renders an input buffer through a plug-in and collects the result. It sets the main bus
 * arrangements from the layout, activates the default buses, and starts a ProcessDriver sized for
 * the largest requested block. It then walks the input in blocks whose sizes cycle through
 * options.blockSizes: input samples are copied into the driver's own buffers, and the main outputs
 * point straight into one calloc'd planar buffer. After the loop that buffer is copied into
 * `output` channel by channel and the driver is stopped. On an early return the driver's
 * destructor stops processing.
 */
#include "tools/vst3host/render.h"

#include "tools/harness/renderrequest.h"
#include "tools/vst3host/processdriver.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::optional<Layout> layoutFromName(const std::string& name)
{
    if (name == "mono")
        return Layout::Mono;
    if (name == "stereo")
        return Layout::Stereo;
    if (name == "mono-stereo")
        return Layout::MonoToStereo;
    if (name == "stereo-mono")
        return Layout::StereoToMono;
    return std::nullopt;
}

namespace {
// Mono and MonoToStereo take a mono main input; Stereo and StereoToMono take a stereo one.
SpeakerArrangement inputArrangement(Layout layout)
{
    return layout == Layout::Mono || layout == Layout::MonoToStereo ? SpeakerArr::kMono : SpeakerArr::kStereo;
}

// Mono and StereoToMono give a mono main output; Stereo and MonoToStereo give a stereo one.
SpeakerArrangement outputArrangement(Layout layout)
{
    return layout == Layout::Mono || layout == Layout::StereoToMono ? SpeakerArr::kMono : SpeakerArr::kStereo;
}

// Lets unique_ptr hand calloc'd memory back with free rather than delete.
struct FreeMemory
{
    void operator()(float* memory) const { std::free(memory); }
};
} // namespace

bool render(PluginInstance& instance, const AudioBuffer& input, const RenderOptions& options, AudioBuffer& output,
            std::string& error, double* processSeconds)
{
    if (!harness::checkRenderRequest(input, options.blockSizes, error))
        return false;
    // The layout is set before start, because start sizes the driver's buffers from the plug-in's
    // buses.
    if (instance.setMainArrangements(inputArrangement(options.layout), outputArrangement(options.layout)) !=
        kResultTrue) {
        error = "the plug-in refused the channel layout";
        return false;
    }
    instance.activateDefaultBuses();

    ProcessSettings settings;
    // Example: a sampleRate of 0 with a 48000 Hz input runs the plug-in at 48000.
    settings.sampleRate = options.sampleRate > 0 ? options.sampleRate : input.sampleRate;
    // The driver's buffers must hold the largest block; with blockSizes {64, 1000, 7} this is
    // 1000.
    settings.maxBlockSize = *std::max_element(options.blockSizes.begin(), options.blockSizes.end());
    ProcessDriver driver(instance);
    if (driver.start(settings) != kResultOk) {
        error = "the plug-in refused the processing set-up";
        return false;
    }
    // Read after start, so these are the channels the plug-in actually has on its main buses, not
    // the layout's intent.
    const int inChannels = driver.inputChannelCount(0);
    const int outChannels = driver.outputChannelCount(0);

    const std::int64_t frames = input.frames();
    // The rendered audio goes to calloc'd memory: a large block comes as fresh zero pages, so
    // nothing fills or touches it before the plug-in writes its first block there, the way a
    // host's recording buffer meets the plug-in. It moves to `output` after the loop.
    const auto channelFrames = static_cast<std::size_t>(frames);
    // At least one element is asked for, so zero frames or zero channels never turn calloc's
    // zero-size answer into a false out-of-memory.
    std::unique_ptr<float, FreeMemory> rendered(
        static_cast<float*>(std::calloc(std::max<std::size_t>(channelFrames * static_cast<std::size_t>(outChannels), 1),
                                        sizeof(float))));
    if (!rendered) {
        error = "no memory for the rendered audio";
        return false;
    }

    std::vector<float*> in(static_cast<std::size_t>(inChannels));
    std::vector<float*> out(static_cast<std::size_t>(outChannels));
    const int fileChannels = static_cast<int>(input.channels.size());
    std::size_t blockIndex = 0;
    const auto started = std::chrono::steady_clock::now();
    for (std::int64_t position = 0; position < frames; ++blockIndex) {
        // Example: blockSizes {512, 100} over 1000 frames gives blocks of 512, 100, then min(512,
        // 388) = 388.
        const auto size = static_cast<int32>(
            std::min<std::int64_t>(options.blockSizes[blockIndex % options.blockSizes.size()], frames - position));
        // Inputs are copied into the driver's buffers, so a plug-in that writes its inputs
        // cannot change the caller's audio.
        for (int c = 0; c < inChannels; ++c) {
            // Example: with a mono file and a stereo bus, c = 1 reads file channel 0.
            const float* source = input.channels[static_cast<std::size_t>(std::min(c, fileChannels - 1))].data();
            in[static_cast<std::size_t>(c)] = driver.inputChannel(0, c);
            std::copy_n(source + position, size, in[static_cast<std::size_t>(c)]);
        }
        // Planar layout: channel c starts at c * channelFrames, so with 1000 frames, c = 1 and
        // position 612 the block writes from offset 1612.
        for (int c = 0; c < outChannels; ++c)
            out[static_cast<std::size_t>(c)] = rendered.get() + static_cast<std::size_t>(c) * channelFrames + position;
        if (driver.process(size, in.data(), out.data()) != kResultOk) {
            error = "the plug-in failed a block at frame " + std::to_string(position);
            return false;
        }
        position += size;
    }
    // Only the block loop is timed.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (processSeconds)
        *processSeconds = took.count();

    output.sampleRate = settings.sampleRate;
    output.channels.clear();
    // Clearing first means no earlier channel data in `output` survives a resize.
    output.channels.resize(static_cast<std::size_t>(outChannels));
    for (int c = 0; c < outChannels; ++c) {
        const float* channel = rendered.get() + static_cast<std::size_t>(c) * channelFrames;
        output.channels[static_cast<std::size_t>(c)].assign(channel, channel + channelFrames);
    }
    driver.stop();
    return true;
}

} // namespace vst3host
