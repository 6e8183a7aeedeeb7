// Program changes as hosts send them, through the built bundle: to the processor among a block's
// input changes, to the controller through setParamNormalized, or to both, in either order
// (JUCE-based hosts send the controller's copy first when the choice is made on their message
// thread and last otherwise; Ardour sends both, the controller's first), with the processor's
// own reports handed back to the controller late, as JUCE-based hosts do. Whatever the order,
// each choice applies once and the host's last choice is the one heard and read back.
#include "productbundle.h"
#include "productvalues.h"

#include "tools/vst3host/processdriver.h"
#include "tools/vst3host/runloop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kVolume = 0;
constexpr ParamID kGain = 4;
constexpr ParamID kPageSelector = 39;
constexpr ParamID kProgramChange = 0x70727374;
constexpr std::size_t kCoreParameters = 103;
constexpr int kBlock = 64;

std::vector<double> coreValues(const vst3host::PluginInstance& plugin)
{
    const std::vector<char> state = plugin.saveState();
    std::vector<double> values(kCoreParameters);
    std::memcpy(values.data(), state.data() + 8, kCoreParameters * 8);
    return values;
}

// Where a parameter's value lies in the state (the core's registration order, which is also
// the order of the host's parameter list).
std::size_t statePosition(const vst3host::PluginInstance& plugin, ParamID tag)
{
    const std::vector<vst3host::ParameterDescription> all = plugin.parameters();
    for (std::size_t position = 0; position < kCoreParameters && position < all.size(); ++position) {
        if (all[position].id == tag)
            return position;
    }
    ADD_FAILURE() << "no core parameter " << tag;
    return 0;
}

// The values a host reads back: every core parameter and the program.
bool coreOrProgram(const vst3host::ParameterDescription& parameter)
{
    return parameter.id < 1000 || parameter.id == kProgramChange;
}

std::vector<double> controllerValues(const vst3host::PluginInstance& plugin)
{
    return producttest::controllerValues(plugin, coreOrProgram);
}

std::vector<double> hostCopyValues(vst3host::PluginInstance& plugin)
{
    return producttest::hostCopyValues(plugin, coreOrProgram);
}

std::vector<std::string> differingTitles(const vst3host::PluginInstance& plugin, const std::vector<double>& actual,
                                         const std::vector<double>& wanted)
{
    return producttest::differingTitles(plugin, actual, wanted, coreOrProgram);
}

// A JUCE-based host: it reads every value when told, and keeps them as its own copy.
vst3host::HostHabits juceLike()
{
    vst3host::HostHabits habits;
    habits.restart.readsValues = true;
    return habits;
}

// What a host must end with after choosing `program` on a fresh instance: the core's values and
// the controller's, from an instance that was only ever told through its controller.
struct Expected
{
    std::vector<double> core;
    std::vector<double> controller;
};

Expected expectedAfter(int32 program)
{
    auto reference = producttest::newInstance();
    EXPECT_EQ(reference->selectProgram(program, vst3host::ValueRoute::controllerOnly), kResultTrue);
    return {coreValues(*reference), controllerValues(*reference)};
}

Expected expectedAfterState(const std::vector<char>& state)
{
    auto reference = producttest::newInstance();
    EXPECT_TRUE(reference->loadState(state).ok());
    return {coreValues(*reference), controllerValues(*reference)};
}

void fillInput(vst3host::ProcessDriver& driver, int block)
{
    for (int c = 0; c < driver.inputChannelCount(0); ++c) {
        for (int i = 0; i < kBlock; ++i)
            driver.inputChannel(0, c)[i] = 0.5f * static_cast<float>(std::sin(0.03 * (block * kBlock + i) + c));
    }
}

// Blocks `first` to `first + count - 1` of one continuous signal.
std::vector<float> renderBlocks(vst3host::ProcessDriver& driver, int count, int first = 0)
{
    std::vector<float> out;
    for (int block = first; block < first + count; ++block) {
        fillInput(driver, block);
        EXPECT_EQ(driver.process(kBlock), kResultOk);
        for (int c = 0; c < driver.outputChannelCount(0); ++c)
            out.insert(out.end(), driver.outputChannel(0, c), driver.outputChannel(0, c) + kBlock);
    }
    return out;
}

