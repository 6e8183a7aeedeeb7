// Processing, bypass, MIDI mapping and program changes of the product, through the bundle.
#include "productbundle.h"

#include "tools/vst3host/processdriver.h"
#include "tools/vst3host/render.h"

#include "core/plugincore.h"

#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kBypass = 0x20000;
constexpr ParamID kProgramChange = 0x70727374;
constexpr ParamID kPageSelector = 39;
constexpr ParamID kVolume = 0;

vst3host::AudioBuffer pluckedTestSignal(int channels, int frames, double rate)
{
    vst3host::AudioBuffer buffer;
    buffer.sampleRate = rate;
    for (int c = 0; c < channels; ++c) {
        std::vector<float> samples(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const double t = i / rate;
            const double decay = std::exp(-3.0 * std::fmod(t, 0.5));
            samples[static_cast<std::size_t>(i)] =
                static_cast<float>(0.6 * decay * std::sin(2.0 * M_PI * (82.41 + 27.5 * c) * t));
        }
        buffer.channels.push_back(std::move(samples));
    }
    return buffer;
}

double rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

std::vector<double> stateValues(const vst3host::PluginInstance& plugin)
{
    const std::vector<char> state = plugin.saveState();
    std::vector<double> values(103);
    std::memcpy(values.data(), state.data() + 8, 103 * 8);
    return values;
}

// One offline block over the caller's buses (a null input for a block without an input bus).
ProcessData offlineBlock(int32 frames, AudioBusBuffers* input, AudioBusBuffers& output,
                         int32 sampleSize = kSample32)
{
    ProcessData data;
    data.processMode = kOffline;
    data.symbolicSampleSize = sampleSize;
    data.numSamples = frames;
    data.numInputs = input ? 1 : 0;
    data.inputs = input;
    data.numOutputs = 1;
    data.outputs = &output;
    return data;
}

} // namespace

TEST(ProductProcessing, EveryLayoutAndBlockPatternRendersFiniteNonSilentAudio)
{
    const vst3host::AudioBuffer input = pluckedTestSignal(2, 12000, 48000.0);
    struct Case
    {
        vst3host::Layout layout;
        std::vector<int> blocks;
        std::size_t outputChannels;
    };
    const Case cases[] = {
        {vst3host::Layout::Stereo, {512}, 2},
        {vst3host::Layout::Stereo, {1, 7, 333, 64, 1023}, 2},
        {vst3host::Layout::Mono, {97}, 1},
        {vst3host::Layout::MonoToStereo, {256, 3}, 2},
    };
    for (const Case& c : cases) {
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        vst3host::AudioBuffer output;
        std::string error;
        ASSERT_TRUE(vst3host::render(*plugin, input, {0, c.blocks, c.layout}, output, error)) << error;
        ASSERT_EQ(output.channels.size(), c.outputChannels);
        for (const std::vector<float>& channel : output.channels) {
            for (float sample : channel)
                ASSERT_TRUE(std::isfinite(sample));
            EXPECT_GT(rms(channel), 1e-3);
        }
    }
}

