// VST3Plugin driven in-process through the harness: identity answers, the parameter-change
// walk, host time, activation, controller state loading, what happens without a core, and
// an allocation-free block. The channel-format maps and the class-identifier layout too.
#include "vst3/channelformats.h"
#include "vst3/classid.h"
#include "vst3/guipluginconnector.h"
#include "vst3/hosttags.h"
#include "vst3/vst3plugin.h"
#include "vst3/vstmidieventqueue.h"

#include "tools/vst3host/parameterchanges.h"
#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/processdriver.h"

#include "core/controlids.h"
#include "core/plugincore.h"

#define MORLIX_ALLOCATION_TRAP_IMPLEMENTATION
#include "support/allocation_trap.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Trevok;

namespace {

struct AdoptedPlugin
{
    AdoptedPlugin()
    {
        std::string error;
        instance = vst3host::PluginInstance::adopt(static_cast<IComponent*>(new VST3Plugin), error);
        EXPECT_TRUE(instance) << error;
        plugin = static_cast<VST3Plugin*>(instance->processor());
    }
    std::unique_ptr<vst3host::PluginInstance> instance;
    VST3Plugin* plugin = nullptr;
};

} // namespace

TEST(VST3PluginTest, AnswersItsOwnAndItsBasesClassNames)
{
    auto* plugin = new VST3Plugin;
    EXPECT_STREQ(plugin->isA(), "VST3Plugin");
    EXPECT_TRUE(plugin->isA("VST3Plugin"));
    EXPECT_FALSE(plugin->isA("EditController"));
    for (const char* base : {"VST3Plugin", "SingleComponentEffect", "EditControllerEx1", "EditController",
                             "ComponentBase", "FObject"})
        EXPECT_TRUE(plugin->isTypeOf(base, true)) << base;
    EXPECT_FALSE(plugin->isTypeOf("EditController", false));
    EXPECT_FALSE(plugin->isTypeOf("PluginCore", true));
    EXPECT_FALSE(plugin->isTypeOf(nullptr, true));
    EXPECT_EQ(plugin->receiveText("anything"), kResultOk);
    plugin->release();
}

TEST(VST3PluginTest, WithoutACoreItRefusesProcessingStateAndViews)
{
    auto* plugin = new VST3Plugin;
    ProcessData data;
    EXPECT_EQ(plugin->process(data), kResultFalse);
    MemoryStream stream;
    EXPECT_EQ(plugin->getState(&stream), kResultFalse);
    EXPECT_EQ(plugin->setState(&stream), kResultFalse);
    EXPECT_EQ(plugin->setComponentState(&stream), kResultFalse);
    ParamID tag = 77;
    EXPECT_EQ(plugin->getMidiControllerAssignment(0, 0, 7, tag), kResultFalse);
    EXPECT_EQ(tag, 77u);
    EXPECT_EQ(plugin->createView("editor"), nullptr);
    EXPECT_EQ(plugin->getTailSamples(), 0u);

    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    EXPECT_EQ(plugin->createView("Editor"), nullptr);
    EXPECT_EQ(plugin->createView(nullptr), nullptr);
    EXPECT_EQ(plugin->getParameterCount(), 235);
    // terminate frees everything; a second initialize builds it all again.
    EXPECT_EQ(plugin->terminate(), kResultOk);
    EXPECT_EQ(plugin->pluginCore(), nullptr);
    EXPECT_EQ(plugin->getParameterCount(), 0);
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    EXPECT_EQ(plugin->getParameterCount(), 235);
    plugin->terminate();
    plugin->release();
}

TEST(VST3PluginTest, WalkAppliesTheLastPointOfEveryTagInOrder)
{
    AdoptedPlugin adopted;
    VST3Plugin& plugin = *adopted.plugin;
    vst3host::ProcessDriver driver(*adopted.instance);
    ASSERT_EQ(driver.start({44100.0, 32, kOffline, 120.0}), kResultOk);

    // Controller 7 at 0.5, bypass off, then a core parameter.
    driver.inputChanges().add(1007, 0, 0.5);
    driver.inputChanges().add(BYPASS_ID, 0, 0.0);
    driver.inputChanges().add(m_dBass, 0, 0.1);
    driver.inputChanges().add(m_dBass, 5, 0.2);
    driver.inputChanges().add(m_dBass, 9, 1.0);
    ASSERT_EQ(driver.process(32), kResultOk);
    ASSERT_EQ(plugin.midiQueue()->controllerEvents().size(), 1u);
    const MidiEventRecord& record = plugin.midiQueue()->controllerEvents()[0];
    EXPECT_EQ(record.message, 0xB0u);
    EXPECT_EQ(record.data1, 7u);
    EXPECT_EQ(record.data2, 63u);
    EXPECT_FALSE(plugin.isBypassed());
    EXPECT_FLOAT_EQ(plugin.pluginCore()->parameterValueFloat(m_dBass), 1.0f);

    // Bypass on, and a core parameter still takes its value; the controller list is renewed.
    driver.inputChanges().add(BYPASS_ID, 0, 1.0);
    driver.inputChanges().add(m_dTreble, 0, 0.0);
    ASSERT_EQ(driver.process(32), kResultOk);
    EXPECT_TRUE(plugin.isBypassed());
    EXPECT_TRUE(plugin.midiQueue()->controllerEvents().empty());
    EXPECT_FLOAT_EQ(plugin.pluginCore()->parameterValueFloat(m_dTreble), 0.1f);
}

