// The harness library driving a real bundle (the test gain plug-in) through its entry points
// only: loading, parameters, programs, rendering with odd and varying block sizes in every
// layout, and the state saved and loaded through files.
#include <gtest/gtest.h>

#include "tools/vst3host/module.h"
#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/render.h"
#include "tools/vst3host/statefile.h"

#include "platform/bundlearchitecture.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;
namespace fs = std::filesystem;

namespace {

constexpr ParamID kGain = 0;
constexpr ParamID kBypass = 1;
constexpr ParamID kProgram = 2;

AudioBuffer testSignal(int channels, int frames)
{
    AudioBuffer buffer;
    buffer.sampleRate = 44100.0;
    for (int c = 0; c < channels; ++c) {
        std::vector<float> samples(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i)
            samples[static_cast<std::size_t>(i)] =
                0.5f * static_cast<float>(std::sin(0.01 * (c + 1) * i)) + 0.001f * static_cast<float>(c);
        buffer.channels.push_back(std::move(samples));
    }
    return buffer;
}

// Output channel c must be input channel min(c, inputs - 1) times `gain`, sample for sample.
void expectScaledCopy(const AudioBuffer& input, int busInputs, const AudioBuffer& output, float gain,
                      const std::string& what)
{
    for (std::size_t c = 0; c < output.channels.size(); ++c) {
        const int busChannel = std::min(static_cast<int>(c), busInputs - 1);
        const auto& source =
            input.channels[static_cast<std::size_t>(std::min(busChannel, static_cast<int>(input.channels.size()) - 1))];
        ASSERT_EQ(output.channels[c].size(), source.size()) << what;
        for (std::size_t i = 0; i < source.size(); ++i)
            ASSERT_EQ(output.channels[c][i], source[i] * gain) << what << ", channel " << c << ", frame " << i;
    }
}

struct GainBundleFixture : ::testing::Test
{
    void SetUp() override
    {
        std::string error;
        module = Module::load(GAIN_BUNDLE_DIR, error);
        ASSERT_TRUE(module) << error;
        instance = PluginInstance::create(*module, error);
        ASSERT_TRUE(instance) << error;
    }
    void TearDown() override
    {
        instance.reset();
        module.reset();
    }

    AudioBuffer renderThrough(PluginInstance& plugin, const AudioBuffer& input, RenderOptions options = {})
    {
        AudioBuffer output;
        std::string error;
        EXPECT_TRUE(render(plugin, input, options, output, error)) << error;
        return output;
    }

    std::unique_ptr<Module> module;
    std::unique_ptr<PluginInstance> instance;
};

} // namespace

TEST_F(GainBundleFixture, ModuleAndInstanceAsTheHostSeesThem)
{
    EXPECT_EQ(fs::path(module->path()),
              fs::path(GAIN_BUNDLE_DIR) / "Contents" / platform::bundleArchitectureFolder / "MorlixGainTest.so");
    ASSERT_EQ(module->classes().size(), 1u);
    EXPECT_EQ(module->classes()[0].name, "Morlix Gain Test");
    EXPECT_EQ(module->classes()[0].sdkVersion, "VST 3.7.2");
    EXPECT_EQ(module->factoryInfo().vendor, "Morlix Test Vendor");
    EXPECT_TRUE(instance->isSingleComponent());

    const auto parameters = instance->parameters();
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0].title, "Gain");
    EXPECT_EQ(parameters[0].units, "x");
    EXPECT_DOUBLE_EQ(parameters[0].defaultNormalized, 0.5);
    EXPECT_TRUE(parameters[1].flags & ParameterInfo::kIsBypass);
    EXPECT_TRUE(parameters[2].flags & ParameterInfo::kIsProgramChange);
    EXPECT_EQ(parameters[2].stepCount, 3);

    const auto inputs = instance->buses(kAudio, kInput);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].name, "Stereo Input");
    EXPECT_EQ(inputs[0].channelCount, 2);
    EXPECT_EQ(instance->buses(kEvent, kInput).at(0).channelCount, 16);
}

TEST_F(GainBundleFixture, RendersEveryLayoutWithOddAndVaryingBlocks)
{
    instance->setParameterPlain(kGain, 0.5);
    struct Case
    {
        Layout layout;
        int fileChannels;
        int busInputs;
        std::size_t outputs;
        std::vector<int> blocks;
    };
    const Case cases[] = {
        {Layout::Stereo, 2, 2, 2, {512}},
        {Layout::Stereo, 2, 2, 2, {1}},
        {Layout::Stereo, 1, 2, 2, {7, 64, 333, 1, 4096}},
        {Layout::Mono, 1, 1, 1, {13, 17}},
        {Layout::Mono, 2, 1, 1, {100000}},
        {Layout::MonoToStereo, 1, 1, 2, {31}},
        {Layout::StereoToMono, 2, 2, 1, {1000, 3}},
    };
    for (const Case& c : cases) {
        const AudioBuffer input = testSignal(c.fileChannels, 10007);
        RenderOptions options;
        options.layout = c.layout;
        options.blockSizes = c.blocks;
        const AudioBuffer output = renderThrough(*instance, input, options);
        ASSERT_EQ(output.channels.size(), c.outputs);
        expectScaledCopy(input, c.busInputs, output, 0.5f, "layout " + std::to_string(static_cast<int>(c.layout)));
    }
}