TEST(ProductProcessing, BlocksLongerThanTheSetUpAnnouncedRenderAsAnnouncedOnesInEveryToneMode)
{
    // Some hosts pass a block longer than the maximum they announced in setupProcessing. It
    // must not read or write past what the plug-in prepared; the sound stays the same.
    constexpr int32 frames = 4096;
    const vst3host::AudioBuffer input = pluckedTestSignal(2, 2 * frames, 48000.0);
    auto renderWithAnnouncedMaximum = [&](double toneMode, int32 announced) {
        auto plugin = producttest::newInstance();
        EXPECT_EQ(plugin->selectProgram("Tyrant"), kResultOk);
        EXPECT_EQ(plugin->setParameter(105, 1.0), kResultTrue);  // impulse-response stage on
        EXPECT_EQ(plugin->setParameter(104, toneMode), kResultTrue);
        vst3host::ProcessDriver driver(*plugin);
        EXPECT_EQ(driver.start({48000.0, announced, kOffline, 120.0}), kResultOk);
        std::vector<float> left(2 * frames), right(2 * frames);
        for (int32 start = 0; start < 2 * frames; start += frames) {
            float* inputs[] = {const_cast<float*>(input.channels[0].data()) + start,
                               const_cast<float*>(input.channels[1].data()) + start};
            float* outputs[] = {left.data() + start, right.data() + start};
            AudioBusBuffers in, out;
            in.numChannels = out.numChannels = 2;
            in.channelBuffers32 = inputs;
            out.channelBuffers32 = outputs;
            ProcessData data = offlineBlock(frames, &in, out);
            EXPECT_EQ(plugin->processor()->process(data), kResultOk);
        }
        driver.stop();
        left.insert(left.end(), right.begin(), right.end());
        return left;
    };
    for (double toneMode : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        SCOPED_TRACE(toneMode);
        const std::vector<float> announced = renderWithAnnouncedMaximum(toneMode, frames);
        EXPECT_GT(rms(announced), 1e-3);
        EXPECT_EQ(renderWithAnnouncedMaximum(toneMode, 32), announced);
    }
}

TEST(ProductProcessing, BypassCopiesInputToOutputSampleForSample)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({44100.0, 128, kOffline, 120.0}), kResultOk);

    // Thresholds: exactly 0.5 is not bypassed, 0.51 is.
    const struct
    {
        double value;
        bool bypassed;
    } steps[] = {{0.51, true}, {0.5, false}, {1.0, true}, {0.0, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.value);
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < 128; ++i)
                driver.inputChannel(0, c)[i] = 0.3f * static_cast<float>(std::sin(0.1 * i + c));
        }
        driver.inputChanges().add(kBypass, 0, step.value);
        // A MIDI controller in the same block makes no difference to the copy.
        driver.inputChanges().add(1007, 0, 0.5);
        ASSERT_EQ(driver.process(128), kResultOk);
        bool identical = true;
        for (int c = 0; c < 2; ++c)
            identical = identical && std::memcmp(driver.inputChannel(0, c), driver.outputChannel(0, c),
                                                 128 * sizeof(float)) == 0;
        EXPECT_EQ(identical, step.bypassed);
    }
}

TEST(ProductProcessing, OutputsNeverKeepStaleHostData)
{
    // Host buffers arrive holding whatever the host left in them; every output sample of a
    // block must be written: silence without an input bus, the input while bypassed (a mono
    // input feeds both sides of a stereo output, as it feeds both chains when processed).
    constexpr float stale = 7.0f;
    constexpr int32 frames = 64;

    // No input bus, with every output channel, or with one passed without a buffer (a null
    // pointer, left alone while the other is silenced).
    for (const int missingOutput : {-1, 0, 1}) {
        SCOPED_TRACE("no input bus, missing output channel " + std::to_string(missingOutput));
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({44100.0, frames, kOffline, 120.0}), kResultOk);
        std::vector<std::vector<float>> outputs(2, std::vector<float>(frames, stale));
        float* channels[] = {outputs[0].data(), outputs[1].data()};
        if (missingOutput >= 0)
            channels[missingOutput] = nullptr;
        AudioBusBuffers output;
        output.numChannels = 2;
        output.channelBuffers32 = channels;
        ProcessData data = offlineBlock(frames, nullptr, output);
        EXPECT_EQ(plugin->processor()->process(data), kResultOk);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(outputs[c], std::vector<float>(frames, c == missingOutput ? stale : 0.0f)) << "channel " << c;
    }
    {
        SCOPED_TRACE("bypassed, mono in, stereo out");
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        ASSERT_EQ(plugin->setMainArrangements(SpeakerArr::kMono, SpeakerArr::kStereo), kResultOk);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({44100.0, frames, kOffline, 120.0}), kResultOk);
        for (int i = 0; i < frames; ++i)
            driver.inputChannel(0, 0)[i] = 0.25f * static_cast<float>(std::sin(0.2 * i));
        for (int c = 0; c < 2; ++c)
            std::fill(driver.outputChannel(0, c), driver.outputChannel(0, c) + frames, stale);
        driver.inputChanges().add(kBypass, 0, 1.0);
        ASSERT_EQ(driver.process(frames), kResultOk);
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(std::memcmp(driver.outputChannel(0, c), driver.inputChannel(0, 0), frames * sizeof(float)), 0)
                << "output channel " << c;
        }
    }
}

