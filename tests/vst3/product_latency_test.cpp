// The product's latency through the bundle: what it reports against the delay an impulse
// shows in each impulse-response mode, and how the host hears of a change (restartComponent
// from the controller side, never from inside process).
#include "productbundle.h"

#include "tools/vst3host/processdriver.h"

#include <cmath>
#include <string>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kVolume = 0;
constexpr ParamID kToneMode = 104;      // "ZLCrude", "Norm", "ZLNorm", "Full", "ZLFull"
constexpr ParamID kImpulseStage = 105;  // the impulse-response stage: Off, On
constexpr int kModeCount = 5;
constexpr int kZeroLatencyNormal = 2;
const char* const kModeNames[kModeCount] = {"ZLCrude", "Norm", "ZLNorm", "Full", "ZLFull"};

ParamValue modeValue(int mode)
{
    return mode / static_cast<double>(kModeCount - 1);
}

// The left output's response to an impulse, once the settings have reached the audio code.
std::vector<float> impulseResponse(vst3host::PluginInstance& plugin)
{
    constexpr int32 block = 64;
    vst3host::ProcessDriver driver(plugin);
    EXPECT_EQ(driver.start({48000.0, block, kOffline, 120.0}), kResultOk);
    for (int silent = 0; silent < 8; ++silent)
        driver.process(block);
    std::vector<float> response;
    for (int index = 0; index < 48; ++index) {
        for (int c = 0; c < 2; ++c) {
            std::fill(driver.inputChannel(0, c), driver.inputChannel(0, c) + block, 0.0f);
            if (index == 0)
                driver.inputChannel(0, c)[0] = 0.5f;
        }
        driver.process(block);
        response.insert(response.end(), driver.outputChannel(0, 0), driver.outputChannel(0, 0) + block);
    }
    return response;
}

