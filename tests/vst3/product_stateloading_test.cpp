// How hosts restore a state, through the built bundle. The SDK's convention: setState, then
// setComponentState with the stream from its start (Ardour, JUCE-based hosts). Hosts that take
// this single-component effect for one object: Carla's own host (setState, then the controller's
// own setState with the same stream, then every value read), Qtractor 1.6 (setComponentState
// handed the stream where setState stopped; on every restartComponent the state saved and
// restored again the same way, every value read and each that differs from its own copy sent to
// the processor) and Qtractor's newest code (setComponentState only when setState fails).
// Whatever the calls, the controller answers what was loaded, the host's copy holds it, and the
// sound is that of a load through both calls.
#include "productbundle.h"
#include "productvalues.h"

#include "tools/vst3host/processdriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using producttest::controllerValues;
using producttest::differingTitles;
using producttest::hostCopyValues;

namespace {

constexpr ParamID kVolume = 0;
constexpr ParamID kBass = 1;
constexpr ParamID kGain = 4;
constexpr ParamID kPageSelector = 39;
constexpr ParamID kToneL = 101;
constexpr ParamID kToneR = 103;
constexpr ParamID kTonalMods = 105;
constexpr int32 kTyrant = 17;
constexpr int kBlock = 64;

using Call = vst3host::StateLoading::ControllerCall;

struct HostCase
{
    const char* name;
    vst3host::HostHabits habits;
};

vst3host::HostHabits sdkConvention()
{
    vst3host::HostHabits habits;
    habits.restart.readsValues = true;
    return habits;
}

vst3host::HostHabits carla(bool rewinds)
{
    vst3host::HostHabits habits;
    habits.stateLoading = {Call::controllersOwnSetState, rewinds, true};
    return habits;
}

vst3host::HostHabits qtractor(Call controllerCall)
{
    vst3host::HostHabits habits;
    habits.stateLoading = {controllerCall, false, false};
    habits.reloadsStateOnRestart = true;
    return habits;
}

const HostCase kHosts[] = {
    {"Carla, the stream rewound for the controller", carla(true)},
    {"Carla, the stream handed on as it is", carla(false)},
    {"Qtractor 1.6", qtractor(Call::setComponentState)},
    {"Qtractor's newest", qtractor(Call::setComponentStateIfRefused)},
};

constexpr ParamValue kOptionsPage = 10.0;

// A user's sound: knobs, both tone stacks (list parameters) and the impulse-response stage,
// whose switch changes the latency; saved while the editor showed its options page.
std::vector<char> userSound(bool tonalMods)
{
    auto source = producttest::newInstance();
    EXPECT_EQ(source->setParameterPlain(kPageSelector, kOptionsPage), kResultTrue);
    EXPECT_EQ(source->setParameterPlain(kGain, 0.31), kResultTrue);
    EXPECT_EQ(source->setParameterPlain(kBass, 0.8), kResultTrue);
    EXPECT_EQ(source->setParameterPlain(kVolume, 0.6), kResultTrue);
    EXPECT_EQ(source->setParameterPlain(kToneL, 9), kResultTrue);
    EXPECT_EQ(source->setParameterPlain(kToneR, 24), kResultTrue);
    EXPECT_EQ(source->setParameterPlain(kTonalMods, tonalMods ? 1 : 0), kResultTrue);
    return source->saveState();
}

std::vector<float> renderBlocks(vst3host::ProcessDriver& driver, int count, int first)
{
    std::vector<float> out;
    for (int block = first; block < first + count; ++block) {
        for (int c = 0; c < driver.inputChannelCount(0); ++c) {
            for (int i = 0; i < kBlock; ++i)
                driver.inputChannel(0, c)[i] = 0.4f * static_cast<float>(std::sin(0.021 * (block * kBlock + i) + c));
        }
        EXPECT_EQ(driver.process(kBlock), kResultOk);
        for (int c = 0; c < driver.outputChannelCount(0); ++c)
            out.insert(out.end(), driver.outputChannel(0, c), driver.outputChannel(0, c) + kBlock);
    }
    return out;
}

struct Outcome
{
    std::vector<double> controllerRightAfter;  // read as the load returns
    std::vector<double> controller;            // after the blocks that followed
    std::vector<double> hostCopy;
    std::vector<float> audio;
    uint32 latencySamples = 0;
};

// A host with `habits` loads `state` into a fresh instance or into one holding other values
// (a program and a knob), with audio running, then plays on.
Outcome loadAndPlay(const vst3host::HostHabits& habits, const std::vector<char>& state, bool holdingOtherValues)
{
    Outcome outcome;
    auto plugin = producttest::newInstance(habits);
    if (!plugin)
        return outcome;
    vst3host::ProcessDriver driver(*plugin);
    EXPECT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
    if (holdingOtherValues) {
        EXPECT_EQ(plugin->selectProgram(kTyrant), kResultTrue);
        EXPECT_EQ(plugin->setParameterPlain(kGain, 0.9), kResultTrue);
    }
    renderBlocks(driver, 4, 0);

    EXPECT_EQ(plugin->loadState(state).component, kResultOk);
    outcome.controllerRightAfter = controllerValues(*plugin);
    outcome.audio = renderBlocks(driver, 40, 4);
    outcome.controller = controllerValues(*plugin);
    outcome.hostCopy = hostCopyValues(*plugin);
    outcome.latencySamples = plugin->processor()->getLatencySamples();
    EXPECT_EQ(plugin->handler().nestedRestarts(), 0u) << "nothing recurses";
    EXPECT_EQ(plugin->handler().restartsOffTheUiThread(), 0u);
    return outcome;
}

double largestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return INFINITY;
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(static_cast<double>(a[i]) - b[i]));
    return largest;
}

} // namespace