TEST(ProductProcessing, BlocksOfDoubleSamplesAreRefusedWithoutWriting)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({44100.0, 64, kOffline, 120.0}), kResultOk);
    std::vector<double> in(64, 0.5), left(64, 3.0), right(64, 3.0);
    double* inputs[] = {in.data(), in.data()};
    double* outputs[] = {left.data(), right.data()};
    AudioBusBuffers input;
    input.numChannels = 2;
    input.channelBuffers64 = inputs;
    AudioBusBuffers output;
    output.numChannels = 2;
    output.channelBuffers64 = outputs;
    ProcessData data = offlineBlock(64, &input, output, kSample64);
    EXPECT_NE(plugin->processor()->process(data), kResultOk);
    EXPECT_EQ(left, std::vector<double>(64, 3.0));
    EXPECT_EQ(right, std::vector<double>(64, 3.0));
}

TEST(ProductProcessing, BypassParameterSetByTheControllerAloneDoesNotBypassTheAudio)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->controller()->setParamNormalized(kBypass, 1.0), kResultTrue);
    EXPECT_EQ(plugin->normalizedValue(kBypass), 1.0);
    EXPECT_EQ(plugin->saveState()[832], 0);
}

TEST(ProductProcessing, ParameterChangeAppliesTheLastPointOfItsQueue)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({44100.0, 64, kOffline, 120.0}), kResultOk);
    driver.inputChanges().add(kVolume, 0, 0.1);
    driver.inputChanges().add(kVolume, 10, 0.2);
    driver.inputChanges().add(kVolume, 20, 1.0);
    ASSERT_EQ(driver.process(64), kResultOk);
    EXPECT_FLOAT_EQ(stateValues(*plugin)[kVolume], 2.0f);  // volt/octave 0.02..2 at the top
}

TEST(ProductProcessing, AValueEqualToAParametersOwnLeavesItAsItIsAndAnyOtherApplies)
{
    // After a program or a state load hosts send the processor every value they read back from
    // the controller. Equal to the parameter's own in single precision, such a value leaves it
    // exactly as it is (through the taper again it would move by a rounding step); a value one
    // part in ten thousand of the range away is the host's own and applies. Every continuous
    // core parameter, from a program's values.
    const PluginCore reference;
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({44100.0, 64, kOffline, 120.0}), kResultOk);
    ASSERT_EQ(plugin->selectProgram("Tyrant"), kResultOk);
    ASSERT_EQ(driver.process(64), kResultOk);
    const std::vector<double> held = stateValues(*plugin);

    std::vector<std::size_t> continuous;  // positions in the state
    for (std::size_t k = 0; k < reference.parameters.size(); ++k) {
        const auto tag = static_cast<ParamID>(reference.parameters[k]->controlID);
        const auto described = plugin->parameter(tag);
        ASSERT_TRUE(described) << reference.parameters[k]->name;
        if (described->stepCount == 0)
            continuous.push_back(k);
    }
    ASSERT_GT(continuous.size(), 50u);
    const auto tagAt = [&reference](std::size_t k) { return static_cast<ParamID>(reference.parameters[k]->controlID); };

    for (const std::size_t k : continuous)
        driver.inputChanges().add(tagAt(k), 0, plugin->normalizedValue(tagAt(k)));
    ASSERT_EQ(driver.process(64), kResultOk);
    EXPECT_EQ(stateValues(*plugin), held) << "the values read back";

    std::vector<ParamValue> nudged;
    for (const std::size_t k : continuous) {
        const ParamValue own = plugin->normalizedValue(tagAt(k));
        nudged.push_back(own < 0.5 ? own + 1e-4 : own - 1e-4);
        driver.inputChanges().add(tagAt(k), 0, nudged.back());
    }
    ASSERT_EQ(driver.process(64), kResultOk);
    const std::vector<double> values = stateValues(*plugin);
    for (std::size_t i = 0; i < continuous.size(); ++i) {
        const PluginParameter& parameter = *reference.parameters[continuous[i]];
        EXPECT_EQ(values[continuous[i]], static_cast<float>(parameter.normalizedToActual(nudged[i], true)))
            << parameter.name;
        EXPECT_NE(values[continuous[i]], held[continuous[i]]) << parameter.name;
    }
}