// The first sample that reaches a tenth of the response's peak.
int onsetOf(const std::vector<float>& response)
{
    float peak = 0.0f;
    for (float sample : response)
        peak = std::max(peak, std::fabs(sample));
    for (std::size_t i = 0; i < response.size(); ++i) {
        if (std::fabs(response[i]) >= 0.1f * peak)
            return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<vst3host::PluginInstance> instanceWithStage(bool on, int mode)
{
    auto plugin = producttest::newInstance();
    EXPECT_EQ(plugin->setParameter(kImpulseStage, on ? 1.0 : 0.0), kResultTrue);
    EXPECT_EQ(plugin->setParameter(kToneMode, modeValue(mode)), kResultTrue);
    return plugin;
}

} // namespace

TEST(ProductLatency, ReportedLatencyIsTheDelayAnImpulseShowsInEveryMode)
{
    // The delay a mode adds: its impulse onset against the zero-latency arrangement whose
    // response is the stored one without any delay.
    const int reference = onsetOf(impulseResponse(*instanceWithStage(true, kZeroLatencyNormal)));
    ASSERT_GE(reference, 0);
    for (int mode = 0; mode < kModeCount; ++mode) {
        SCOPED_TRACE(kModeNames[mode]);
        auto plugin = instanceWithStage(true, mode);
        const int delay = onsetOf(impulseResponse(*plugin)) - reference;
        EXPECT_EQ(static_cast<int>(plugin->processor()->getLatencySamples()), delay);
    }
    // With the stage off no mode delays anything.
    for (int mode = 0; mode < kModeCount; ++mode) {
        SCOPED_TRACE(kModeNames[mode]);
        EXPECT_EQ(instanceWithStage(false, mode)->processor()->getLatencySamples(), 0u);
    }
}

TEST(ProductLatency, TheHostIsToldWhenAChangeAltersTheLatency)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    ASSERT_EQ(plugin->processor()->getLatencySamples(), 0u);  // stage off, mode "Norm"
    const struct
    {
        const char* what;
        ParamID id;
        ParamValue value;
        uint32 latency;
        bool told;
    } steps[] = {
        {"stage on in Norm", kImpulseStage, 1.0, 128, true},
        {"ZLNorm", kToneMode, modeValue(2), 0, true},
        {"ZLCrude", kToneMode, modeValue(0), 0, false},
        {"Full", kToneMode, modeValue(3), 128, true},
        {"Norm", kToneMode, modeValue(1), 128, false},
        {"a volume change", kVolume, 0.7, 128, false},
        {"stage off", kImpulseStage, 0.0, 0, true},
        {"ZLFull with the stage off", kToneMode, modeValue(4), 0, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        plugin->handler().clear();
        ASSERT_EQ(plugin->controller()->setParamNormalized(step.id, step.value), kResultTrue);
        const std::vector<int32> restarts = plugin->handler().restartRequests();
        if (step.told) {
            ASSERT_EQ(restarts.size(), 1u);
            EXPECT_EQ(restarts[0], kLatencyChanged);
        } else {
            EXPECT_TRUE(restarts.empty());
        }
        EXPECT_EQ(plugin->processor()->getLatencySamples(), step.latency);
    }

}

TEST(ProductLatency, ProgramsAndStatesTellArdourTheirLatencyAfterTheLoadingCall)
{
    auto plugin = producttest::newInstance(producttest::ardourSevenHabits());
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
    ASSERT_EQ(plugin->processor()->getLatencySamples(), 0u);

    // A program that turns the stage on in "Norm": nothing inside the call, one restart for
    // both once the host hands the reported values to the controller.
    plugin->handler().clear();
    ASSERT_EQ(plugin->selectProgram("Tyrant"), kResultOk);
    EXPECT_TRUE(plugin->handler().restartRequests().empty());
    ASSERT_EQ(driver.process(64), kResultOk);
    driver.passOutputChangesToController();
    ASSERT_EQ(plugin->handler().restartRequests().size(), 1u);
    EXPECT_EQ(plugin->handler().restartRequests()[0], kParamValuesChanged | kLatencyChanged);
    EXPECT_EQ(plugin->processor()->getLatencySamples(), 128u);

    // A state that turns it off again (and, like a program, brings other values).
    auto fresh = producttest::newInstance();
    ASSERT_TRUE(fresh);
    plugin->handler().clear();
    ASSERT_TRUE(plugin->loadState(fresh->saveState()).ok());
    EXPECT_TRUE(plugin->handler().restartRequests().empty());
    ASSERT_EQ(driver.process(64), kResultOk);
    driver.passOutputChangesToController();
    ASSERT_EQ(plugin->handler().restartRequests().size(), 1u);
    EXPECT_EQ(plugin->handler().restartRequests()[0], kParamValuesChanged | kLatencyChanged);
    EXPECT_EQ(plugin->processor()->getLatencySamples(), 0u);

    // A host that reads the latency itself after loading has nothing left to hear of it.
    plugin->handler().clear();
    ASSERT_EQ(plugin->selectProgram("Tyrant"), kResultOk);
    ASSERT_TRUE(plugin->loadState(plugin->saveState()).ok());
    EXPECT_EQ(plugin->processor()->getLatencySamples(), 128u);
    ASSERT_EQ(driver.process(64), kResultOk);
    ASSERT_EQ(plugin->controller()->setParamNormalized(kVolume, 0.5), kResultTrue);
    ASSERT_EQ(plugin->handler().restartRequests().size(), 1u);
    EXPECT_EQ(plugin->handler().restartRequests()[0], kParamValuesChanged);
}

TEST(ProductLatency, AnAutomatedModeChangeIsToldFromTheControllerSideOnly)
{
    auto plugin = instanceWithStage(true, 1);  // "Norm": 128 samples
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
    ASSERT_EQ(plugin->processor()->getLatencySamples(), 128u);
    plugin->handler().clear();

    // The automation reaches the processor on the audio thread, which must not call the host.
    driver.inputChanges().add(kToneMode, 0, modeValue(kZeroLatencyNormal));
    std::thread audio([&driver] {
        for (int block = 0; block < 8; ++block)
            driver.process(64);
    });
    audio.join();
    EXPECT_TRUE(plugin->handler().restartRequests().empty());

    // The host passes the automated value on to the controller (UI thread), as VST3 hosts
    // do; the controller compares the latency with what the host knows and tells it.
    ASSERT_EQ(plugin->controller()->setParamNormalized(kToneMode, modeValue(kZeroLatencyNormal)), kResultTrue);
    ASSERT_EQ(plugin->handler().restartRequests().size(), 1u);
    EXPECT_EQ(plugin->handler().restartRequests()[0], kLatencyChanged);
    EXPECT_EQ(plugin->processor()->getLatencySamples(), 0u);

    // A host that does not pass it on hears of it with the next value it sets.
    plugin->handler().clear();
    driver.inputChanges().add(kToneMode, 0, modeValue(3));  // "Full"
    std::thread again([&driver] { driver.process(64); });
    again.join();
    EXPECT_TRUE(plugin->handler().restartRequests().empty());
    ASSERT_EQ(plugin->controller()->setParamNormalized(kVolume, 0.5), kResultTrue);
    ASSERT_EQ(plugin->handler().restartRequests().size(), 1u);
    EXPECT_EQ(plugin->handler().restartRequests()[0], kLatencyChanged);
    EXPECT_EQ(plugin->processor()->getLatencySamples(), 128u);
}

TEST(ProductLatency, BypassedOutputKeepsTheReportedLatency)
{
    // A host compensating the reported latency shifts the output back by it, so the bypassed
    // signal must come out just as late as the processed one, continuing across the switch.
    // Blocks shorter and longer than the delay's ring.
    constexpr ParamID kBypass = 0x20000;
    for (const int32 block : {96, 1000}) {
        for (int mode : {1, kZeroLatencyNormal, 3}) {
            SCOPED_TRACE(std::string(kModeNames[mode]) + ", blocks of " + std::to_string(block));
            auto plugin = instanceWithStage(true, mode);
            ASSERT_TRUE(plugin);
            vst3host::ProcessDriver driver(*plugin);
            ASSERT_EQ(driver.start({48000.0, block, kOffline, 120.0}), kResultOk);
            const int latency = static_cast<int>(plugin->processor()->getLatencySamples());

            auto input = [](int c, int frame) { return 0.25f * static_cast<float>(std::sin(0.01 * frame * (c + 1))); };
            std::vector<float> out[2];
            constexpr int processedBlocks = 5, bypassedBlocks = 4;
            for (int index = 0; index < processedBlocks + bypassedBlocks; ++index) {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < block; ++i)
                        driver.inputChannel(0, c)[i] = input(c, index * block + i);
                if (index == processedBlocks)
                    driver.inputChanges().add(kBypass, 0, 1.0);
                ASSERT_EQ(driver.process(block), kResultOk);
                for (int c = 0; c < 2; ++c)
                    out[c].insert(out[c].end(), driver.outputChannel(0, c), driver.outputChannel(0, c) + block);
            }
            for (int c = 0; c < 2; ++c)
                for (int frame = processedBlocks * block; frame < (processedBlocks + bypassedBlocks) * block; ++frame)
                    ASSERT_EQ(out[c][static_cast<std::size_t>(frame)], input(c, frame - latency))
                        << "channel " << c << " frame " << frame;
        }
    }
}