// Values that reached the core through the processor's own law, in single precision, and came
// back to the controller differ from those set through the controller alone in their last bits
// at most: within a millionth of the value (of 1 for smaller values).
void expectClose(const std::vector<double>& actual, const std::vector<double>& wanted, const char* what)
{
    ASSERT_EQ(actual.size(), wanted.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], wanted[i], 1e-6 * std::max(1.0, std::fabs(wanted[i]))) << what << " " << i;
}

} // namespace

TEST(ProductProgramPaths, AProgramAmongTheBlocksChangesSoundsAtThatBlockAndReachesTheController)
{
    const int32 tyrant = 17;
    const Expected expected = expectedAfter(tyrant);

    // The same program, told to the controller only, and to the processor only.
    auto throughController = producttest::newInstance();
    auto throughProcessor = producttest::newInstance();
    ASSERT_TRUE(throughController && throughProcessor);
    vst3host::ProcessDriver controllerDriver(*throughController);
    vst3host::ProcessDriver processorDriver(*throughProcessor);
    ASSERT_EQ(controllerDriver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
    ASSERT_EQ(processorDriver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
    ASSERT_EQ(throughController->selectProgram(tyrant, vst3host::ValueRoute::controllerOnly), kResultOk);
    ASSERT_EQ(throughProcessor->selectProgram(tyrant, vst3host::ValueRoute::processorOnly), kResultOk);
    throughProcessor->handler().clear();

    // The block that brings the program is rendered with it, and reports every value; the
    // audio thread tells the host nothing.
    std::vector<float> heard = renderBlocks(processorDriver, 1);
    EXPECT_EQ(coreValues(*throughProcessor), expected.core);
    EXPECT_EQ(processorDriver.outputChanges().getParameterCount(), static_cast<int32>(kCoreParameters));
    EXPECT_TRUE(throughProcessor->handler().restartRequests().empty());

    // Handing the values to the controller is a turn on the UI thread: the controller takes
    // the program over and the host hears of it there.
    EXPECT_EQ(processorDriver.passOutputChangesToController(), static_cast<int>(kCoreParameters));
    EXPECT_EQ(controllerValues(*throughProcessor), expected.controller);
    ASSERT_EQ(throughProcessor->handler().restartRequests().size(), 1u);
    EXPECT_EQ(throughProcessor->handler().restartRequests()[0], kParamValuesChanged | kLatencyChanged);
    EXPECT_EQ(throughProcessor->handler().restartsOffTheUiThread(), 0u);

    const std::vector<float> rest = renderBlocks(processorDriver, 11, 1);
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_EQ(heard, renderBlocks(controllerDriver, 12));
}

TEST(ProductProgramPaths, TheSameChoiceOnBothPathsAppliesOnceAndAChoiceMadeAgainAppliesAgain)
{
    // Between the two copies the host automates the gain on the processor only. Applying the
    // second copy again would put the program's gain back; one application keeps the automation.
    const int32 program = 9;
    const ParamValue automatedGain = 0.9;
    for (const bool controllerFirst : {true, false}) {
        SCOPED_TRACE(controllerFirst ? "controller first" : "processor first");
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
        const ParamValue programValue = *plugin->programValue(program);

        const auto controllerCopy = [&] {
            EXPECT_EQ(plugin->controller()->setParamNormalized(kProgramChange, programValue), kResultTrue);
        };
        const auto processorCopy = [&] {
            driver.inputChanges().add(kProgramChange, 0, programValue);
            EXPECT_EQ(driver.process(kBlock), kResultOk);
        };
        controllerFirst ? controllerCopy() : processorCopy();
        driver.inputChanges().add(kGain, 0, automatedGain);
        ASSERT_EQ(driver.process(kBlock), kResultOk);
        controllerFirst ? processorCopy() : controllerCopy();
        // The program's values, and the gain as the processor takes automation.
        std::vector<double> withAutomation = expectedAfter(program).core;
        auto automated = producttest::newInstance();
        vst3host::ProcessDriver automatedDriver(*automated);
        ASSERT_EQ(automatedDriver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
        automatedDriver.inputChanges().add(kGain, 0, automatedGain);
        ASSERT_EQ(automatedDriver.process(kBlock), kResultOk);
        const std::size_t gain = statePosition(*plugin, kGain);
        withAutomation[gain] = coreValues(*automated)[gain];
        EXPECT_EQ(coreValues(*plugin), withAutomation);

        // The same program chosen again (on both paths) is a new choice: the gain goes back.
        controllerCopy();
        processorCopy();
        EXPECT_EQ(coreValues(*plugin), expectedAfter(program).core);
    }
}

TEST(ProductProgramPaths, ALateEchoOfAnEarlierProgramChangesNothing)
{
    // A JUCE-based host: the processor applies "Tyrant" and reports its values; the host keeps
    // them to hand to the controller at its next flush. Meanwhile the user chooses another
    // program on the host's message thread, which reaches the controller at once. The flush then
    // brings Tyrant's values, and later the processor's copy of the new choice.
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
    driver.relayOutputChangesTo(&plugin->relay());

    ASSERT_EQ(plugin->selectProgram(17, vst3host::ValueRoute::processorOnly), kResultOk);
    renderBlocks(driver, 1);
    ASSERT_FALSE(plugin->relay().empty());
    ASSERT_EQ(plugin->selectProgram(3, vst3host::ValueRoute::controllerThenProcessor), kResultTrue);
    EXPECT_EQ(plugin->relay().flush(), static_cast<int>(kCoreParameters));
    renderBlocks(driver, 4);
    plugin->relay().flush();

    const Expected expected = expectedAfter(3);
    EXPECT_EQ(coreValues(*plugin), expected.core);
    EXPECT_EQ(controllerValues(*plugin), expected.controller);
    EXPECT_EQ(plugin->handler().restartsOffTheUiThread(), 0u);
}

TEST(ProductProgramPaths, AProgramsLateCopyDoesNotUndoAStateLoadedAfterIt)
{
    auto source = producttest::newInstance();
    ASSERT_TRUE(source);
    ASSERT_EQ(source->selectProgram(20), kResultTrue);
    ASSERT_EQ(source->setParameter(kVolume, 0.3), kResultTrue);
    const std::vector<char> saved = source->saveState();

    for (const bool controllerFirst : {true, false}) {
        SCOPED_TRACE(controllerFirst ? "controller copy first" : "processor copy first");
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
        ASSERT_EQ(plugin->selectProgram(17, controllerFirst ? vst3host::ValueRoute::controllerOnly
                                                             : vst3host::ValueRoute::processorOnly),
                  kResultOk);
        if (!controllerFirst)
            renderBlocks(driver, 1);
        ASSERT_TRUE(plugin->loadState(saved).ok());
        // The other path's copy of the program arrives only now.
        ASSERT_EQ(plugin->selectProgram(17, controllerFirst ? vst3host::ValueRoute::processorOnly
                                                             : vst3host::ValueRoute::controllerOnly),
                  kResultOk);
        renderBlocks(driver, 2);
        EXPECT_EQ(coreValues(*plugin), expectedAfterState(saved).core);
    }
}

TEST(ProductProgramPaths, WhatTheHostQueuedBeforeAStateLoadDoesNotUndoItWhenItArrives)
{
    // A host sets a program or a value, then loads a state before the next block (Carla 2.5
    // sets the saved program first, with processing locked). What it queued reaches the
    // processor with the block after the load, and the controller at the host's next flush:
    // the load stays in force, also when an activation cycle comes between.
    auto source = producttest::newInstance();
    ASSERT_TRUE(source);
    ASSERT_EQ(source->selectProgram(20), kResultTrue);
    ASSERT_EQ(source->setParameter(kGain, 0.3), kResultTrue);
    const std::vector<char> saved = source->saveState();
    const Expected expected = expectedAfterState(saved);

    struct Case
    {
        const char* what;
        ParamID id;
        ParamValue value;
        vst3host::ValueRoute route;
        bool activationCycle;
    };
    const ParamValue tyrant = *source->programValue(17);
    using Route = vst3host::ValueRoute;
    const Case cases[] = {
        {"a program for the processor alone", kProgramChange, tyrant, Route::processorOnly, false},
        {"the same, an activation cycle on the UI thread after the load", kProgramChange, tyrant,
         Route::processorOnly, true},
        {"a program for the processor, the controller's copy at the next flush", kProgramChange, tyrant,
         Route::processorThenController, false},
        {"a value for the processor, the controller's copy at the next flush", kGain, 0.9,
         Route::processorThenController, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plugin = producttest::newInstance(juceLike());
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
        driver.relayOutputChangesTo(&plugin->relay());
        renderBlocks(driver, 1);

        plugin->setParameter(c.id, c.value, c.route);
        ASSERT_TRUE(plugin->loadState(saved).ok());
        if (c.activationCycle) {
            driver.stop();
            ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
        }
        renderBlocks(driver, 1, 1);
        plugin->relay().flush();
        renderBlocks(driver, 1, 2);
        plugin->relay().flush();

        EXPECT_EQ(coreValues(*plugin), expected.core);
        EXPECT_EQ(differingTitles(*plugin, controllerValues(*plugin), expected.controller), std::vector<std::string>{});
        EXPECT_EQ(differingTitles(*plugin, hostCopyValues(*plugin), expected.controller), std::vector<std::string>{});
    }
}

TEST(ProductProgramPaths, ValuesSetAfterAProgramLandOnTopOfItInItsBlockOrTheNext)
{
    // A JUCE-based host hands a block its pending values in parameter order, the program-change
    // parameter last; the host set the program first (Carla restoring a project without a
    // state). The values apply on top of the program, in the sound and, once the host relays
    // the processor's report, in the controller and the host's copy.
    //
    // The engine may have gathered its block with the program alone just before the host set
    // the values: they reach the processor one block later, and the program's report, relayed
    // after the host set them, takes their place in what the host hands the controller. The
    // controller takes the program over with the values set on top of it, the editor's page
    // among them, and the program's report handed back changes nothing.
    struct Case
    {
        const char* what;
        bool blockOnItsWay;
    };
    const Case cases[] = {
        {"the program's block", false},
        {"the block after the program's, which was on its way", true},
    };
    constexpr ParamValue kUsersGain = 0.3;
    constexpr ParamValue kOptionsPage = 10.0;  // on the page selector's grid, as hosts send stepped values
    using Route = vst3host::ValueRoute;
    // The same, told through the controller alone.
    auto wanted = producttest::newInstance();
    ASSERT_TRUE(wanted);
    ASSERT_EQ(wanted->selectProgram(17, Route::controllerOnly), kResultTrue);
    ASSERT_EQ(wanted->setParameter(kGain, kUsersGain, Route::controllerOnly), kResultTrue);
    const ParamValue optionsPage = wanted->plainToNormalized(kPageSelector, kOptionsPage);
    ASSERT_EQ(wanted->setParameter(kPageSelector, optionsPage, Route::controllerOnly), kResultTrue);
    const std::vector<double> wantedCore = coreValues(*wanted);
    const std::vector<double> wantedController = controllerValues(*wanted);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("the values reach the processor with ") + c.what);
        vst3host::HostHabits habits = juceLike();
        habits.sendsChangesInParameterOrder = true;
        auto plugin = producttest::newInstance(habits);
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
        driver.relayOutputChangesTo(&plugin->relay());
        ASSERT_EQ(plugin->selectProgram(17, Route::processorThenController), kResultOk);
        if (c.blockOnItsWay)
            driver.gatherPendingChanges();
        ASSERT_EQ(plugin->setParameter(kGain, kUsersGain, Route::processorThenController), kResultOk);
        ASSERT_EQ(plugin->setParameter(kPageSelector, optionsPage, Route::processorThenController), kResultOk);
        renderBlocks(driver, c.blockOnItsWay ? 2 : 1);
        plugin->relay().flush();

        expectClose(coreValues(*plugin), wantedCore, "core value");
        expectClose(controllerValues(*plugin), wantedController, "controller value");
        expectClose(hostCopyValues(*plugin), wantedController, "host's copy");
    }
}

TEST(ProductProgramPaths, APageSetOnTopOfAProgramIsTheCoresAsTheControllersOnceTheControllerTakesTheProgramOver)
{
    // The processor alone receives a program and, for the same block, a gain and a page on top
    // of it. The controller takes the program over at its next turn on the UI thread, the
    // values set on top with it: the program's first page gives way to the host's page in the
    // controller and in the core alike, so that the state the host saves holds the page it shows.
    constexpr ParamValue kUsersGain = 0.3;
    constexpr ParamValue kOptionsPage = 10.0;  // on the page selector's grid, as hosts send stepped values
    constexpr ParamValue kUsersVolume = 0.7;
    struct Turn
    {
        const char* what;
        void (*take)(vst3host::RunLoop&);
    };
    const Turn turns[] = {
        {"the host's next controller call", [](vst3host::RunLoop&) {}},
        {"a timer on the host's run loop", [](vst3host::RunLoop& loop) {
             loop.makeEveryTimerDue();
             loop.runOnce(std::chrono::milliseconds(0));
         }},
    };
    using Route = vst3host::ValueRoute;
    auto wanted = producttest::newInstance();
    ASSERT_TRUE(wanted);
    ASSERT_EQ(wanted->selectProgram(17, Route::controllerOnly), kResultTrue);
    ASSERT_EQ(wanted->setParameter(kGain, kUsersGain, Route::controllerOnly), kResultTrue);
    ASSERT_EQ(wanted->setParameterPlain(kPageSelector, kOptionsPage), kResultTrue);
    ASSERT_EQ(wanted->setParameter(kVolume, kUsersVolume, Route::controllerOnly), kResultTrue);
    const std::vector<double> wantedCore = coreValues(*wanted);
    const std::vector<double> wantedController = controllerValues(*wanted);
    const std::size_t page = statePosition(*wanted, kPageSelector);
    ASSERT_EQ(wantedCore[page], kOptionsPage);

    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.what);
        vst3host::RunLoop loop;
        vst3host::HostHabits habits;
        habits.runLoop = &loop;
        auto plugin = producttest::newInstance(habits);
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
        ASSERT_EQ(plugin->selectProgram(17, Route::processorOnly), kResultOk);
        ASSERT_EQ(plugin->setParameter(kGain, kUsersGain, Route::processorOnly), kResultOk);
        ASSERT_EQ(plugin->setParameter(kPageSelector, plugin->plainToNormalized(kPageSelector, kOptionsPage),
                                       Route::processorOnly),
                  kResultOk);
        renderBlocks(driver, 1);

        turn.take(loop);
        // The host's next edit, of another parameter.
        ASSERT_EQ(plugin->controller()->setParamNormalized(kVolume, kUsersVolume), kResultOk);
        EXPECT_EQ(coreValues(*plugin)[page], kOptionsPage) << "the page in the core";
        expectClose(coreValues(*plugin), wantedCore, "core value");
        expectClose(controllerValues(*plugin), wantedController, "controller value");
    }
}