TEST(ProductMidiMapping, ControllersMapToTheirParametersOnBusZeroOnly)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    FUnknownPtr<IMidiMapping> mapping(plugin->controller());
    ASSERT_TRUE(mapping);
    const struct
    {
        int32 bus;
        int16 controller;
        tresult answer;
        ParamID tag;
    } cases[] = {
        {0, 74, kResultOk, 1074},   {0, 0, kResultOk, 1000},          {0, 128, kResultOk, 1128},
        {0, 129, kResultOk, 1129},  {0, 130, kResultFalse, 0},         {1, 74, kResultFalse, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        ParamID tag = 12345;
        EXPECT_EQ(mapping->getMidiControllerAssignment(c.bus, 0, c.controller, tag), c.answer);
        EXPECT_EQ(tag, c.tag) << "bus " << c.bus << " controller " << c.controller;
    }
}

TEST(ProductPrograms, ProgramChangeAppliesThePresetAndResetsThePageSelector)
{
    const PluginCore reference;
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    // Away from the first page, and a program chosen earlier.
    ASSERT_EQ(plugin->controller()->setParamNormalized(kPageSelector, 0.5), kResultTrue);
    const ParamValue programBefore = plugin->normalizedValue(kProgramChange);

    EXPECT_EQ(plugin->controller()->setParamNormalized(kProgramChange, 3.0 / 24.0), kResultTrue);

    const PresetInfo* preset = reference.presetAt(3);
    ASSERT_NE(preset, nullptr);
    const std::vector<double> values = stateValues(*plugin);
    for (std::size_t k = 0; k < reference.parameters.size(); ++k) {
        const auto id = static_cast<uint32_t>(reference.parameters[k]->controlID);
        for (const PresetValue& entry : preset->presetParameters) {
            if (entry.controlID == id && id != kPageSelector) {
                EXPECT_EQ(values[k], static_cast<float>(entry.actualValue)) << reference.parameters[k]->name;
            }
        }
        if (id == kPageSelector) {
            EXPECT_EQ(values[k], 0.0);
        }
    }
    EXPECT_EQ(plugin->normalizedValue(kPageSelector), 0.0);
    // The program-change parameter follows the program, so a host reading it back (JUCE's
    // getCurrentProgram does) sees the program it chose.
    EXPECT_NE(plugin->normalizedValue(kProgramChange), programBefore);
    EXPECT_EQ(plugin->normalizedValue(kProgramChange), plugin->plainToNormalized(kProgramChange, 3));
}