TEST(VST3PluginTest, MidiControllerChangesInTheFirstBlockAfterAStateLoadReachTheCore)
{
    // The settings the first block after a state load brings were queued before the load and
    // are not applied; MIDI-controller changes are events, not settings, and reach the core as
    // in any block. The product's core ignores MIDI, so only the queue the core reads from shows
    // them.
    for (const bool withSettings : {false, true}) {
        SCOPED_TRACE(withSettings ? "controllers among a value and the bypass" : "controllers alone");
        AdoptedPlugin adopted;
        VST3Plugin& plugin = *adopted.plugin;
        vst3host::ProcessDriver driver(*adopted.instance);
        ASSERT_EQ(driver.start({44100.0, 32, kOffline, 120.0}), kResultOk);
        ASSERT_EQ(driver.process(32), kResultOk);
        const std::vector<char> saved = adopted.instance->saveState();
        ASSERT_EQ(plugin.setParamNormalized(m_dTreble, 1.0), kResultOk);
        ASSERT_TRUE(adopted.instance->loadState(saved).ok());

        driver.inputChanges().add(1007, 0, 0.5);
        driver.inputChanges().add(MIDI_AFTERTOUCH_ID, 0, 1.0);
        driver.inputChanges().add(MIDI_PITCH_BEND_ID, 0, 0.5);
        if (withSettings) {
            driver.inputChanges().add(m_dBass, 0, 1.0);
            driver.inputChanges().add(BYPASS_ID, 0, 1.0);
        }
        ASSERT_EQ(driver.process(32), kResultOk);
        const auto events = plugin.midiQueue()->controllerEvents();
        ASSERT_EQ(events.size(), 3u);
        const uint32_t wanted[3][3] = {{0xB0, 7, 63}, {0xD0, 128, 127}, {0xE0, 0, 64}};
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].message, wanted[i][0]) << i;
            EXPECT_EQ(events[i].data1, wanted[i][1]) << i;
            EXPECT_EQ(events[i].data2, wanted[i][2]) << i;
        }
        EXPECT_FALSE(plugin.isBypassed());
        EXPECT_FLOAT_EQ(plugin.pluginCore()->parameterValueFloat(m_dBass), 0.5f);
    }
}

TEST(VST3PluginTest, HostTimeTakesTheLowThirtyTwoBitsOfTheProjectPosition)
{
    AdoptedPlugin adopted;
    VST3Plugin& plugin = *adopted.plugin;
    ProcessContext context{};
    context.projectTimeSamples = (int64(1) << 32) + 5;
    context.tempo = 133.0;
    context.timeSigNumerator = 7;
    context.timeSigDenominator = 8;
    ProcessData data;
    data.processContext = &context;
    HostTimeInfo time;
    plugin.fillHostTimeInfo(data, time);
    EXPECT_EQ(time.samplePosition, 5u);
    EXPECT_DOUBLE_EQ(time.seconds, 5.0 / plugin.pluginCore()->sampleRate);
    EXPECT_EQ(time.tempo, 133.0);
    EXPECT_EQ(time.timeSigNumerator, 7.0f);
    EXPECT_EQ(time.timeSigDenominator, 8u);

    data.processContext = nullptr;
    HostTimeInfo none;
    none.tempo = 99.0;
    plugin.fillHostTimeInfo(data, none);
    EXPECT_EQ(none.tempo, 99.0);
    EXPECT_FALSE(none.sampleAccurateAutomation);
}

TEST(VST3PluginTest, ProcessingSetUpAndActivationResetTheCoreAtTheHostRate)
{
    AdoptedPlugin adopted;
    VST3Plugin& plugin = *adopted.plugin;
    plugin.setActive(true);
    EXPECT_EQ(plugin.pluginCore()->sampleRate, 44100.0);  // the stored setup's default
    ProcessSetup setup{kRealtime, kSample32, 256, 96000.0};
    EXPECT_EQ(plugin.setupProcessing(setup), kResultOk);
    EXPECT_EQ(plugin.pluginCore()->sampleRate, 96000.0);
    plugin.setActive(false);
    plugin.setActive(true);
    EXPECT_EQ(plugin.pluginCore()->sampleRate, 96000.0);
}

