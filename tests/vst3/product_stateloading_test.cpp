// How hosts restore a state, through the built bundle. The SDK's convention: setState, then
// setComponentState with the stream from its start (Ardour; Ardour 7 is told only after its
// loading calls). JUCE-based hosts add the controller's own setState with the same bytes. Hosts
// that take this single-component effect for one object: Carla's own host (setState, then the
// controller's own setState with the same stream, then every value read), Qtractor 1.6
// (setComponentState handed the stream where setState stopped; on every restartComponent the
// state saved and restored again the same way, every value read and each that differs from its
// own copy sent to the processor) and Qtractor's newest code (setComponentState only when
// setState fails). And a host that gives the controller alone the state (setComponentState).
// Whatever the calls, the controller answers what was loaded, the editor's page included, the
// host's copy holds it, the host is told once when anything changed, and the sound is that of
// the state loaded into a fresh instance.
#include "productbundle.h"
#include "productvalues.h"

#include "tools/vst3host/processdriver.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <set>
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
constexpr ParamID kBypass = 0x20000;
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

// A JUCE-based host: setState, setComponentState with the stream rewound, then the controller's
// own setState with the same bytes; it reads every value when told.
vst3host::HostHabits juce()
{
    vst3host::HostHabits habits = sdkConvention();
    habits.stateLoading.controllerCall = Call::setComponentStateThenOwnSetState;
    return habits;
}

// A host that gives the controller alone the state; it reads every value when told.
vst3host::HostHabits controllerStateAlone()
{
    vst3host::HostHabits habits = sdkConvention();
    habits.stateLoading.callsComponentSetState = false;
    return habits;
}

std::vector<HostCase> everyHost()
{
    std::vector<HostCase> hosts = {
        {"Ardour (the SDK's convention)", sdkConvention()},
        {"Ardour 7 (told after its loading calls)", producttest::ardourSevenHabits()},
        {"a JUCE-based host", juce()},
        {"setComponentState alone", controllerStateAlone()},
    };
    hosts.insert(hosts.end(), std::begin(kHosts), std::end(kHosts));
    return hosts;
}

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

// Blocks as a host plays them: after each, the processor's reports handed back to the
// controller (Ardour 7 hears of a state's values only through them).
std::vector<float> play(vst3host::ProcessDriver& driver, int count, int first)
{
    std::vector<float> out;
    for (int block = first; block < first + count; ++block) {
        const std::vector<float> one = renderBlocks(driver, 1, block);
        out.insert(out.end(), one.begin(), one.end());
        driver.passOutputChangesToController();
    }
    return out;
}

// Whether the state reached the plug-in: the first call the host made took it (a host that
// hands on the stream setState has read gets a refusal from the controller, and ignores it).
bool taken(const vst3host::StateLoadResult& result)
{
    return (result.componentCalled ? result.component : result.controller) == kResultOk;
}

// How often the host has been told of new values since its handler was last cleared.
int valueNews(vst3host::PluginInstance& plugin)
{
    int news = 0;
    for (const int32 flags : plugin.handler().restartRequests())
        news += (flags & kParamValuesChanged) ? 1 : 0;
    return news;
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
    // A state brings back the page it was saved on, as every other value; a program turns the
    // editor to its first page. Qtractor saves and restores the state on every
    // restartComponent: switching the impulse-response stage on the cabinet page changes the
    // latency, and the user stays on that page.
    constexpr ParamValue kCabinetPage = 4.0;
    const std::vector<char> otherSound = userSound(true);  // saved on the options page
    for (const HostCase& host : everyHost()) {
        SCOPED_TRACE(host.name);
        auto plugin = producttest::newInstance(host.habits);
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
        ASSERT_EQ(plugin->setParameterPlain(kPageSelector, kCabinetPage), kResultTrue);
        plugin->handler().clear();

        ASSERT_EQ(plugin->setParameterPlain(kTonalMods, 1), kResultTrue);
        play(driver, 2, 0);
        EXPECT_EQ(plugin->handler().restartRequests(), std::vector<int32>{kLatencyChanged});
        EXPECT_EQ(plugin->plainValue(kPageSelector), kCabinetPage) << "the stage switched on";
        plugin->handler().clear();
        EXPECT_TRUE(taken(plugin->loadState(plugin->saveState())));
        play(driver, 2, 2);
        EXPECT_EQ(plugin->plainValue(kPageSelector), kCabinetPage) << "the state it holds loaded again";
        EXPECT_EQ(valueNews(*plugin), 0) << "the state it holds loaded again";

        ASSERT_TRUE(taken(plugin->loadState(otherSound)));
        play(driver, 2, 4);
        EXPECT_EQ(plugin->plainValue(kPageSelector), kOptionsPage) << "another sound loaded";
        EXPECT_EQ(plugin->handler().valueCopy().values[kPageSelector], plugin->normalizedValue(kPageSelector))
            << "the host's copy";

        ASSERT_EQ(plugin->selectProgram(kTyrant), kResultTrue);
        play(driver, 2, 6);
        EXPECT_EQ(plugin->plainValue(kPageSelector), 0.0) << "a program chosen";
        EXPECT_EQ(plugin->handler().nestedRestarts(), 0u);
    }
}

