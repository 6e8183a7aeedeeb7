/*
 * Builds cores already reset for a given rate, applies control changes through the same three
 * steps a parameter sync uses, renders whole stereo signals through renderBuffer in consecutive
 * blocks, and makes reproducible test signals. Random signals come from fixed seeds, so every run
 * sees identical input. impulseSignature filters a copy of the section, so probing a filter never
 * disturbs the state that later comparisons rely on.
 */
#include "coretestsupport.h"

#include <cmath>
#include <random>

#include "dsp/biquad.h"

namespace coretest {

std::unique_ptr<PluginCore> makeCore(double sampleRate)
{
    auto core = std::make_unique<PluginCore>();
    ResetParameters reset;
    reset.sampleRate = sampleRate;
    core->resetForSampleRate(reset);
    return core;
}

// The order matters: the value is stored in the parameter, then copied into its bound member, and
// only then is the change handled, so any redesign reads the new member value.
void applyControl(PluginCore& core, uint32_t controlID, double value)
{
    core.writeParameterValue(controlID, value);
    core.writeBoundVariableOf(controlID);
    ParameterChangeFlags flags;
    core.handleParameterChange(controlID, value, flags);
}

StereoSignal render(PluginCore& core, const StereoSignal& input, ChannelFormat inputFormat,
                    ChannelFormat outputFormat, uint32_t blockSize)
{
    const std::size_t length = input.left.size();
    StereoSignal output{std::vector<float>(length), std::vector<float>(length)};
    // A mono input may leave `right` empty; resizing it keeps the second input pointer valid for
    // every block.
    StereoSignal source = input;
    source.right.resize(length);

    HostTimeInfo time;
    for (std::size_t start = 0; start < length; start += blockSize) {
        // The last block may be shorter: 600 samples in blocks of 256 render as 256, 256 and 88
        // frames.
        const uint32_t frames = static_cast<uint32_t>(std::min<std::size_t>(blockSize, length - start));
        float* inputs[2] = {source.left.data() + start, source.right.data() + start};
        float* outputs[2] = {output.left.data() + start, output.right.data() + start};
        AudioBlockInfo block;
        block.inputs = inputs;
        block.outputs = outputs;
        block.inputChannels = PluginBase::channelCountOf(inputFormat);
        block.outputChannels = PluginBase::channelCountOf(outputFormat);
        block.inputFormat = inputFormat;
        block.outputFormat = outputFormat;
        block.frameCount = frames;
        // One HostTimeInfo is shared by every block, and nothing in this loop advances it.
        block.hostTime = &time;
        core.renderBuffer(block);
    }
    return output;
}

std::vector<float> pluckedString(double sampleRate, double pitchHz, double seconds, float peak)
{
    // The period is truncated, so 48000 Hz at 110 Hz gives 436 samples, and the tone sits slightly
    // above the requested pitch.
    const auto period = static_cast<std::size_t>(sampleRate / pitchHz);
    std::vector<double> line(period);
    // A fixed seed gives the same initial burst on every call.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> burst(-1.0, 1.0);
    for (double& value : line)
        value = burst(random);

    std::vector<float> out(static_cast<std::size_t>(sampleRate * seconds));
    std::size_t position = 0;
    for (float& sample : out) {
        const std::size_t next = (position + 1) % period;
        const double value = line[position];
        // Averaging each sample with its neighbour acts as a low-pass, so high partials die out
        // first, and the 0.996 factor makes the whole tone decay.
        line[position] = 0.996 * 0.5 * (value + line[next]);  // string loss and damping
        sample = static_cast<float>(peak * value);
        position = next;
    }
    return out;
}

std::vector<float> noise(std::size_t length, float amplitude, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-amplitude, amplitude);
    std::vector<float> out(length);
    for (float& sample : out)
        sample = value(random);
    return out;
}

std::vector<double> impulseSignature(const BiQuad& section, int length)
{
    BiQuad copy = section;
    std::vector<double> response(length);
    for (int n = 0; n < length; ++n)
        response[n] = copy.processSample(n == 0 ? 1.0 : 0.0);
    return response;
}

}  // namespace coretest