TEST(VST3PluginTest, ControllerStateLoadsTheCoreAndTheControllerAsTheComponentStateDoes)
{
    AdoptedPlugin adopted;
    VST3Plugin& plugin = *adopted.plugin;
    PluginCore& core = *plugin.pluginCore();
    core.writeParameterValue(m_uVIEW, 4.0);
    MemoryStream saved;
    ASSERT_EQ(plugin.getState(&saved), kResultOk);

    core.writeParameterValue(m_dBass, 0.9);
    core.writeParameterValue(m_uVIEW, 7.0);
    plugin.setParamNormalized(m_dTreble, 1.0);
    saved.seek(0, IBStream::kIBSeekSet, nullptr);
    EXPECT_EQ(plugin.setComponentState(&saved), kResultOk);

    EXPECT_FLOAT_EQ(core.parameterValueFloat(m_dBass), 0.5f);
    EXPECT_FLOAT_EQ(core.parameterValueFloat(m_dTreble), 0.5f);
    EXPECT_EQ(core.parameterValue(m_uVIEW), 4.0);  // the page the state holds
    EXPECT_EQ(plugin.normalizedParamToPlain(m_uVIEW, plugin.getParamNormalized(m_uVIEW)), 4.0);
    EXPECT_NEAR(plugin.normalizedParamToPlain(m_dTreble, plugin.getParamNormalized(m_dTreble)), 0.5, 1e-6);

    EXPECT_EQ(plugin.applyPlainValue(m_dTreble, 1.0), kResultTrue);
    EXPECT_EQ(plugin.getParamNormalized(m_dTreble), 1.0);
    EXPECT_EQ(plugin.applyPlainValue(424242, 1.0), kResultFalse);
}

TEST(VST3PluginTest, ProcessingAllocatesNothing)
{
    AdoptedPlugin adopted;
    vst3host::ProcessDriver driver(*adopted.instance);
    ASSERT_EQ(driver.start({48000.0, 256, kRealtime, 120.0}), kResultOk);
    const auto blockWithChanges = [&driver](int block) {
        driver.inputChanges().add(1001, 0, 0.25);
        driver.inputChanges().add(m_dGain, 0, 0.1 * (block % 10));
        driver.inputEvents().addNoteOn(3, 0, 60, 0.5f);
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < 256; ++i)
                driver.inputChannel(0, c)[i] = 0.5f * static_cast<float>((i % 50) - 25) / 25.0f;
        }
    };
    // A program change among the block's changes is applied by the processor, which reports
    // every value in the host's output changes; neither allocates.
    const auto changeProgram = [&driver](int block) {
        if (block % 4 == 0)
            driver.inputChanges().add(PROGRAM_CHANGE_ID, 0, (block % 25) / 24.0);
    };
    for (int block = 0; block < 8; ++block) {  // warm-up: queues reach their size
        changeProgram(block);
        blockWithChanges(block);
        driver.process(256);
    }
    for (int block = 0; block < 16; ++block) {
        changeProgram(block);
        blockWithChanges(block);
        testsupport::AllocationTrap trap;
        ASSERT_EQ(driver.process(256), kResultOk);
        EXPECT_EQ(trap.allocations(), 0u) << "block " << block;
        EXPECT_EQ(driver.outputChanges().getParameterCount() > 0, block % 4 == 0) << "block " << block;
    }
}

TEST(VST3PluginTest, FewerHostChannelBuffersThanTheArrangementAreNeverOverrun)
{
    // The buses say stereo, but the host passes one channel buffer per direction: the core
    // must touch only what was passed (under the sanitizers an overrun would abort).
    AdoptedPlugin adopted;
    VST3Plugin& plugin = *adopted.plugin;
    ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
    ASSERT_EQ(plugin.setupProcessing(setup), kResultOk);
    plugin.setActive(true);

    std::vector<float> in(64, 0.25f), out(64, 0.0f);
    float* inChannels[] = {in.data()};
    float* outChannels[] = {out.data()};
    AudioBusBuffers inBus{};
    inBus.numChannels = 1;
    inBus.channelBuffers32 = inChannels;
    AudioBusBuffers outBus{};
    outBus.numChannels = 1;
    outBus.channelBuffers32 = outChannels;
    ProcessData data;
    data.numSamples = 64;
    data.numInputs = 1;
    data.inputs = &inBus;
    data.numOutputs = 1;
    data.outputs = &outBus;
    for (bool bypassed : {false, true}) {
        vst3host::ParameterChanges changes;
        changes.add(BYPASS_ID, 0, bypassed ? 1.0 : 0.0);
        data.inputParameterChanges = &changes;
        EXPECT_EQ(plugin.process(data), kResultOk);
        for (float sample : out)
            EXPECT_TRUE(std::isfinite(sample));
    }
    EXPECT_EQ(out, in);  // the bypassed block copied the one channel
}

