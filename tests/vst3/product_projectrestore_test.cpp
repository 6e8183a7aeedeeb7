// Reopening a project as Carla 2.5 does, through the built bundle, with the host's audio thread
// running. Carla 2.5 hosts VST3 through JUCE 7:
// - Values and programs it sets go through JUCE off its message thread: to the processor with
//   the next block, one value per parameter in the plug-in's parameter order (the
//   program-change parameter last), and to the controller at JUCE's next flush, about 60 times
//   a second, together with the processor's output changes.
// - restartComponent is handled at the message thread's next turn, where every value is read.
// - A new instance gets program 0 as it is added.
// - Restoring an instance, it sets the saved program, then every saved value (its chunk option
//   off) or the state (on: setState, setComponentState with the stream rewound, every value
//   read back, which also rewrites the values still on their way, then the controller's own
//   setState with the same bytes). Processing is locked around the program and the state, and
//   the next block begins with an activation cycle.
// Whichever case, the instance ends on what was saved: the sound, the controller, the host's
// copy and the texts it shows; and what the host changes afterwards applies.
#include "productvalues.h"

#include "tools/vst3host/processdriver.h"

#include "tests/support/keptproductmodule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kBass = 1;
constexpr ParamID kTreble = 2;
constexpr ParamID kGain = 4;
constexpr ParamID kPageSelector = 39;
constexpr ParamID kProgramChange = 0x70727374;
constexpr int32 kMetalloid = 24;
constexpr int kBlock = 256;

using Route = vst3host::ValueRoute;
constexpr Route kOffMessageThread = Route::processorThenController;

std::unique_ptr<vst3host::PluginInstance> newInstance(const vst3host::HostHabits& habits = {})
{
    std::string error;
    auto instance = vst3host::PluginInstance::create(producttest::keptProductModule(), error, nullptr, habits);
    EXPECT_TRUE(instance) << error;
    return instance;
}

vst3host::HostHabits carlaTwoFive()
{
    vst3host::HostHabits habits;
    habits.restart.kind = vst3host::RestartHabit::Kind::handledLater;
    habits.restart.readsValues = true;
    habits.stateLoading.controllerCall = vst3host::StateLoading::ControllerCall::setComponentStateThenOwnSetState;
    habits.stateLoading.readsValuesAfter = true;
    habits.stateLoading.readBackRewritesValuesOnTheirWay = true;
    habits.sendsChangesInParameterOrder = true;
    habits.locksProcessingAroundLoads = true;
    habits.projectValueRoute = kOffMessageThread;
    return habits;
}

void fillInput(vst3host::ProcessDriver& driver, long block)
{
    for (int c = 0; c < driver.inputChannelCount(0); ++c) {
        for (int i = 0; i < kBlock; ++i)
            driver.inputChannel(0, c)[i] = 0.4f * static_cast<float>(std::sin(0.02 * double(block * kBlock + i) + c));
    }
}

// One Carla instance: the plug-in, the engine's audio thread processing blocks until stopped,
// with the output changes relayed to JUCE's flush, and the message thread's turns.
class CarlaInstance
{
public:
    CarlaInstance() : plugin(newInstance(carlaTwoFive())), driver(*plugin)
    {
        EXPECT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
        driver.relayOutputChangesTo(&plugin->relay());
    }
    ~CarlaInstance() { stopAudio(); }

    // As Carla adds a plug-in: program 0, set while the audio thread runs.
    void add(bool audioBeforeFirstProgram)
    {
        if (audioBeforeFirstProgram)
            startAudio();
        EXPECT_EQ(plugin->selectProgram(0, kOffMessageThread), kResultOk);
        if (!audioBeforeFirstProgram)
            startAudio();
    }

    void startAudio()
    {
        if (!audio.joinable())
            audio = std::thread([this] { process(); });
    }

    void stopAudio()
    {
        stopping = true;
        if (audio.joinable())
            audio.join();
        stopping = false;
    }

    // The message thread's turn, after the engine has processed a couple of blocks (Carla's
    // flush comes some 20 ms after the calls before it, its blocks every 10 ms).
    void turns(int count)
    {
        for (int turn = 0; turn < count; ++turn) {
            const long target = blocks.load() + 2;
            while (blocks.load() < target)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            plugin->relay().flush();
            plugin->handler().handleLaterRestarts();
        }
    }

    void set(const std::vector<std::pair<ParamID, ParamValue>>& values)
    {
        for (const auto& [id, value] : values)
            EXPECT_EQ(plugin->setParameter(id, value, kOffMessageThread), kResultOk);
    }

