// Activation, start-up and the first buffers of the product, through the bundle: a host's
// lifecycle rounds (set-up, activation, terminate, initialize) return and leave a fresh
// instance, a reactivated instance sounds exactly as a fresh one, settings loaded before
// playback are heard from the first sample whatever the host's block size, and the host's
// threads keep their floating-point mode.
#include "productbundle.h"

#include "core/floatingpointmode.h"
#include "tests/support/stallwatch.h"
#include "tools/vst3host/processdriver.h"
#include "tools/vst3host/runloop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr double kRate = 48000.0;

struct Setting
{
    ParamID id;
    double plain;
};

// What a host sets up before playback: a factory program, then single parameters.
struct Configuration
{
    std::string name;
    std::optional<std::string> program;
    std::vector<Setting> settings;
};

struct Stereo
{
    std::vector<float> left, right;
};

// Plucked low strings with noisy attacks: excites every filter, stage and convolver.
Stereo guitarLike(int frames, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> burst(-1.0f, 1.0f);
    Stereo out{std::vector<float>(static_cast<std::size_t>(frames)), std::vector<float>(static_cast<std::size_t>(frames))};
    for (int i = 0; i < frames; ++i) {
        const double t = i / kRate;
        const double decay = std::exp(-4.0 * std::fmod(t, 0.25));
        const double tone = std::sin(2.0 * M_PI * 82.41 * t) + 0.5 * std::sin(2.0 * M_PI * 164.8 * t);
        const float attack = std::fmod(t, 0.25) < 0.01 ? 0.3f * burst(random) : 0.0f;
        out.left[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * decay * tone) + attack;
        out.right[static_cast<std::size_t>(i)] = static_cast<float>(0.45 * decay * tone) - attack;
    }
    return out;
}

void configure(vst3host::PluginInstance& plugin, const Configuration& configuration)
{
    if (configuration.program) {
        ASSERT_EQ(plugin.selectProgram(*configuration.program), kResultTrue) << *configuration.program;
    }
    for (const Setting& setting : configuration.settings)
        ASSERT_EQ(plugin.setParameterPlain(setting.id, setting.plain), kResultTrue) << setting.id;
}

// Processes `input` in blocks of `blockSize` frames (the last one shorter) and returns the output.
Stereo process(vst3host::ProcessDriver& driver, const Stereo& input, int blockSize)
{
    Stereo output{std::vector<float>(input.left.size()), std::vector<float>(input.right.size())};
    const int length = static_cast<int>(input.left.size());
    for (int start = 0; start < length; start += blockSize) {
        const int frames = std::min(blockSize, length - start);
        float* inputs[2] = {const_cast<float*>(input.left.data()) + start, const_cast<float*>(input.right.data()) + start};
        float* outputs[2] = {output.left.data() + start, output.right.data() + start};
        EXPECT_EQ(driver.process(frames, inputs, outputs), kResultOk);
    }
    return output;
}

float maxDifference(const Stereo& a, const Stereo& b)
{
    float difference = 0.0f;
    for (std::size_t i = 0; i < a.left.size(); ++i) {
        difference = std::max(difference, std::fabs(a.left[i] - b.left[i]));
        difference = std::max(difference, std::fabs(a.right[i] - b.right[i]));
    }
    return difference;
}

// Blocks (of `blockSize` frames) in which the two signals differ at all.
int differingBlocks(const Stereo& a, const Stereo& b, int blockSize)
{
    int count = 0;
    for (std::size_t start = 0; start < a.left.size(); start += static_cast<std::size_t>(blockSize)) {
        const std::size_t end = std::min(a.left.size(), start + static_cast<std::size_t>(blockSize));
        bool differs = false;
        for (std::size_t i = start; i < end && !differs; ++i)
            differs = a.left[i] != b.left[i] || a.right[i] != b.right[i];
        count += differs ? 1 : 0;
    }
    return count;
}

float peak(const Stereo& signal)
{
    float level = 0.0f;
    for (std::size_t i = 0; i < signal.left.size(); ++i)
        level = std::max({level, std::fabs(signal.left[i]), std::fabs(signal.right[i])});
    return level;
}