TEST(ProductProgramPaths, TheLastChoiceWinsHoweverAJuceHostInterleavesItsPathsAndRelays)
{
    // A JUCE-based host with an audio thread: choices made on its message thread (controller at
    // once, processor with the next block) or elsewhere (processor with the next block,
    // controller at the next flush), blocks whose output changes it relays, blocks in flight
    // while a choice is made on its message thread, flushes, and state loads (which flush first,
    // as JUCE's do). It reads every value when told. Random sequences with a fixed seed; at the
    // end the host flushes and processes until all is delivered.
    auto stateSource = producttest::newInstance();
    ASSERT_TRUE(stateSource);
    ASSERT_EQ(stateSource->selectProgram(13), kResultTrue);
    ASSERT_EQ(stateSource->setParameter(kGain, 0.77), kResultTrue);
    const std::vector<char> savedState = stateSource->saveState();
    const Expected afterState = expectedAfterState(savedState);
    std::vector<Expected> afterProgram;
    for (int32 program = 0; program < 25; ++program)
        afterProgram.push_back(expectedAfter(program));

    std::mt19937 random(20261214);
    for (int sequence = 0; sequence < 120; ++sequence) {
        SCOPED_TRACE("sequence " + std::to_string(sequence));
        auto plugin = producttest::newInstance(juceLike());
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
        driver.relayOutputChangesTo(&plugin->relay());
        const Expected* last = nullptr;
        std::string actions;
        // A choice off the message thread, then one on it before the engine's next block, is
        // beyond telling apart: the processor's path drops the first copy, and the host's flush
        // later brings it to the controller after the newer choice, exactly as a new choice
        // would come from a host that tells only the controller. The engine runs a block between.
        bool offThreadChoiceBeforeBlock = false;
        // Nor can a choice off the message thread after a state load, before the engine's next
        // block, be told from one the host queued before the load (Carla 2.5 restores a project
        // so): the load is taken as the last word. The engine runs a block between.
        bool loadBeforeBlock = false;
        for (int step = 0; step < 12; ++step) {
            switch (random() % 6) {
            case 0: {
                const auto program = static_cast<int32>(random() % 25);
                if (std::exchange(offThreadChoiceBeforeBlock, false)) {
                    renderBlocks(driver, 1);
                    actions += " b";
                    loadBeforeBlock = false;
                }
                plugin->selectProgram(program, vst3host::ValueRoute::controllerThenProcessor);
                last = &afterProgram[static_cast<std::size_t>(program)];
                actions += " C" + std::to_string(program);
                break;
            }
            case 1: {
                const auto program = static_cast<int32>(random() % 25);
                if (std::exchange(loadBeforeBlock, false)) {
                    renderBlocks(driver, 1);
                    actions += " b";
                }
                plugin->selectProgram(program, vst3host::ValueRoute::processorThenController);
                last = &afterProgram[static_cast<std::size_t>(program)];
                actions += " P" + std::to_string(program);
                offThreadChoiceBeforeBlock = true;
                break;
            }
            case 2:
                renderBlocks(driver, 1);
                actions += " b";
                offThreadChoiceBeforeBlock = false;
                loadBeforeBlock = false;
                break;
            case 3:
                plugin->relay().flush();
                actions += " f";
                break;
            case 4: {
                // A choice on the message thread while the block is in flight: the block carries
                // what was pending before it.
                const auto program = static_cast<int32>(random() % 25);
                driver.gatherPendingChanges();
                plugin->selectProgram(program, vst3host::ValueRoute::controllerThenProcessor);
                renderBlocks(driver, 1);
                last = &afterProgram[static_cast<std::size_t>(program)];
                actions += " bC" + std::to_string(program);
                offThreadChoiceBeforeBlock = false;
                loadBeforeBlock = false;
                break;
            }
            default:
                plugin->relay().flush();
                ASSERT_TRUE(plugin->loadState(savedState).ok());
                last = &afterState;
                actions += " s";
                loadBeforeBlock = true;
                break;
            }
        }
        for (int settle = 0; settle < 3; ++settle) {
            plugin->relay().flush();
            renderBlocks(driver, 1);
        }
        plugin->relay().flush();
        if (!last)
            continue;
        SCOPED_TRACE("actions:" + actions);
        EXPECT_EQ(coreValues(*plugin), last->core);
        std::vector<double> controller = controllerValues(*plugin);
        std::vector<double> hostCopy = hostCopyValues(*plugin);
        std::vector<double> wanted = last->controller;
        // A state holds no program: the program-change parameter keeps whatever it had.
        if (last == &afterState)
            controller.back() = hostCopy.back() = wanted.back();
        EXPECT_EQ(differingTitles(*plugin, controller, wanted), std::vector<std::string>{}) << "controller";
        EXPECT_EQ(differingTitles(*plugin, hostCopy, wanted), std::vector<std::string>{}) << "host's copy";
        EXPECT_EQ(plugin->handler().restartsOffTheUiThread(), 0u);
    }
}

