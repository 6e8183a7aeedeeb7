// Every factory preset on a plucked-string signal at the four supported rate bands, and the
// audio path's real-time properties: no allocation, denormals flushed during processing only.
#include <gtest/gtest.h>

#include <cmath>

#include "coretestsupport.h"
#include "core/floatingpointmode.h"
// This file holds the test program's replacement of the global allocation functions.
#define MORLIX_ALLOCATION_TRAP_IMPLEMENTATION
#include "tests/support/allocation_trap.h"

namespace {

using namespace coretest;

void applyPreset(PluginCore& core, uint32_t index)
{
    for (const PresetValue& entry : core.presetAt(index)->presetParameters)
        core.writeParameterValue(entry.controlID, entry.actualValue);
    core.syncBoundVariables();
}

class PresetAtRate : public ::testing::TestWithParam<double> {};

TEST_P(PresetAtRate, EveryPresetSoundsFiniteAndAudible)
{
    const double rate = GetParam();
    // A low E string, then half a second of silence in which the chain's tails decay.
    std::vector<float> pluck = pluckedString(rate, 82.41, 1.0, 0.5f);
    pluck.resize(static_cast<std::size_t>(rate * 1.5), 0.0f);

    PluginCore probeCore;
    const uint32_t presetCount = static_cast<uint32_t>(probeCore.presets.size());
    for (uint32_t index = 0; index < presetCount; ++index) {
        auto core = makeCore(rate);
        applyPreset(*core, index);
        SCOPED_TRACE(core->presetAt(index)->name);
        const StereoSignal out = render(*core, {pluck, pluck}, kCFStereo, kCFStereo);
        double energy = 0.0;
        bool finite = true;
        bool subnormal = false;
        for (std::size_t i = 0; i < out.left.size(); ++i) {
            finite = finite && std::isfinite(out.left[i]) && std::isfinite(out.right[i]);
            subnormal = subnormal || std::fpclassify(out.left[i]) == FP_SUBNORMAL;
            energy += double(out.left[i]) * out.left[i] + double(out.right[i]) * out.right[i];
        }
        EXPECT_TRUE(finite);
        EXPECT_FALSE(subnormal);
        EXPECT_GT(std::sqrt(energy / out.left.size()), 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(RateBands, PresetAtRate, ::testing::Values(44100.0, 48000.0, 88200.0, 96000.0));

// Records the control word that renderFrame sees.
class ControlWordProbe : public PluginCore {
public:
    bool renderFrame(AudioFrameInfo& frame) override
    {
        seen = floatingpoint::controlWord();
        return PluginCore::renderFrame(frame);
    }
    unsigned seen = 0;
};

TEST(RealTime, DenormalsAreFlushedWhileProcessingAndTheHostsModeComesBack)
{
    ControlWordProbe core;
    ResetParameters reset;
    reset.sampleRate = 48000.0;
    core.resetForSampleRate(reset);
    const unsigned before = floatingpoint::controlWord();
    ASSERT_EQ(before & floatingpoint::flushDenormalsBits, 0u);  // the test thread starts without them
    render(core, {noise(512, 0.5f, 3), noise(512, 0.5f, 4)}, kCFStereo, kCFStereo);
    EXPECT_EQ(core.seen & floatingpoint::flushDenormalsBits, floatingpoint::flushDenormalsBits);
    EXPECT_EQ(floatingpoint::controlWord(), before);
}

TEST(RealTime, StartUpLeavesTheCallingThreadsFloatingPointMode)
{
    const unsigned before = floatingpoint::controlWord();
    PluginCore core;
    InitParameters init;
    init.pluginFolderPath = "/somewhere";
    EXPECT_TRUE(core.startUp(init));
    EXPECT_EQ(floatingpoint::controlWord() & ~floatingpoint::exceptionFlagBits,
              before & ~floatingpoint::exceptionFlagBits);
    EXPECT_TRUE(core.pluginFolderPath.empty());
    floatingpoint::setControlWord(before);
}

TEST(RealTime, RenderingAllocatesNothing)
{
    auto core = makeCore(48000.0);
    applyPreset(*core, 17);  // "Tyrant": every stage and the impulse responses on
    const StereoSignal input{noise(4096, 0.5f, 5), noise(4096, 0.5f, 6)};
    StereoSignal output{std::vector<float>(4096), std::vector<float>(4096)};
    float* inputs[2] = {const_cast<float*>(input.left.data()), const_cast<float*>(input.right.data())};
    float* outputs[2] = {output.left.data(), output.right.data()};
    HostTimeInfo time;
    AudioBlockInfo block;
    block.inputs = inputs;
    block.outputs = outputs;
    block.inputChannels = 2;
    block.outputChannels = 2;
    block.inputFormat = kCFStereo;
    block.outputFormat = kCFStereo;
    block.hostTime = &time;
    block.frameCount = 256;

    testsupport::AllocationTrap trap;
    for (uint32_t mode = 0; mode < 5; ++mode) {
        core->writeParameterValue(104, mode);       // each arrangement of the impulse stage
        core->writeParameterValue(101, mode + 3);   // and a tone change, selected on the audio thread
        for (int buffer = 0; buffer < 8; ++buffer)  // crosses two parameter syncs
            core->renderBuffer(block);
    }
    EXPECT_EQ(trap.allocations(), 0u);
}

}  // namespace