bool allFinite(const Stereo& signal)
{
    const auto finite = [](float sample) { return std::isfinite(sample); };
    return std::all_of(signal.left.begin(), signal.left.end(), finite) &&
           std::all_of(signal.right.begin(), signal.right.end(), finite);
}

void expectIdentical(const Stereo& actual, const Stereo& expected, int blockSize)
{
    ASSERT_EQ(actual.left.size(), expected.left.size());
    EXPECT_EQ(maxDifference(actual, expected), 0.0f)
        << differingBlocks(actual, expected, blockSize) << " of "
        << (actual.left.size() + static_cast<std::size_t>(blockSize) - 1) / static_cast<std::size_t>(blockSize)
        << " blocks differ";
    EXPECT_TRUE(actual.left == expected.left && actual.right == expected.right);
}

// Every tube stage conducting, power amplifier and cabinet in, the impulse-response stage on
// in `mode`, the stage orders given by `order` (0 both vintage ... 3 both modern).
Configuration everyStageOn(int32 mode, int32 order, int32 preFilterFirst)
{
    Configuration c{"mode " + std::to_string(mode) + ", order " + std::to_string(order) + ", pre-filter first " +
                        std::to_string(preFilterFirst),
                    std::nullopt,
                    {{5, double(order)}, {105, 1}, {104, double(mode)}, {48, 1}, {34, 0}, {29, 1}, {99, 1},
                     {101, double(3 + mode)}, {103, double(10 + mode)}, {4, 0.8}, {54, 0.6}, {19, 0.4}}};
    for (ParamID conduction : {10u, 20u, 40u, 60u, 70u, 80u})
        c.settings.push_back({conduction, 1});
    for (ParamID preFilter : {18u, 28u, 68u, 78u})
        c.settings.push_back({preFilter, double(preFilterFirst)});
    return c;
}

std::vector<Configuration> reactivationCases()
{
    std::vector<Configuration> cases;
    cases.push_back({"Tyrant", std::string("Tyrant"), {}});
    cases.push_back({"Mystical Donkey", std::string("Mystical Donkey"), {}});
    for (int32 mode = 0; mode < 5; ++mode)
        cases.push_back(everyStageOn(mode, mode % 4, mode % 2));
    return cases;
}

} // namespace

// A validating host's lifecycle round, three times over one instance: setupProcessing,
// setActive(true), setActive(false), terminate, initialize with the same context. Every call
// returns (each within a generous limit, or the program ends naming the call, as a host
// would hang there), and the instance initialized again renders as a fresh one. The cases
// vary what initialize starts and terminate must end: nothing, a timer on the host's run
// loop, and the plug-in's own thread, waiting to tell Ardour 7 of a new latency when the
// round's terminate comes.
TEST(ProductActivation, LifecycleRoundsReturnEveryCallAndLeaveAFreshInstance)
{
    struct Case
    {
        const char* host;
        vst3host::HostHabits habits;
        bool offersRunLoop;
        bool programWithNewLatencyFirst;
    };
    const std::vector<Case> cases = {
        {"a plain host", {}, false, false},
        {"a host offering its run loop", {}, true, false},
        {"Ardour 7, a new latency pending", producttest::ardourSevenHabits(), false, true},
    };
    const int block = 256;
    const Stereo input = guitarLike(12000, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        vst3host::RunLoop loop;  // never turned: a host busy with the round
        vst3host::HostHabits habits = c.habits;
        if (c.offersRunLoop)
            habits.runLoop = &loop;
        auto plugin = producttest::newInstance(habits);
        ASSERT_TRUE(plugin);
        ProcessSetup setup{kRealtime, kSample32, 1024, 44100.0};
        testsupport::StallWatch watch(std::chrono::seconds(120));
        for (int round = 1; round <= 3; ++round) {
            const std::string in = std::string(c.host) + ", round " + std::to_string(round) + ": ";
            if (c.programWithNewLatencyFirst) {
                // To the controller alone: nothing stays queued for a block after the round.
                watch.step(in + "program change");
                ASSERT_EQ(plugin->selectProgram("Tyrant", vst3host::ValueRoute::controllerOnly), kResultTrue);
            }
            watch.step(in + "setupProcessing");
            ASSERT_EQ(plugin->processor()->setupProcessing(setup), kResultOk) << round;
            watch.step(in + "setActive(true)");
            ASSERT_EQ(plugin->component()->setActive(true), kResultOk) << round;
            watch.step(in + "setActive(false)");
            ASSERT_EQ(plugin->component()->setActive(false), kResultOk) << round;
            watch.step(in + "terminate");
            ASSERT_EQ(plugin->component()->terminate(), kResultOk) << round;
            watch.step(in + "initialize");
            ASSERT_EQ(plugin->component()->initialize(&plugin->context()), kResultOk) << round;
        }
        watch.step(std::string(c.host) + ": rendering");
        vst3host::ProcessDriver cycledDriver(*plugin);
        ASSERT_EQ(cycledDriver.start({kRate, block, kRealtime, 120.0}), kResultOk);
        const Stereo afterRounds = process(cycledDriver, input, block);

        auto fresh = producttest::newInstance(habits);
        ASSERT_TRUE(fresh);
        vst3host::ProcessDriver freshDriver(*fresh);
        ASSERT_EQ(freshDriver.start({kRate, block, kRealtime, 120.0}), kResultOk);
        const Stereo firstRender = process(freshDriver, input, block);
        ASSERT_TRUE(allFinite(firstRender));
        expectIdentical(afterRounds, firstRender, block);
    }
}

