// What the harness hands a plug-in: block sizes as scheduled, a project time that advances,
// parameter points merged from the instance and the caller, events, bus layouts and
// activation. Driven against a recording plug-in linked into the test.
#include <gtest/gtest.h>

#include "recordereffect.h"

#include "tools/vst3host/processdriver.h"
#include "tools/vst3host/render.h"

#include <numeric>

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;
using recorder::Point;
using recorder::RecorderEffect;

namespace {

struct RecorderFixture : ::testing::Test
{
    void SetUp() override
    {
        effect = new RecorderEffect;
        effect->addRef();  // the test keeps its own reference to read the records
        std::string error;
        instance = PluginInstance::adopt(effect, error);
        ASSERT_TRUE(instance) << error;
    }
    void TearDown() override
    {
        instance.reset();
        EXPECT_EQ(effect->release(), 0u);
    }

    AudioBuffer ramp(int channels, int frames, double rate = 48000.0)
    {
        AudioBuffer buffer;
        buffer.sampleRate = rate;
        for (int c = 0; c < channels; ++c) {
            buffer.channels.emplace_back(static_cast<std::size_t>(frames));
            std::iota(buffer.channels.back().begin(), buffer.channels.back().end(), 1000.0f * static_cast<float>(c));
        }
        return buffer;
    }

    RecorderEffect* effect = nullptr;
    std::unique_ptr<PluginInstance> instance;
};

} // namespace