TEST(ProductStateLoading, HostsTakingTheEffectForOneObjectEndAsALoadThroughBothCalls)
{
    auto names = producttest::newInstance();
    ASSERT_TRUE(names);
    for (const bool tonalMods : {true, false}) {
        const std::vector<char> state = userSound(tonalMods);
        for (const bool holdingOtherValues : {false, true}) {
            const Outcome reference = loadAndPlay(sdkConvention(), state, holdingOtherValues);
            ASSERT_FALSE(reference.audio.empty());
            ASSERT_EQ(reference.hostCopy, reference.controller);
            for (const HostCase& host : kHosts) {
                SCOPED_TRACE(std::string(host.name) + (tonalMods ? ", Tonal Mods on" : ", Tonal Mods off") +
                             (holdingOtherValues ? ", into an instance holding other values" : ", into a fresh instance"));
                const Outcome outcome = loadAndPlay(host.habits, state, holdingOtherValues);
                const std::vector<std::string> none;
                EXPECT_EQ(differingTitles(*names, outcome.controllerRightAfter, reference.controllerRightAfter), none);
                EXPECT_EQ(differingTitles(*names, outcome.controller, reference.controller), none);
                EXPECT_EQ(differingTitles(*names, outcome.hostCopy, reference.controller), none) << "the host's copy";
                EXPECT_EQ(outcome.latencySamples, reference.latencySamples);
                EXPECT_EQ(largestDifference(outcome.audio, reference.audio), 0.0);
            }
        }
    }
}

TEST(ProductStateLoading, TheEditorsPageFollowsOneRuleWhateverCallsTheHostMakes)
{
    // A state that brings other values turns the editor to its first page, as a program does;
    // one that brings back what the plug-in holds leaves the page alone. Qtractor saves and
    // restores the state on every restartComponent: switching the impulse-response stage on the
    // options page changes the latency, and the user stays on that page.
    const std::vector<char> otherSound = userSound(true);
    const HostCase hosts[] = {{"the SDK's convention", sdkConvention()}, kHosts[0], kHosts[1], kHosts[2], kHosts[3]};
    for (const HostCase& host : hosts) {
        SCOPED_TRACE(host.name);
        auto plugin = producttest::newInstance(host.habits);
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
        ASSERT_EQ(plugin->setParameterPlain(kPageSelector, kOptionsPage), kResultTrue);
        plugin->handler().clear();

        ASSERT_EQ(plugin->setParameterPlain(kTonalMods, 1), kResultTrue);
        renderBlocks(driver, 2, 0);
        EXPECT_EQ(plugin->handler().restartRequests(), std::vector<int32>{kLatencyChanged});
        EXPECT_EQ(plugin->plainValue(kPageSelector), kOptionsPage) << "the stage switched on";
        EXPECT_TRUE(plugin->loadState(plugin->saveState()).component == kResultOk);
        EXPECT_EQ(plugin->plainValue(kPageSelector), kOptionsPage) << "the state it holds loaded again";

        ASSERT_EQ(plugin->loadState(otherSound).component, kResultOk);
        renderBlocks(driver, 2, 2);
        EXPECT_EQ(plugin->plainValue(kPageSelector), 0.0) << "another sound loaded";
        EXPECT_EQ(plugin->handler().nestedRestarts(), 0u);
    }
}