// Hosts reset a plug-in by deactivating and reactivating it (transport jumps, before a
// render). Whatever the instance played before, it must then play exactly as a new one with
// the same settings: no filter, delay line, tube stage or convolver may remember the past.
TEST(ProductActivation, ReactivatedInstanceRendersExactlyAsAFreshOne)
{
    const int block = 256;
    const Stereo history = guitarLike(36000, 1);
    const Stereo probe = guitarLike(48000, 2);
    for (const Configuration& configuration : reactivationCases()) {
        SCOPED_TRACE(configuration.name);
        auto used = producttest::newInstance();
        auto fresh = producttest::newInstance();
        ASSERT_TRUE(used && fresh);
        configure(*used, configuration);
        configure(*fresh, configuration);

        vst3host::ProcessDriver usedDriver(*used);
        ASSERT_EQ(usedDriver.start({kRate, block, kRealtime, 120.0}), kResultOk);
        process(usedDriver, history, block);
        used->processor()->setProcessing(false);
        ASSERT_EQ(used->component()->setActive(false), kResultOk);
        ASSERT_EQ(used->component()->setActive(true), kResultOk);
        used->processor()->setProcessing(true);
        const Stereo afterReactivation = process(usedDriver, probe, block);

        vst3host::ProcessDriver freshDriver(*fresh);
        ASSERT_EQ(freshDriver.start({kRate, block, kRealtime, 120.0}), kResultOk);
        const Stereo firstRender = process(freshDriver, probe, block);

        ASSERT_TRUE(allFinite(firstRender));
        expectIdentical(afterReactivation, firstRender, block);
    }
}

// A signal far beyond full scale leaves values of its size ringing in the chain's recursions
// (the 5 Hz bias trackers, the convolvers' tails) long after it stopped; a reactivation must
// bring such an instance back to a fresh one's sound.
TEST(ProductActivation, ReactivationClearsAPoisonedChain)
{
    const int block = 128;
    const Configuration configuration = everyStageOn(3, 0, 1);
    auto used = producttest::newInstance();
    auto fresh = producttest::newInstance();
    ASSERT_TRUE(used && fresh);
    configure(*used, configuration);
    configure(*fresh, configuration);

    Stereo overload = guitarLike(4096, 3);
    for (float& sample : overload.left)
        sample *= 3e38f;
    for (float& sample : overload.right)
        sample *= 3e38f;
    vst3host::ProcessDriver usedDriver(*used);
    ASSERT_EQ(usedDriver.start({kRate, block, kRealtime, 120.0}), kResultOk);
    process(usedDriver, overload, block);
    const Stereo probe = guitarLike(24000, 4);
    const Stereo stillRinging = process(usedDriver, probe, block);
    EXPECT_TRUE(!allFinite(stillRinging) || peak(stillRinging) > 1e6f) << peak(stillRinging);

    ASSERT_EQ(used->component()->setActive(false), kResultOk);
    ASSERT_EQ(used->component()->setActive(true), kResultOk);
    const Stereo afterReactivation = process(usedDriver, probe, block);

    vst3host::ProcessDriver freshDriver(*fresh);
    ASSERT_EQ(freshDriver.start({kRate, block, kRealtime, 120.0}), kResultOk);
    expectIdentical(afterReactivation, process(freshDriver, probe, block), block);
}