TEST(ProductPrograms, ArdourHearsOfTheProgramsValuesOutsideItsProgramChangeCall)
{
    // Nothing is told inside Ardour's own program-change call (it holds a lock there that its
    // restartComponent takes); the next block reports every value, and a later call that hands
    // values to the controller tells the host once that parameter values changed.
    const PluginCore reference;
    auto plugin = producttest::newInstance(producttest::ardourSevenHabits());
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({44100.0, 64, kOffline, 120.0}), kResultOk);
    plugin->handler().clear();
    ASSERT_EQ(plugin->selectProgram("Default Stereo"), kResultOk);
    EXPECT_TRUE(plugin->handler().restartRequests().empty());

    ASSERT_EQ(driver.process(64), kResultOk);
    ASSERT_EQ(driver.outputChanges().getParameterCount(), static_cast<int32>(reference.parameters.size()));
    for (const PluginParameter* p : reference.parameters) {
        const ParamID tag = static_cast<ParamID>(p->controlID);
        const vst3host::ParamValueQueue* reported = driver.outputChanges().find(tag);
        ASSERT_NE(reported, nullptr) << p->name;
        EXPECT_NEAR(reported->points().back().value, plugin->normalizedValue(tag), 1e-6) << p->name;
    }
    EXPECT_EQ(driver.passOutputChangesToController(), static_cast<int>(reference.parameters.size()));
    ASSERT_EQ(plugin->handler().restartRequests().size(), 1u);
    EXPECT_EQ(plugin->handler().restartRequests()[0], kParamValuesChanged);

    // Reported once; and an ordinary value is no restart.
    plugin->handler().clear();
    ASSERT_EQ(driver.process(64), kResultOk);
    EXPECT_EQ(driver.outputChanges().getParameterCount(), 0);
    EXPECT_EQ(plugin->controller()->setParamNormalized(kVolume, 0.5), kResultTrue);
    EXPECT_TRUE(plugin->handler().restartRequests().empty());
}

TEST(ProductPrograms, AfterTheReportAnyValueSetTellsArdourWhatAProgramChangeLeftPending)
{
    // Until the block that reports the values, a value set may still come from inside Ardour's
    // own loading sequence and tells nothing; after it, any value set tells.
    auto plugin = producttest::newInstance(producttest::ardourSevenHabits());
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({44100.0, 64, kOffline, 120.0}), kResultOk);
    plugin->handler().clear();
    ASSERT_EQ(plugin->selectProgram("Default Stereo"), kResultOk);
    EXPECT_EQ(plugin->controller()->setParamNormalized(kVolume, 0.5), kResultTrue);
    EXPECT_TRUE(plugin->handler().restartRequests().empty());
    ASSERT_EQ(driver.process(64), kResultOk);
    EXPECT_EQ(plugin->controller()->setParamNormalized(kVolume, 0.6), kResultTrue);
    ASSERT_EQ(plugin->handler().restartRequests().size(), 1u);
    EXPECT_EQ(plugin->handler().restartRequests()[0], kParamValuesChanged);
}