namespace {

// A block applies "Tyrant" from the host's input changes; the bass value the processor reports
// for it in the block's output changes (none when it reports none).
std::optional<ParamValue> bassReportedForAProgram(vst3host::ProcessDriver& driver)
{
    driver.inputChanges().add(PROGRAM_CHANGE_ID, 0, 17.0 / 24.0);
    if (driver.process(64) != kResultOk)
        return std::nullopt;
    const vst3host::ParamValueQueue* report = driver.outputChanges().find(m_dBass);
    if (!report || report->points().empty())
        return std::nullopt;
    return report->points().back().value;
}

} // namespace

TEST(VST3PluginTest, AnEditorEditIsNeverTheProcessorsReportAndEndsTheWaitForIt)
{
    // The processor applies a program and reports its bass. Values the host hands back within
    // a few seconds change nothing (its copy may be overtaken), but an edit in the editor is the
    // user's: it applies even when it sets the reported value, and like any value it ends the
    // wait for the report, so the host handing the report back after it sets it like any value.
    for (const bool editFirst : {false, true}) {
        SCOPED_TRACE(editFirst ? "the editor's edit, then the report handed back"
                               : "automation on the processor, then the editor setting the reported value");
        AdoptedPlugin adopted;
        VST3Plugin& plugin = *adopted.plugin;
        vst3host::ProcessDriver driver(*adopted.instance);
        ASSERT_EQ(driver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
        const std::optional<ParamValue> report = bassReportedForAProgram(driver);
        ASSERT_TRUE(report);
        const ParamValue reported = *report;
        const ParamValue elsewhere = reported > 0.5 ? 0.25 : 0.75;
        const auto edit = [&plugin](ParamValue normalized) {
            plugin.editorConnector()->parameterChanged(m_dBass, plugin.normalizedParamToPlain(m_dBass, normalized),
                                                       normalized);
        };
        if (editFirst) {
            edit(elsewhere);
            driver.passOutputChangesToController();
        } else {
            driver.inputChanges().add(m_dBass, 0, elsewhere);
            ASSERT_EQ(driver.process(64), kResultOk);
            edit(reported);
        }
        EXPECT_DOUBLE_EQ(plugin.getParamNormalized(m_dBass), reported);
        EXPECT_FLOAT_EQ(plugin.pluginCore()->parameterValueFloat(m_dBass),
                        static_cast<float>(plugin.normalizedParamToPlain(m_dBass, reported)));
    }
}

namespace {

// A clock the test moves by hand, for both of the plug-in's threads.
std::atomic<int64_t> testClockMilliseconds{0};
OwnReportEchoes::Clock::time_point testClock()
{
    return OwnReportEchoes::Clock::time_point(std::chrono::milliseconds(testClockMilliseconds.load()));
}

} // namespace

TEST(VST3PluginTest, AReportHandedBackWithinItsLifetimeChangesNothingAndLaterAppliesLikeAnyValue)
{
    // The processor applies a program and reports its values; automation then moves the bass on
    // the processor alone; the host hands the report back `age` after the block.
    using std::chrono::milliseconds;
    const milliseconds lifetime = OwnReportEchoes::kEchoLifetime;
    for (const milliseconds age : {milliseconds(0), lifetime - milliseconds(100), lifetime + milliseconds(100)}) {
        SCOPED_TRACE("handed back after " + std::to_string(age.count()) + " ms");
        AdoptedPlugin adopted;
        VST3Plugin& plugin = *adopted.plugin;
        plugin.setReportClock(&testClock);
        testClockMilliseconds = 1000;
        vst3host::ProcessDriver driver(*adopted.instance);
        ASSERT_EQ(driver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
        const std::optional<ParamValue> report = bassReportedForAProgram(driver);
        ASSERT_TRUE(report);
        const ParamValue reported = *report;
        const ParamValue automated = reported > 0.5 ? 0.25 : 0.75;
        driver.inputChanges().add(m_dBass, 0, automated);
        ASSERT_EQ(driver.process(64), kResultOk);

        testClockMilliseconds += age.count();
        ASSERT_EQ(plugin.setParamNormalized(m_dBass, reported), kResultOk);
        const ParamValue expected = age < lifetime ? automated : reported;
        EXPECT_FLOAT_EQ(plugin.pluginCore()->parameterValueFloat(m_dBass),
                        static_cast<float>(plugin.normalizedParamToPlain(m_dBass, expected)));
    }
}