TEST(ProductProgramPaths, ASwitchSetOffAndOnAgainAfterAProgramsReportEndsOn)
{
    // The processor applies "Tyrant" (impulse-response stage on) and reports its values. A host
    // that hands back only reports that changed its own copy (Ardour) hands back none here; the
    // user then switches the stage off and on again at once. The "on" is the user's edit, not
    // the report coming back, even though it equals the report.
    constexpr ParamID kTonalMods = 105;
    constexpr int32 kTyrant = 17;
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
    ASSERT_EQ(plugin->selectProgram(kTyrant, vst3host::ValueRoute::processorOnly), kResultOk);
    renderBlocks(driver, 1);
    const vst3host::ParamValueQueue* report = driver.outputChanges().find(kTonalMods);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->points().back().value, 1.0);

    ASSERT_EQ(plugin->setParameter(kTonalMods, 0.0), kResultTrue);
    ASSERT_EQ(plugin->setParameter(kTonalMods, 1.0), kResultTrue);
    renderBlocks(driver, 1, 1);
    EXPECT_EQ(plugin->normalizedValue(kTonalMods), 1.0);
    EXPECT_EQ(coreValues(*plugin)[statePosition(*plugin, kTonalMods)], 1.0);
}

TEST(ProductProgramPaths, OnlyTheReportedValueItselfIsTakenForTheReportHandedBack)
{
    // Hosts keep values in single precision: a value that equals the report there is the report
    // coming back, however its double differs. A value one step of single precision away is
    // the host's own (a knob nudged by the smallest amount) and applies.
    struct Case
    {
        const char* what;
        float steps;         // single-precision steps from the report
        double belowSingle;  // added below single precision
        bool applies;
    };
    const Case cases[] = {
        {"the report itself", 0, 0.0, false},
        {"the report, differing below single precision", 0, 1e-12, false},
        {"one step above", 1, 0.0, true},
        {"one step below", -1, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
        ASSERT_EQ(plugin->selectProgram(17, vst3host::ValueRoute::processorOnly), kResultOk);
        renderBlocks(driver, 1);
        const vst3host::ParamValueQueue* report = driver.outputChanges().find(kGain);
        ASSERT_NE(report, nullptr);
        const auto reported = static_cast<float>(report->points().back().value);
        float handedBack = reported;
        for (float step = 0; step < std::abs(c.steps); ++step)
            handedBack = std::nextafter(handedBack, c.steps > 0 ? 1.0f : 0.0f);
        const double value = static_cast<double>(handedBack) + c.belowSingle;

        // A controller call for another parameter takes the program over: the gain the
        // controller then holds is what a report handed back leaves.
        ASSERT_EQ(plugin->controller()->setParamNormalized(kVolume, 0.3), kResultOk);
        const ParamValue taken = plugin->normalizedValue(kGain);

        ASSERT_EQ(plugin->controller()->setParamNormalized(kGain, value), kResultOk);
        EXPECT_EQ(plugin->normalizedValue(kGain), c.applies ? value : taken);
    }
}

TEST(ProductProgramPaths, AProgramChosenAgainOnOnePathAloneAppliesOnceBothCopiesOfTheFirstChoiceArrived)
{
    // A choice sent on both paths has both its copies once they arrived: nothing of it is left
    // to swallow a later choice of the same program, on either path alone. Between the two
    // choices the host loads a state, or automates the gain on the processor; the second choice
    // puts the program back.
    const int32 program = 9;
    const std::vector<char> state = [] {
        auto source = producttest::newInstance();
        EXPECT_EQ(source->selectProgram(20), kResultTrue);
        return source->saveState();
    }();
    using Route = vst3host::ValueRoute;
    for (const auto& [route, again] : {std::pair{Route::controllerThenProcessor, Route::controllerOnly},
                                      std::pair{Route::processorThenController, Route::controllerOnly},
                                      std::pair{Route::controllerThenProcessor, Route::processorOnly},
                                      std::pair{Route::processorThenController, Route::processorOnly}}) {
        for (const bool stateBetween : {true, false}) {
            SCOPED_TRACE(std::string(route == Route::controllerThenProcessor ? "controller first" : "processor first") +
                         (stateBetween ? ", a state between" : ", automation between") +
                         (again == Route::controllerOnly ? ", again on the controller" : ", again on the processor"));
            auto plugin = producttest::newInstance();
            ASSERT_TRUE(plugin);
            vst3host::ProcessDriver driver(*plugin);
            ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
            plugin->selectProgram(program, route);
            renderBlocks(driver, 1);
            plugin->relay().flush();
            ASSERT_EQ(coreValues(*plugin), expectedAfter(program).core);

            if (stateBetween) {
                ASSERT_TRUE(plugin->loadState(state).ok());
            } else {
                ASSERT_EQ(plugin->setParameter(kGain, 0.9, vst3host::ValueRoute::processorOnly), kResultOk);
            }
            renderBlocks(driver, 1, 1);
            ASSERT_NE(coreValues(*plugin), expectedAfter(program).core);

            plugin->selectProgram(program, again);
            renderBlocks(driver, 1, 2);
            driver.passOutputChangesToController();  // the host hands on the block's report
            EXPECT_EQ(coreValues(*plugin), expectedAfter(program).core);
            EXPECT_EQ(controllerValues(*plugin), expectedAfter(program).controller);
        }
    }
}

TEST(ProductProgramPaths, AnEarlierProgramChosenOnTheControllerAloneAppliesAfterTheRelayDroppedItsCopy)
{
    // The processor applies A, then B; the host's relay keeps one value per parameter, so it
    // hands the controller only B's copy. A's copy will never come: the host choosing A again on
    // the controller alone is a new choice.
    const int32 first = 3;
    const int32 second = 17;
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
    ASSERT_EQ(plugin->selectProgram(first, vst3host::ValueRoute::processorThenController), kResultOk);
    renderBlocks(driver, 1);
    ASSERT_EQ(plugin->selectProgram(second, vst3host::ValueRoute::processorThenController), kResultOk);
    renderBlocks(driver, 1, 1);
    plugin->relay().flush();
    ASSERT_EQ(coreValues(*plugin), expectedAfter(second).core);

    ASSERT_EQ(plugin->selectProgram(first, vst3host::ValueRoute::controllerOnly), kResultTrue);
    EXPECT_EQ(coreValues(*plugin), expectedAfter(first).core);
    EXPECT_EQ(controllerValues(*plugin), expectedAfter(first).controller);
}

TEST(ProductProgramPaths, AChoiceMadeWhileTheHostsBlockIsInFlightEndsRightHoweverLateTheReportsComeBack)
{
    // A JUCE-based host with live audio: its engine gathers a block's changes (the processor's
    // copy of program A), and before it calls the plug-in with them the user chooses program B
    // on the message thread, which reaches the controller at once. The processor receives A in
    // that block and B in the next; the host relays the processor's reports back late, at its
    // next flush, and reads every value when told. Then the same two choices again with the
    // blocks in their usual order, and once more on the controller alone: nothing of the first
    // race may linger.
    const int32 first = 17;
    const int32 second = 3;
    const Expected expected = expectedAfter(second);
    auto plugin = producttest::newInstance(juceLike());
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
    driver.relayOutputChangesTo(&plugin->relay());
    const auto settle = [&](int firstBlock) {
        for (int turn = 0; turn < 3; ++turn) {
            renderBlocks(driver, 1, firstBlock + turn);
            plugin->relay().flush();
        }
    };
    const auto expectProgram = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::vector<std::string> none;
        EXPECT_EQ(coreValues(*plugin), expected.core);
        EXPECT_EQ(differingTitles(*plugin, controllerValues(*plugin), expected.controller), none) << "controller";
        EXPECT_EQ(differingTitles(*plugin, hostCopyValues(*plugin), expected.controller), none) << "host's copy";
    };

    // First race: B chosen while the block carrying A is in flight.
    ASSERT_EQ(plugin->selectProgram(first), kResultTrue);
    driver.gatherPendingChanges();
    ASSERT_EQ(plugin->selectProgram(second), kResultTrue);
    renderBlocks(driver, 1);     // A reaches the processor
    renderBlocks(driver, 1, 1);  // then B
    plugin->relay().flush();     // the reports come back
    settle(2);
    expectProgram("B chosen while A's block was in flight");

    // Second race, after the host went back to the first program.
    ASSERT_EQ(plugin->selectProgram(0), kResultTrue);
    settle(5);
    ASSERT_EQ(plugin->selectProgram(first), kResultTrue);
    settle(8);
    ASSERT_EQ(plugin->selectProgram(second), kResultTrue);
    settle(11);
    expectProgram("A, then B, each with its own blocks");

    // Nor may any copy still be awaited that never comes: B chosen on the controller alone
    // (as hosts that tell only the controller do) is a new choice.
    ASSERT_EQ(plugin->selectProgram(0), kResultTrue);
    settle(14);
    ASSERT_EQ(plugin->selectProgram(second, vst3host::ValueRoute::controllerOnly), kResultTrue);
    settle(17);
    expectProgram("B on the controller alone");
    EXPECT_EQ(plugin->handler().restartsOffTheUiThread(), 0u);
}