TEST(ProductPrograms, ProgramNamesExistOnlyForTheFactoryListsPrograms)
{
    const PluginCore reference;
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    IUnitInfo* units = plugin->unitInfo();
    ASSERT_NE(units, nullptr);
    String128 name{};
    ASSERT_EQ(units->getProgramName(0x20003, 0, name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Factory Preset");
    ASSERT_EQ(units->getProgramName(0x20003, 24, name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Metalloid");

    EXPECT_EQ(units->getProgramName(0x20004, 0, name), kResultFalse);
    // Indices outside the list have no name (the list parameter would throw for -1 and
    // repeat its last entry past the end).
    EXPECT_EQ(units->getProgramName(0x20003, -1, name), kResultFalse);
    EXPECT_EQ(units->getProgramName(0x20003, 25, name), kResultFalse);
    EXPECT_EQ(units->getProgramName(0x20003, -2147483647 - 1, name), kResultFalse);
}

TEST(ProductProcessing, AChannelWithoutABufferReadsAsSilenceOrIsSkippedAndTheOthersProcessAsUsual)
{
    // Hosts may pass a null pointer for a channel they do not use. The plug-in must treat a
    // missing input channel as silence and leave a missing output channel alone; the channels
    // that are there sound exactly as when the host passes silence or a buffer it ignores.
    constexpr int32 frames = 256;
    const vst3host::AudioBuffer signal = pluckedTestSignal(2, 8 * frames, 48000.0);
    struct Case
    {
        const char* what;
        bool inputMissing[2];
        bool outputMissing[2];
        bool bypassed;
    };
    const Case cases[] = {
        {"right input missing", {false, true}, {false, false}, false},
        {"left input missing", {true, false}, {false, false}, false},
        {"left output missing", {false, false}, {true, false}, false},
        {"both inputs missing", {true, true}, {false, false}, false},
        {"right input missing, bypassed", {false, true}, {false, false}, true},
        {"right output missing, bypassed", {false, false}, {false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With missing channels, and with silence in and a scratch buffer out in their place.
        auto withGaps = producttest::newInstance();
        auto withBuffers = producttest::newInstance();
        ASSERT_TRUE(withGaps && withBuffers);
        vst3host::ProcessDriver gapsDriver(*withGaps);
        vst3host::ProcessDriver buffersDriver(*withBuffers);
        for (auto* driver : {&gapsDriver, &buffersDriver}) {
            ASSERT_EQ(driver->start({48000.0, frames, kOffline, 120.0}), kResultOk);
            if (c.bypassed)
                driver->inputChanges().add(kBypass, 0, 1.0);
        }
        std::vector<float> silence(frames, 0.0f), scratch(frames, 0.0f);
        std::vector<std::vector<float>> in(2, std::vector<float>(frames));
        std::vector<std::vector<float>> outGaps(2, std::vector<float>(frames, 7.0f));
        std::vector<std::vector<float>> outBuffers(2, std::vector<float>(frames, 7.0f));
        for (int block = 0; block < 8; ++block) {
            float* gapsIn[2];
            float* gapsOut[2];
            float* buffersIn[2];
            float* buffersOut[2];
            for (int ch = 0; ch < 2; ++ch) {
                std::copy_n(signal.channels[ch].begin() + block * frames, frames, in[ch].begin());
                gapsIn[ch] = c.inputMissing[ch] ? nullptr : in[ch].data();
                buffersIn[ch] = c.inputMissing[ch] ? silence.data() : in[ch].data();
                gapsOut[ch] = c.outputMissing[ch] ? nullptr : outGaps[ch].data();
                buffersOut[ch] = c.outputMissing[ch] ? scratch.data() : outBuffers[ch].data();
            }
            ASSERT_EQ(gapsDriver.process(frames, gapsIn, gapsOut), kResultOk);
            ASSERT_EQ(buffersDriver.process(frames, buffersIn, buffersOut), kResultOk);
            for (int ch = 0; ch < 2; ++ch) {
                if (c.outputMissing[ch]) {
                    EXPECT_EQ(outGaps[ch], std::vector<float>(frames, 7.0f)) << "left alone";
                } else {
                    EXPECT_EQ(outGaps[ch], outBuffers[ch]) << "block " << block << ", channel " << ch;
                }
            }
        }
    }
}

TEST(ProductProcessing, HostEventsAreReadOnlyBelowTheListsCount)
{
    // Some hosts (Carla's own) assert on every read past the end of their event list.
    constexpr int32 frames = 64;
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({44100.0, frames, kOffline, 120.0}), kResultOk);
    const std::vector<std::vector<int32>> blocks = {{}, {0}, {0, 0, 5}, {frames - 1}, {3, 9, frames - 1}, {}};
    for (const std::vector<int32>& offsets : blocks) {
        for (const int32 offset : offsets)
            driver.inputEvents().addNoteOn(offset, 0, 60, 0.5f);
        ASSERT_EQ(driver.process(frames), kResultOk);
    }
    EXPECT_EQ(driver.inputEvents().readsPastTheEnd(), 0u);
}