TEST_F(GainBundleFixture, ParametersByNormalizedOrPlainValue)
{
    EXPECT_EQ(instance->setParameter(kGain, 0.125), kResultOk);
    EXPECT_DOUBLE_EQ(instance->plainValue(kGain), 0.25);
    expectScaledCopy(testSignal(2, 300), 2, renderThrough(*instance, testSignal(2, 300)), 0.25f, "normalized");

    EXPECT_EQ(instance->setParameterPlain(kGain, 1.5), kResultOk);
    EXPECT_DOUBLE_EQ(instance->normalizedValue(kGain), 0.75);
    expectScaledCopy(testSignal(2, 300), 2, renderThrough(*instance, testSignal(2, 300)), 1.5f, "plain");

    instance->setParameter(kBypass, 1.0);
    expectScaledCopy(testSignal(2, 300), 2, renderThrough(*instance, testSignal(2, 300)), 1.0f, "bypassed");
}

TEST_F(GainBundleFixture, ProgramsByIndexAndByName)
{
    EXPECT_EQ(instance->programNames(), (std::vector<std::string>{"Unity", "Half", "Double", "Mute"}));
    const auto lists = instance->programLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].id, 1);
    EXPECT_EQ(lists[0].name, "Factory Presets");

    const AudioBuffer input = testSignal(2, 500);
    EXPECT_EQ(instance->selectProgram(2), kResultOk);
    EXPECT_DOUBLE_EQ(instance->plainValue(kGain), 2.0) << "the controller shows the program's values";
    expectScaledCopy(input, 2, renderThrough(*instance, input), 2.0f, "program 2");
    EXPECT_EQ(instance->selectProgram("Half"), kResultOk);
    expectScaledCopy(input, 2, renderThrough(*instance, input), 0.5f, "program Half");

    for (int32 index : {-1, 4})
        EXPECT_EQ(instance->selectProgram(index), kInvalidArgument) << index;
    EXPECT_EQ(instance->selectProgram("Nope"), kInvalidArgument);
    EXPECT_DOUBLE_EQ(instance->plainValue(kGain), 0.5) << "a refused program changes nothing";
}

TEST_F(GainBundleFixture, StateRoundTripThroughAFile)
{
    instance->setParameterPlain(kGain, 0.25);
    instance->setParameter(kBypass, 1.0);
    renderThrough(*instance, testSignal(2, 64));  // the processing side takes the values

    const fs::path file = fs::temp_directory_path() / ("gain-state-" + std::to_string(::getpid()) + ".bin");
    std::string error;
    ASSERT_TRUE(saveStateFile(*instance, file.string(), error)) << error;
    EXPECT_EQ(fs::file_size(file), 12u) << "64-bit gain and 32-bit bypass";

    std::string createError;
    auto fresh = PluginInstance::create(*module, createError);
    ASSERT_TRUE(fresh) << createError;
    ASSERT_TRUE(loadStateFile(*fresh, file.string(), error)) << error;
    EXPECT_DOUBLE_EQ(fresh->plainValue(kGain), 0.25) << "the controller follows the component state";
    EXPECT_DOUBLE_EQ(fresh->normalizedValue(kBypass), 1.0);
    expectScaledCopy(testSignal(2, 200), 2, renderThrough(*fresh, testSignal(2, 200)), 1.0f, "loaded bypass");

    EXPECT_EQ(fresh->saveState(), instance->saveState()) << "saving again gives the same bytes";
    fs::remove(file);
    EXPECT_FALSE(loadStateFile(*fresh, file.string(), error)) << "a missing file is an error";
}

TEST_F(GainBundleFixture, TruncatedStateIsRefusedAndTheInstanceStillProcesses)
{
    instance->setParameterPlain(kGain, 2.0);
    std::vector<char> bytes = instance->saveState();
    for (std::size_t keep : {std::size_t{0}, std::size_t{5}, bytes.size() - 1}) {
        const StateLoadResult result = instance->loadState(std::vector<char>(bytes.begin(), bytes.begin() + keep));
        EXPECT_FALSE(result.ok()) << keep;
        EXPECT_EQ(result.component, kResultFalse) << keep;
        EXPECT_EQ(result.controller, kResultFalse) << keep;
    }
    expectScaledCopy(testSignal(2, 100), 2, renderThrough(*instance, testSignal(2, 100)), 2.0f, "after refusals");
}

TEST(HarnessModule, LoadFailuresAreReportedNotFatal)
{
    const fs::path folder = fs::temp_directory_path() / ("not-a-bundle-" + std::to_string(::getpid()));
    const fs::path brokenModules = folder / "Broken.vst3" / "Contents" / platform::bundleArchitectureFolder;
    fs::create_directories(brokenModules);
    std::ofstream(brokenModules / "Broken.so") << "not an ELF file";

    const std::string cases[] = {
        (folder / "Missing.vst3").string(),
        (folder / "Broken.vst3").string(),
        (folder / "Empty.vst3").string(),
    };
    fs::create_directories(folder / "Empty.vst3");
    for (const std::string& path : cases) {
        std::string error;
        EXPECT_EQ(Module::load(path, error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    fs::remove_all(folder);
}

TEST(HarnessModule, ModulePathForABundleFolder)
{
    const std::string bundle = GAIN_BUNDLE_DIR;
    const std::string module =
        (fs::path(bundle) / "Contents" / platform::bundleArchitectureFolder / "MorlixGainTest.so").string();
    EXPECT_EQ(Module::modulePathFor(bundle), module);
    EXPECT_EQ(Module::modulePathFor(bundle + "/"), module);
    EXPECT_EQ(Module::modulePathFor(module), module) << "a module file is taken as it is";
}