namespace {

// The parameters pluginval's state round trip sets and reads back: every automatable one but
// those the plug-in maps MIDI controllers to (IMidiMapping), which stand for controller events
// rather than settings of the sound.
std::vector<vst3host::ParameterDescription> roundTripParameters(const vst3host::PluginInstance& plugin)
{
    std::set<ParamID> midiMapped;
    FUnknownPtr<IMidiMapping> mapping(plugin.controller());
    for (int16 channel = 0; mapping && channel < 16; ++channel) {
        for (int16 controller = 0; controller < kCountCtrlNumber; ++controller) {
            ParamID id = kNoParamId;
            if (mapping->getMidiControllerAssignment(0, channel, controller, id) == kResultTrue)
                midiMapped.insert(id);
        }
    }
    EXPECT_EQ(midiMapped.size(), 130u);
    std::vector<vst3host::ParameterDescription> kept;
    for (const vst3host::ParameterDescription& parameter : plugin.parameters()) {
        if ((parameter.flags & ParameterInfo::kCanAutomate) && !midiMapped.count(parameter.id))
            kept.push_back(parameter);
    }
    return kept;
}

// Random values as a test host sets them: anywhere in 0..1, a step of a stepped parameter, and
// "Bypass" on or off as asked.
void setRandomValues(vst3host::PluginInstance& plugin, const std::vector<vst3host::ParameterDescription>& parameters,
                     std::mt19937& random, bool bypassed)
{
    for (const vst3host::ParameterDescription& parameter : parameters) {
        ParamValue value = std::uniform_real_distribution<ParamValue>(0.0, 1.0)(random);
        if (parameter.stepCount > 0) {
            const int32 step = std::uniform_int_distribution<int32>(0, parameter.stepCount)(random);
            value = static_cast<ParamValue>(step) / parameter.stepCount;
        }
        if (parameter.id == kBypass)
            value = bypassed ? 1.0 : 0.0;
        ASSERT_EQ(plugin.setParameter(parameter.id, value), kResultTrue) << parameter.title;
    }
}

// A stored value comes back as the state holds it, a 32-bit float of the parameter's own unit:
// within this of what was saved.
constexpr double kStoredPrecision = 1e-6;

// The titles of the parameters whose values lie further than kStoredPrecision from the saved ones.
std::vector<std::string> awayFromSaved(const std::vector<vst3host::ParameterDescription>& parameters,
                                       const std::vector<double>& values, const std::vector<double>& saved)
{
    std::vector<std::string> titles;
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        if (k >= values.size() || k >= saved.size() || !(std::abs(values[k] - saved[k]) <= kStoredPrecision))
            titles.push_back(parameters[k].title);
    }
    return titles;
}

std::vector<double> answered(const vst3host::PluginInstance& plugin,
                             const std::vector<vst3host::ParameterDescription>& parameters)
{
    std::vector<double> values;
    for (const vst3host::ParameterDescription& parameter : parameters)
        values.push_back(plugin.normalizedValue(parameter.id));
    return values;
}

// A parameter the copy lacks reads as -1, which no value is.
std::vector<double> heldByHost(vst3host::PluginInstance& plugin,
                               const std::vector<vst3host::ParameterDescription>& parameters)
{
    const vst3host::ComponentHandler::ValueCopy copy = plugin.handler().valueCopy();
    std::vector<double> values;
    for (const vst3host::ParameterDescription& parameter : parameters) {
        const auto held = copy.values.find(parameter.id);
        values.push_back(held == copy.values.end() ? -1.0 : held->second);
    }
    return values;
}

// A host resets the plug-in (deactivates and reactivates it), then plays on: from then on the
// sound depends on the settings alone, not on what was played before.
std::vector<float> playAfterReset(vst3host::ProcessDriver& driver, int first)
{
    const vst3host::ProcessSettings settings = driver.settings();
    driver.stop();
    EXPECT_EQ(driver.start(settings), kResultOk);
    return play(driver, 40, first);
}

// The sound of `state` loaded into a fresh instance through the SDK's convention, played as the
// round trip below plays after its load.
std::vector<float> soundOfState(const std::vector<char>& state)
{
    auto plugin = producttest::newInstance(sdkConvention());
    if (!plugin)
        return {};
    vst3host::ProcessDriver driver(*plugin);
    EXPECT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
    EXPECT_TRUE(plugin->loadState(state).ok());
    play(driver, 2, 4);
    return playAfterReset(driver, 6);
}

} // namespace