TEST_F(RecorderFixture, BlockScheduleCyclesAndTheLastBlockIsCut)
{
    struct Case
    {
        std::vector<int> schedule;
        int frames;
        std::vector<int32> expected;
    };
    const Case cases[] = {
        {{512}, 1100, {512, 512, 76}},
        {{7, 64, 1}, 150, {7, 64, 1, 7, 64, 1, 6}},
        {{4096}, 10, {10}},
        {{1}, 3, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        effect->blocks.clear();
        RenderOptions options;
        options.blockSizes = c.schedule;
        AudioBuffer output;
        std::string error;
        double processSeconds = -1;
        ASSERT_TRUE(render(*instance, ramp(2, c.frames), options, output, error, &processSeconds)) << error;
        EXPECT_GE(processSeconds, 0.0) << "the block loop's time is reported";

        std::vector<int32> sizes;
        int64 expectedTime = 0;
        for (const recorder::Block& block : effect->blocks) {
            sizes.push_back(block.frames);
            EXPECT_EQ(block.projectTime, expectedTime) << "project time follows the rendered frames";
            expectedTime += block.frames;
        }
        EXPECT_EQ(sizes, c.expected);
        EXPECT_EQ(effect->setup().maxSamplesPerBlock, *std::max_element(c.schedule.begin(), c.schedule.end()));
        ASSERT_EQ(output.frames(), c.frames);
        for (int i = 0; i < c.frames; ++i)
            ASSERT_EQ(output.channels[1][static_cast<std::size_t>(i)], 1000.0f + static_cast<float>(i) + 1.0f) << i;
    }
}

TEST_F(RecorderFixture, LayoutIsProposedForTheMainBusesOnlyAndFilesAreMapped)
{
    struct Case
    {
        Layout layout;
        int fileChannels;
        SpeakerArrangement in;
        SpeakerArrangement out;
    };
    const Case cases[] = {
        {Layout::Mono, 2, SpeakerArr::kMono, SpeakerArr::kMono},
        {Layout::Stereo, 1, SpeakerArr::kStereo, SpeakerArr::kStereo},
        {Layout::MonoToStereo, 1, SpeakerArr::kMono, SpeakerArr::kStereo},
        {Layout::StereoToMono, 2, SpeakerArr::kStereo, SpeakerArr::kMono},
    };
    for (const Case& c : cases) {
        effect->blocks.clear();
        RenderOptions options;
        options.layout = c.layout;
        AudioBuffer output;
        std::string error;
        ASSERT_TRUE(render(*instance, ramp(c.fileChannels, 64), options, output, error)) << error;
        EXPECT_EQ(effect->proposedInputs, (std::vector<SpeakerArrangement>{c.in, SpeakerArr::kStereo}))
            << "the side-chain keeps its arrangement";
        EXPECT_EQ(effect->proposedOutputs, std::vector<SpeakerArrangement>{c.out});
        const int32 inChannels = SpeakerArr::getChannelCount(c.in);
        const int32 outChannels = SpeakerArr::getChannelCount(c.out);
        ASSERT_FALSE(effect->blocks.empty());
        EXPECT_EQ(effect->blocks[0].inputChannels, (std::vector<int32>{inChannels, 2}));
        EXPECT_EQ(effect->blocks[0].outputChannels, std::vector<int32>{outChannels});
        ASSERT_EQ(output.channels.size(), static_cast<std::size_t>(outChannels));
        // Bus channel c reads file channel min(c, file channels - 1).
        for (int32 ch = 0; ch < outChannels; ++ch) {
            const float expected =
                ch < inChannels ? 1000.0f * static_cast<float>(std::min(ch, c.fileChannels - 1)) + 1.0f : 1.0f;
            EXPECT_EQ(output.channels[static_cast<std::size_t>(ch)][0], expected) << ch;
        }
    }
}

TEST_F(RecorderFixture, DefaultActiveBusesAreActivatedAndProcessingIsStartedAndStopped)
{
    AudioBuffer output;
    std::string error;
    ASSERT_TRUE(render(*instance, ramp(2, 16, 96000.0), RenderOptions{}, output, error)) << error;
    EXPECT_TRUE(effect->isBusActive(kAudio, kInput, 0));
    EXPECT_FALSE(effect->isBusActive(kAudio, kInput, 1)) << "the side-chain is not active by default";
    EXPECT_TRUE(effect->isBusActive(kAudio, kOutput, 0));
    EXPECT_TRUE(effect->isBusActive(kEvent, kInput, 0));
    EXPECT_EQ(effect->activeCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(effect->setup().sampleRate, 96000.0) << "the input's rate unless one is chosen";
    EXPECT_EQ(effect->blocks.at(0).sampleRate, 96000.0);

    RenderOptions options;
    options.sampleRate = 44100.0;
    ASSERT_TRUE(render(*instance, ramp(2, 16, 96000.0), options, output, error)) << error;
    EXPECT_EQ(effect->setup().sampleRate, 44100.0);
    EXPECT_EQ(output.sampleRate, 44100.0);
}

TEST_F(RecorderFixture, PendingChangesArriveAtOffsetZeroAndTheCallersPointsAreKept)
{
    const ParamID level = RecorderEffect::kLevelTag;
    ProcessDriver driver(*instance);
    ASSERT_EQ(driver.start(ProcessSettings{}), kResultOk);

    instance->setParameter(level, 0.3);
    instance->setParameter(level, 0.6);
    instance->setParameter(99, 0.5);  // a tag the controller does not know still reaches the processor
    ASSERT_EQ(driver.process(32), kResultOk);
    EXPECT_EQ(effect->blocks.back().points, (std::vector<Point>{{level, 0, 0.6}, {99, 0, 0.5}}))
        << "the last value set before a block wins";
    EXPECT_DOUBLE_EQ(instance->normalizedValue(level), 0.6) << "the controller follows at once";

    instance->setParameter(level, 0.1);
    driver.inputChanges().add(level, 10, 0.9);
    ASSERT_EQ(driver.process(32), kResultOk);
    EXPECT_EQ(effect->blocks.back().points, (std::vector<Point>{{level, 0, 0.1}, {level, 10, 0.9}}));

    instance->setParameter(level, 0.2);
    driver.inputChanges().add(level, 0, 0.7);
    driver.inputEvents().addNoteOn(3, 0, 60, 1.0f);
    ASSERT_EQ(driver.process(32), kResultOk);
    EXPECT_EQ(effect->blocks.back().points, (std::vector<Point>{{level, 0, 0.7}})) << "the caller's point wins";
    EXPECT_EQ(effect->blocks.back().eventCount, 1);

    ASSERT_EQ(driver.process(32), kResultOk);
    EXPECT_TRUE(effect->blocks.back().points.empty()) << "changes and events last one block";
    EXPECT_EQ(effect->blocks.back().eventCount, 0);
}

TEST_F(RecorderFixture, DriverRefusesBlocksItCannotHold)
{
    ProcessDriver driver(*instance);
    EXPECT_EQ(driver.process(8), kInvalidArgument) << "not started";
    ProcessSettings settings;
    settings.maxBlockSize = 64;
    ASSERT_EQ(driver.start(settings), kResultOk);
    EXPECT_EQ(driver.process(65), kInvalidArgument);
    EXPECT_EQ(driver.process(-1), kInvalidArgument);
    EXPECT_EQ(driver.process(0), kResultOk) << "an empty block flushes parameters";
    driver.processContextEnabled = false;
    ASSERT_EQ(driver.process(64), kResultOk);
    EXPECT_FALSE(effect->blocks.back().hasContext);
    EXPECT_EQ(driver.inputChannelCount(5), 0);
}

TEST_F(RecorderFixture, RenderRejectsWhatItCannotRun)
{
    AudioBuffer output;
    std::string error;
    RenderOptions options;
    options.blockSizes = {64, 0};
    EXPECT_FALSE(render(*instance, ramp(2, 16), options, output, error));
    EXPECT_FALSE(render(*instance, AudioBuffer{}, RenderOptions{}, output, error));
    EXPECT_TRUE(effect->blocks.empty());
}
