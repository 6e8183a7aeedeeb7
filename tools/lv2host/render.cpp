/*
 * Renders the input through the instance in blocks and collects one output channel per audio
 * output port. The ports are first sorted into plain inputs, side-chain inputs and outputs, and
 * each is connected once to a block buffer of the largest block size. The loop then copies each
 * block's audio into the input buffers, runs the instance and copies the output buffers into
 * `output` at the same position. Connecting, activation, the loop and deactivation happen in that
 * order.
 */
#include "tools/lv2host/render.h"

#include "tools/harness/renderrequest.h"

#include <algorithm>
#include <chrono>

namespace lv2host {

namespace {

// Audio port indices by role, each list in the order instance.ports() yields them; control and
// other port types are left out.
struct AudioPorts {
    std::vector<uint32_t> inputs;     // not optional, in index order
    std::vector<uint32_t> sideChain;  // optional inputs
    std::vector<uint32_t> outputs;
};

AudioPorts audioPorts(const Instance& instance)
{
    AudioPorts ports;
    for (const PortDescription& port : instance.ports()) {
        if (port.type != PortType::audio)
            continue;
        if (!port.input)
            ports.outputs.push_back(port.index);
        else if (port.optional)
            ports.sideChain.push_back(port.index);
        else
            ports.inputs.push_back(port.index);
    }
    return ports;
}

// Clamps a wanted channel to the last one the buffer has: for a mono file, k = 1 gives min(1, 0) =
// 0. The caller makes sure `channels` is not empty.
std::size_t channelOf(const AudioBuffer& buffer, std::size_t wanted)
{
    return std::min(wanted, buffer.channels.size() - 1);
}

} // namespace

bool render(Instance& instance, const AudioBuffer& input, const RenderOptions& options, AudioBuffer& output,
            std::string& error, double* processSeconds)
{
    if (!harness::checkRenderRequest(input, options.blockSizes, error))
        return false;
    // The side-chain is read at the same positions as the input, so it needs at least as many
    // frames.
    if (options.sideChain && (options.sideChain->channels.empty() || options.sideChain->frames() < input.frames())) {
        error = "the side-chain is shorter than the input";
        return false;
    }
    const AudioPorts ports = audioPorts(instance);
    const auto frames = static_cast<std::size_t>(input.frames());
    const std::size_t largestBlock =
        static_cast<std::size_t>(*std::max_element(options.blockSizes.begin(), options.blockSizes.end()));

    // The block's buffers, copied from and to the files around each run, so that a plug-in
    // writing its inputs cannot change the caller's audio.
    std::vector<std::vector<float>> inputBlocks(options.monoFeed ? 1 : ports.inputs.size(),
                                                std::vector<float>(largestBlock));
    // The output buffers are allocated even under inPlace, since outputs beyond the input count
    // still need their own.
    std::vector<std::vector<float>> outputBlocks(ports.outputs.size(), std::vector<float>(largestBlock));
    std::vector<std::vector<float>> sideChainBlocks(options.sideChain ? ports.sideChain.size() : 0,
                                                    std::vector<float>(largestBlock));
    // With monoFeed there is one input buffer, so every input port gets buffer 0. With two input
    // ports and no monoFeed, each port gets its own buffer.
    for (std::size_t k = 0; k < ports.inputs.size(); ++k)
        instance.connectPort(ports.inputs[k], inputBlocks[std::min(k, inputBlocks.size() - 1)].data());
    for (std::size_t k = 0; k < ports.outputs.size(); ++k) {
        // An output shares the input buffer of its own position only when that buffer exists: with
        // monoFeed and two outputs, output 0 writes into input buffer 0 and output 1 into its own
        // buffer.
        float* buffer = options.inPlace && k < inputBlocks.size() ? inputBlocks[k].data() : outputBlocks[k].data();
        instance.connectPort(ports.outputs[k], buffer);
    }
    for (std::size_t k = 0; k < ports.sideChain.size(); ++k)
        instance.connectPort(ports.sideChain[k], k < sideChainBlocks.size() ? sideChainBlocks[k].data() : nullptr);

    output.sampleRate = instance.sampleRate();
    output.channels.assign(ports.outputs.size(), std::vector<float>(frames));
    instance.activate();
    std::size_t blockIndex = 0;
    // The clock starts after activate and stops before deactivate, so processSeconds covers only
    // the block loop.
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t position = 0; position < frames; ++blockIndex) {
        // Sizes cycle by block index and the last is cut: with blockSizes {512, 100} and 1000
        // frames, the blocks are 512, 100 and 388.
        const std::size_t size = std::min<std::size_t>(
            static_cast<std::size_t>(options.blockSizes[blockIndex % options.blockSizes.size()]), frames - position);
        for (std::size_t k = 0; k < inputBlocks.size(); ++k) {
            const float* source = input.channels[channelOf(input, k)].data() + position;
            std::copy_n(source, size, inputBlocks[k].data());
        }
        for (std::size_t k = 0; k < sideChainBlocks.size(); ++k) {
            const float* source = options.sideChain->channels[channelOf(*options.sideChain, k)].data() + position;
            std::copy_n(source, size, sideChainBlocks[k].data());
        }
        instance.run(static_cast<uint32_t>(size));
        for (std::size_t k = 0; k < ports.outputs.size(); ++k) {
            const float* rendered =
                options.inPlace && k < inputBlocks.size() ? inputBlocks[k].data() : outputBlocks[k].data();
            // The rendered block is read from the same buffer the port was connected to above, so
            // the inPlace choice must match.
            std::copy_n(rendered, size, output.channels[k].data() + position);
        }
        position += size;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (processSeconds)
        *processSeconds = took.count();
    instance.deactivate();
    return true;
}

} // namespace lv2host