TEST(ProductStateLoading, EveryAutomatableValueComesBackFromItsSavedStateWhateverCallsTheHostMakes)
{
    // pluginval's state round trip, through each host's way of loading: random values to every
    // automatable parameter but the MIDI-controller ones, the state saved, other random values
    // (the bypass switched the other way), the state loaded. The controller and the host's copy
    // answer the saved values, the host is told once, and the plug-in sounds as the state does.
    constexpr std::mt19937::result_type kSeed = 20261215;
    for (const HostCase& host : everyHost()) {
        std::mt19937 random(kSeed);
        for (const bool savedBypassed : {false, true}) {
            SCOPED_TRACE(std::string(host.name) + (savedBypassed ? ", saved bypassed" : ", saved playing"));
            auto plugin = producttest::newInstance(host.habits);
            ASSERT_TRUE(plugin);
            vst3host::ProcessDriver driver(*plugin);
            ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
            const std::vector<vst3host::ParameterDescription> parameters = roundTripParameters(*plugin);
            ASSERT_TRUE(std::any_of(parameters.begin(), parameters.end(),
                                    [](const auto& parameter) { return parameter.id == kPageSelector; }));

            setRandomValues(*plugin, parameters, random, savedBypassed);
            play(driver, 2, 0);
            const std::vector<char> saved = plugin->saveState();
            const std::vector<double> savedValues = answered(*plugin, parameters);
            setRandomValues(*plugin, parameters, random, !savedBypassed);
            play(driver, 2, 2);
            plugin->handler().clear();

            ASSERT_TRUE(taken(plugin->loadState(saved)));
            const std::vector<std::string> none;
            EXPECT_EQ(awayFromSaved(parameters, answered(*plugin, parameters), savedValues), none)
                << "the controller as the load returns";
            play(driver, 2, 4);
            EXPECT_EQ(awayFromSaved(parameters, answered(*plugin, parameters), savedValues), none) << "the controller";
            EXPECT_EQ(awayFromSaved(parameters, heldByHost(*plugin, parameters), savedValues), none)
                << "the host's copy";
            EXPECT_EQ(valueNews(*plugin), 1) << "the host is told once";
            EXPECT_EQ(plugin->handler().nestedRestarts(), 0u);
            EXPECT_TRUE(plugin->saveState() == saved) << "the state the plug-in then holds";
            EXPECT_EQ(playAfterReset(driver, 6), soundOfState(saved)) << "the sound";
        }
    }
}

TEST(ProductStateLoading, TheHostIsToldOnceOfAStateThatChangesAnythingAndNothingOfTheOneThePluginHolds)
{
    // The plug-in holds a user's sound on the options page; the host then loads a state that
    // differs from it in one thing, or in nothing. The processor's bypass flag and the "Bypass"
    // the controller shows differ when the host sets the parameter on one side only.
    using Route = vst3host::ValueRoute;
    struct Case
    {
        const char* what;
        // Sets the plug-in up and answers the state to load.
        std::vector<char> (*prepare)(vst3host::PluginInstance&, vst3host::ProcessDriver&);
        int news;
    };
    const Case cases[] = {
        {"the state it holds", [](vst3host::PluginInstance& plugin, vst3host::ProcessDriver&) {
             return plugin.saveState();
         }, 0},
        {"another page", [](vst3host::PluginInstance& plugin, vst3host::ProcessDriver&) {
             EXPECT_EQ(plugin.setParameterPlain(kPageSelector, 3.0), kResultTrue);
             const std::vector<char> state = plugin.saveState();
             EXPECT_EQ(plugin.setParameterPlain(kPageSelector, kOptionsPage), kResultTrue);
             return state;
         }, 1},
        {"the processor bypassed, as the controller shows already",
         [](vst3host::PluginInstance& plugin, vst3host::ProcessDriver&) {
             EXPECT_EQ(plugin.setParameter(kBypass, 1.0, Route::controllerOnly), kResultTrue);
             std::vector<char> state = plugin.saveState();
             state[state.size() - 2] = 1;  // the bypass flag, the chunk's last two bytes
             return state;
         }, 1},
        {"the controller showing the bypass the processor has already",
         [](vst3host::PluginInstance& plugin, vst3host::ProcessDriver& driver) {
             EXPECT_EQ(plugin.setParameter(kBypass, 1.0, Route::processorOnly), kResultOk);
             play(driver, 1, 10);  // the state saved after it
             const std::vector<char> state = plugin.saveState();
             EXPECT_EQ(plugin.setParameter(kBypass, 0.0, Route::controllerOnly), kResultTrue);
             return state;
         }, 1},
    };
    const std::vector<char> sound = userSound(true);
    for (const HostCase& host : everyHost()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(host.name) + ", " + c.what);
            auto plugin = producttest::newInstance(host.habits);
            ASSERT_TRUE(plugin);
            vst3host::ProcessDriver driver(*plugin);
            ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
            ASSERT_TRUE(taken(plugin->loadState(sound)));
            play(driver, 2, 0);
            const std::vector<char> state = c.prepare(*plugin, driver);
            play(driver, 1, 11);
            plugin->handler().clear();

            ASSERT_TRUE(taken(plugin->loadState(state)));
            play(driver, 2, 20);
            EXPECT_EQ(valueNews(*plugin), c.news);
            EXPECT_EQ(plugin->handler().nestedRestarts(), 0u);
            EXPECT_TRUE(plugin->saveState() == state) << "the state the plug-in then holds";
            EXPECT_EQ(plugin->normalizedValue(kBypass), state[state.size() - 2] ? 1.0 : 0.0);
        }
    }
}