// Settings made before playback are heard from the first sample, so a bounce does not depend
// on the host's block size: tiny real-time buffers and one huge offline buffer give the same
// file, whether the settings came as a program, a stored state or changes in the first block.
TEST(ProductActivation, SettingsLoadedBeforePlaybackSoundTheSameAtEveryBlockSize)
{
    std::vector<char> tyrantState;
    {
        auto source = producttest::newInstance();
        ASSERT_TRUE(source);
        ASSERT_EQ(source->selectProgram("Tyrant"), kResultTrue);
        tyrantState = source->saveState();
    }
    enum class Loading { program, state, firstBlockChanges };
    const Stereo input = guitarLike(48000, 5);

    auto renderAt = [&](Loading loading, int blockSize) {
        auto plugin = producttest::newInstance();
        EXPECT_TRUE(plugin);
        if (loading == Loading::program) {
            EXPECT_EQ(plugin->selectProgram("Tyrant"), kResultTrue);
        }
        if (loading == Loading::state) {
            EXPECT_TRUE(plugin->loadState(tyrantState).ok());
        }
        vst3host::ProcessDriver driver(*plugin);
        EXPECT_EQ(driver.start({kRate, blockSize, kOffline, 120.0}), kResultOk);
        if (loading == Loading::firstBlockChanges) {
            // Only the processor hears these: points at offset 0 of the first block.
            const auto& settings = everyStageOn(1, 3, 0).settings;
            for (const Setting& setting : settings)
                driver.inputChanges().add(setting.id, 0, plugin->plainToNormalized(setting.id, setting.plain));
        }
        return process(driver, input, blockSize);
    };

    for (Loading loading : {Loading::program, Loading::state, Loading::firstBlockChanges}) {
        SCOPED_TRACE(static_cast<int>(loading));
        const Stereo small = renderAt(loading, 32);
        const Stereo large = renderAt(loading, 8192);
        ASSERT_TRUE(allFinite(small));
        expectIdentical(large, small, 32);
    }
}

// The control word of the host's threads: flush-to-zero and denormals-are-zero are the host's
// choice. Loading, initialising, activating, processing, terminating and unloading the
// plug-in leave it as it was; processing flushes denormals only while a block runs.
TEST(ProductActivation, HostThreadsKeepTheirFloatingPointMode)
{
    // The sticky exception flags (bits 0 to 5 of x86-64's MXCSR) record what arithmetic
    // happened; the mode is the rest.
    const auto mode = [] {
        char text[16];
        std::snprintf(text, sizeof text, "0x%04x", floatingpoint::controlWord() & ~floatingpoint::exceptionFlagBits);
        return std::string(text);
    };
    const unsigned hostWord = floatingpoint::controlWord();
    floatingpoint::setControlWord(floatingpoint::defaultControlWord);  // no flushing
    const std::string hostMode = mode();
    {
        std::string error;
        auto module = vst3host::Module::load(PRODUCT_BUNDLE_DIR, error);
        ASSERT_TRUE(module) << error;
        EXPECT_EQ(mode(), hostMode) << "after loading";
        {
            auto plugin = vst3host::PluginInstance::create(*module, error);
            ASSERT_TRUE(plugin) << error;
            EXPECT_EQ(mode(), hostMode) << "after initialize";
            vst3host::ProcessDriver driver(*plugin);
            ASSERT_EQ(driver.start({kRate, 512, kRealtime, 120.0}), kResultOk);
            EXPECT_EQ(mode(), hostMode) << "after activation";
            for (int i = 0; i < 8; ++i)
                driver.process(512);
            EXPECT_EQ(mode(), hostMode) << "after processing";
            driver.stop();
        }
        EXPECT_EQ(mode(), hostMode) << "after terminate";
    }
    EXPECT_EQ(mode(), hostMode) << "after unloading";
    floatingpoint::setControlWord(hostWord);
}