    std::unique_ptr<vst3host::PluginInstance> plugin;
    vst3host::ProcessDriver driver;

private:
    void process()
    {
        while (!stopping.load()) {
            fillInput(driver, blocks.load());
            EXPECT_EQ(driver.process(kBlock), kResultOk);
            ++blocks;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    std::atomic<bool> stopping{false};
    std::atomic<long> blocks{0};
    std::thread audio;
};

// A user's sound on top of "Metalloid", and other values set after it was saved.
const std::vector<std::pair<ParamID, ParamValue>> kSaved = {{kGain, 0.2}, {kBass, 0.65}, {kTreble, 0.85}, {kPageSelector, 0.5}};
const std::vector<std::pair<ParamID, ParamValue>> kChangedAfter = {{kGain, 0.9}, {kBass, 0.1}, {kTreble, 0.35}};

bool savedByCarla(const vst3host::ParameterDescription& parameter)
{
    // A state holds no program; Carla keeps the one it chose itself.
    return parameter.id != kProgramChange && !(parameter.flags & ParameterInfo::kIsReadOnly);
}

// What the instance must end with: a fresh instance, told through its controller alone.
std::unique_ptr<vst3host::PluginInstance> reference(const vst3host::ProjectEntry& entry)
{
    auto plugin = newInstance();
    if (!entry.state.empty()) {
        EXPECT_TRUE(plugin->loadState(entry.state).ok());
        return plugin;
    }
    EXPECT_EQ(plugin->selectProgram(*entry.program, Route::controllerOnly), kResultTrue);
    for (const auto& [id, value] : entry.values)
        plugin->setParameter(id, value, Route::controllerOnly);
    return plugin;
}

// Values a host takes back from the plug-in may differ from those it set by the rounding of
// one round trip through the parameter's law in single precision.
std::vector<std::string> farApart(const vst3host::PluginInstance& plugin, const std::vector<double>& actual,
                                  const std::vector<double>& wanted)
{
    std::vector<std::string> titles;
    std::size_t position = 0;
    for (const vst3host::ParameterDescription& parameter : plugin.parameters()) {
        if (!savedByCarla(parameter))
            continue;
        if (position >= actual.size() || position >= wanted.size() || std::fabs(actual[position] - wanted[position]) > 1e-6)
            titles.push_back(parameter.title + " " + std::to_string(actual[position]) + " not " +
                             std::to_string(wanted[position]));
        ++position;
    }
    return titles;
}

std::vector<float> render(vst3host::ProcessDriver& driver, int count)
{
    std::vector<float> out;
    for (int block = 0; block < count; ++block) {
        fillInput(driver, block);
        EXPECT_EQ(driver.process(kBlock), kResultOk);
        for (int c = 0; c < driver.outputChannelCount(0); ++c)
            out.insert(out.end(), driver.outputChannel(0, c), driver.outputChannel(0, c) + kBlock);
    }
    return out;
}

// The instance's sound from a cleared start against the reference's: the activation cycle
// clears every filter, so equal values sound the same, sample for sample. Values that took
// another path to the core may differ from the reference's in their last bit (`tolerance`).
void expectSameSound(vst3host::ProcessDriver& restored, vst3host::PluginInstance& wanted, float tolerance = 0.0f)
{
    restored.stop();
    ASSERT_EQ(restored.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
    vst3host::ProcessDriver referenceDriver(wanted);
    ASSERT_EQ(referenceDriver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
    const std::vector<float> heard = render(restored, 8);
    const std::vector<float> saved = render(referenceDriver, 8);
    ASSERT_EQ(heard.size(), saved.size());
    float largest = 0.0f;
    for (std::size_t i = 0; i < heard.size(); ++i)
        largest = std::max(largest, std::fabs(heard[i] - saved[i]));
    EXPECT_LE(largest, tolerance) << "the sound is not the saved one";
}

void expectEndsOnSaved(CarlaInstance& carla, const vst3host::ProjectEntry& entry)
{
    carla.stopAudio();
    vst3host::PluginInstance& plugin = *carla.plugin;
    auto wanted = reference(entry);
    const std::vector<double> wantedValues = producttest::controllerValues(*wanted, savedByCarla);
    EXPECT_EQ(farApart(plugin, producttest::controllerValues(plugin, savedByCarla), wantedValues),
              std::vector<std::string>{})
        << "controller";
    EXPECT_EQ(farApart(plugin, producttest::hostCopyValues(plugin, savedByCarla), wantedValues),
              std::vector<std::string>{})
        << "host's copy";
    // The text the host shows for the value it holds is the plug-in's for its own value, and
    // after a state load the saved one (restored values may round to a neighbouring text).
    const vst3host::ComponentHandler::ValueCopy copy = plugin.handler().valueCopy();
    for (const ParamID id : {kGain, kBass, kTreble}) {
        const std::string shown = plugin.valueText(id, copy.values.at(id));
        EXPECT_EQ(shown, plugin.valueText(id, plugin.normalizedValue(id))) << "the text shown for " << id;
        if (!entry.state.empty()) {
            EXPECT_EQ(shown, wanted->valueText(id, wanted->normalizedValue(id))) << "the text shown for " << id;
        }
    }
    if (!entry.state.empty()) {
        EXPECT_TRUE(plugin.saveState() == entry.state) << "the sound's values are not the state's";
        expectSameSound(carla.driver, *wanted);
    } else {
        expectSameSound(carla.driver, *wanted, 1e-4f);
    }
}

struct RestoreCase
{
    const char* name;
    bool withState;  // Carla's chunk option
    enum { sameInstance, newInstance, newInstanceFirstProgramOnItsWay } into;
};

const RestoreCase kRestoreCases[] = {
    {"the state, into the same instance", true, RestoreCase::sameInstance},
    {"the state, into a new instance", true, RestoreCase::newInstance},
    {"the state, into a new instance whose first program is still on its way", true,
     RestoreCase::newInstanceFirstProgramOnItsWay},
    {"values, into the same instance", false, RestoreCase::sameInstance},
    {"values, into a new instance", false, RestoreCase::newInstance},
    {"values, into a new instance whose first program is still on its way", false,
     RestoreCase::newInstanceFirstProgramOnItsWay},
};

// Saves a project with `Metalloid` and the user's values, then changes them.
vst3host::ProjectEntry saveUsersSound(CarlaInstance& carla, bool withState)
{
    EXPECT_EQ(carla.plugin->selectProgram(kMetalloid, kOffMessageThread), kResultOk);
    carla.turns(3);
    carla.set(kSaved);
    carla.turns(3);
    vst3host::ProjectEntry entry = carla.plugin->saveToProject(withState);
    carla.set(kChangedAfter);
    carla.turns(3);
    return entry;
}

} // namespace

TEST(ProductThreads, ReopeningAProjectAsCarlaTwoFiveDoesEndsOnTheSavedSound)
{
    for (int run = 0; run < 3; ++run) {
        for (const RestoreCase& restore : kRestoreCases) {
            SCOPED_TRACE(std::string(restore.name) + ", run " + std::to_string(run));
            CarlaInstance saving;
            saving.add(true);
            saving.turns(2);
            const vst3host::ProjectEntry entry = saveUsersSound(saving, restore.withState);

            std::unique_ptr<CarlaInstance> reopened;
            CarlaInstance* target = &saving;
            if (restore.into != RestoreCase::sameInstance) {
                saving.stopAudio();
                reopened = std::make_unique<CarlaInstance>();
                target = reopened.get();
                target->add(restore.into == RestoreCase::newInstance);
                if (restore.into == RestoreCase::newInstance)
                    target->turns(2);
            }
            target->plugin->restoreFromProject(entry);
            target->turns(4);
            expectEndsOnSaved(*target, entry);
        }
    }
}

TEST(ProductThreads, WhatCarlaTwoFiveChangesAfterReopeningAProjectApplies)
{
    for (const bool withState : {true, false}) {
        SCOPED_TRACE(withState ? "the state" : "values");
        CarlaInstance carla;
        carla.add(true);
        carla.turns(2);
        const vst3host::ProjectEntry entry = saveUsersSound(carla, withState);
        carla.plugin->restoreFromProject(entry);
        carla.turns(3);

        // A program chosen afterwards, then a knob turned, then automation for the processor.
        EXPECT_EQ(carla.plugin->selectProgram(17, kOffMessageThread), kResultOk);
        carla.turns(3);
        carla.set({{kBass, 0.3}});
        carla.turns(3);
        EXPECT_EQ(carla.plugin->setParameter(kTreble, 0.15, Route::processorOnly), kResultOk);
        carla.turns(3);
        carla.stopAudio();

        auto wanted = newInstance();
        EXPECT_EQ(wanted->selectProgram(17, Route::controllerOnly), kResultTrue);
        wanted->setParameter(kBass, 0.3, Route::controllerOnly);
        wanted->setParameter(kTreble, 0.15, Route::controllerOnly);
        for (const ParamID id : {kGain, kBass})
            EXPECT_NEAR(carla.plugin->normalizedValue(id), wanted->normalizedValue(id), 1e-6) << id;
        // Automation that reached the processor alone: the controller never heard of it.
        expectSameSound(carla.driver, *wanted);
    }
}
