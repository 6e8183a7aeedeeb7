// How the built bundle tells hosts of different kinds what changed behind their back
// (restartComponent after a program change, a state load or a new latency): as the controller
// call returns, and from a timer on the host's run loop for what the processor applied where the
// host offers a loop; for Ardour 7 and its family without a run loop after their loading calls. Always on the host's UI thread, except the own
// thread that tells Ardour 7 of a new latency; and hosts that take restartComponent slowly, or
// run it on their UI thread and make the caller wait, can terminate the plug-in and unload the
// module right after a program change.
#include "productbundle.h"

#include "tools/vst3host/processdriver.h"
#include "tools/vst3host/runloop.h"

#include <gtest/gtest.h>

#include "tests/support/deathtests.h"

#include "public.sdk/source/common/memorystream.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace std::chrono_literals;

namespace {

constexpr ParamID kProgramChange = 0x70727374;
constexpr ParamID kTonalMods = 105;  // the impulse-response stage's switch
constexpr int32 kTyrant = 17;         // impulse-response stage on in "Norm": 128 samples
constexpr int32 kDefaultStereo = 2;  // stage off: 0 samples
constexpr int kBlock = 64;

int32 restartsSoFar(const vst3host::PluginInstance& plugin)
{
    return static_cast<int32>(const_cast<vst3host::PluginInstance&>(plugin).handler().restartRequests().size());
}

} // namespace

TEST(ProductHostNotification, AHostOfferingItsRunLoopIsToldAsItsCallsReturnAndOfTheProcessorsProgramsByATimer)
{
    for (const auto offer : {vst3host::HostHabits::RunLoopOffer::inInstanceContext,
                             vst3host::HostHabits::RunLoopOffer::inFactoryContextOnly}) {
        SCOPED_TRACE(offer == vst3host::HostHabits::RunLoopOffer::inInstanceContext ? "in the instance's context"
                                                                                    : "in the factory's context");
        vst3host::RunLoop loop;
        vst3host::HostHabits habits;
        habits.runLoop = &loop;
        habits.runLoopOffer = offer;
        auto plugin = producttest::newInstance(habits);
        ASSERT_TRUE(plugin);
        EXPECT_EQ(loop.timerCount(), 1u);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
        plugin->handler().clear();

        // The host's own program change: told as the call returns, once; the loop finds nothing
        // left to tell.
        ASSERT_EQ(plugin->selectProgram(kTyrant), kResultOk);
        EXPECT_EQ(plugin->handler().restartRequests(), (std::vector<int32>{kParamValuesChanged | kLatencyChanged}));
        loop.runFor(100ms);
        ASSERT_EQ(restartsSoFar(*plugin), 1);

        // A program the processor applied: the loop's turn takes it into the controller and
        // tells the host.
        plugin->handler().clear();
        ASSERT_EQ(plugin->selectProgram(kDefaultStereo, vst3host::ValueRoute::processorOnly), kResultOk);
        ASSERT_EQ(driver.process(kBlock), kResultOk);
        EXPECT_EQ(restartsSoFar(*plugin), 0);
        loop.runFor(100ms);
        ASSERT_EQ(plugin->handler().restartRequests(), (std::vector<int32>{kParamValuesChanged | kLatencyChanged}));
        EXPECT_EQ(plugin->normalizedValue(kProgramChange), *plugin->programValue(kDefaultStereo));

        // A latency change through one value: as the call returns.
        plugin->handler().clear();
        ASSERT_EQ(plugin->controller()->setParamNormalized(kTonalMods, 1.0), kResultOk);
        EXPECT_EQ(plugin->handler().restartRequests(), std::vector<int32>{kLatencyChanged});
        loop.runFor(100ms);
        EXPECT_EQ(restartsSoFar(*plugin), 1);
        EXPECT_EQ(plugin->handler().restartsOffTheUiThread(), 0u);

        driver.stop();
        plugin.reset();
        EXPECT_EQ(loop.timerCount(), 0u) << "terminate takes its timer off the host's loop";
    }
}

TEST(ProductHostNotification, AHostWithoutRunLoopIsToldAsTheControllerCallReturnsOnItsUiThread)
{
    // JUCE 7 without an open editor: no run loop, no controller call after its program change
    // unless it has values to hand over, and an assertion for any restart off its message thread.
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
    driver.relayOutputChangesTo(&plugin->relay());
    plugin->handler().clear();

    ASSERT_EQ(plugin->selectProgram(kTyrant), kResultOk);
    ASSERT_EQ(plugin->handler().restartRequests(), (std::vector<int32>{kParamValuesChanged | kLatencyChanged}));

    // A program that reaches the processor first: the host hears of it when it hands the
    // processor's report to the controller.
    plugin->handler().clear();
    ASSERT_EQ(plugin->selectProgram(kDefaultStereo, vst3host::ValueRoute::processorThenController), kResultOk);
    ASSERT_EQ(driver.process(kBlock), kResultOk);
    EXPECT_EQ(restartsSoFar(*plugin), 0);
    plugin->relay().flush();
    ASSERT_EQ(plugin->handler().restartRequests(), (std::vector<int32>{kParamValuesChanged | kLatencyChanged}));

    // No thread of the plug-in's own tells it anything later.
    for (int block = 0; block < 10; ++block) {
        ASSERT_EQ(driver.process(kBlock), kResultOk);
        std::this_thread::sleep_for(70ms);
    }
    EXPECT_EQ(restartsSoFar(*plugin), 1);
    EXPECT_EQ(plugin->handler().restartsOffTheUiThread(), 0u);
}

TEST(ProductHostNotification, ArdourHearsOfANewLatencyFromTheOwnThreadOnlyWhenItGivesNoTurn)
{
    // Ardour 7 without an open editor: after its program change it only processes. Half a
    // second later the plug-in's own thread tells it of the new latency (it has the values from
    // the processor's report); the values' news waits for a turn on its UI thread.
    auto plugin = producttest::newInstance(producttest::ardourSevenHabits());
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
    plugin->handler().clear();
    ASSERT_EQ(plugin->selectProgram(kTyrant), kResultOk);
    EXPECT_EQ(restartsSoFar(*plugin), 0);
    const auto loaded = std::chrono::steady_clock::now();
    while (restartsSoFar(*plugin) == 0 && std::chrono::steady_clock::now() - loaded < 5s) {
        ASSERT_EQ(driver.process(kBlock), kResultOk);
        std::this_thread::sleep_for(5ms);
    }
    std::vector<vst3host::ComponentHandler::Restart> restarts = plugin->handler().restarts();
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].flags, kLatencyChanged);
    EXPECT_FALSE(restarts[0].onUiThread);
    EXPECT_EQ(plugin->processor()->getLatencySamples(), 128u);

    // The next value Ardour sets tells what is left; a host that gives that turn in time
    // hears of the next program there, and the own thread finds nothing left to send.
    ASSERT_EQ(plugin->setParameter(0, 0.5), kResultOk);
    restarts = plugin->handler().restarts();
    ASSERT_EQ(restarts.size(), 2u);
    EXPECT_EQ(restarts[1].flags, kParamValuesChanged);
    EXPECT_TRUE(restarts[1].onUiThread);

    plugin->handler().clear();
    ASSERT_EQ(plugin->selectProgram(kDefaultStereo), kResultOk);
    ASSERT_EQ(driver.process(kBlock), kResultOk);
    driver.passOutputChangesToController();
    ASSERT_EQ(plugin->handler().restartRequests(), (std::vector<int32>{kParamValuesChanged | kLatencyChanged}));
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(restartsSoFar(*plugin), 1);
}

namespace {

// What differs between the host's own copy of the values and the latency (what it shows,
// automates and saves) and the plug-in's: parameter titles, and "latency".
std::vector<std::string> staleInHostCopy(vst3host::PluginInstance& plugin)
{
    const vst3host::ComponentHandler::ValueCopy copy = plugin.handler().valueCopy();
    std::vector<std::string> stale;
    for (const vst3host::ParameterDescription& parameter : plugin.parameters()) {
        const auto held = copy.values.find(parameter.id);
        if (held == copy.values.end() || held->second != plugin.normalizedValue(parameter.id))
            stale.push_back(parameter.title);
    }
    if (copy.latencySamples != plugin.processor()->getLatencySamples())
        stale.push_back("latency");
    return stale;
}

std::vector<char> stateAfterProgram(int32 program)
{
    auto source = producttest::newInstance();
    EXPECT_EQ(source->selectProgram(program), kResultTrue);
    EXPECT_EQ(source->setParameter(0, 0.42), kResultTrue);  // and the volume moved off the preset
    return source->saveState();
}

// A state stream that hands control back to the host as the plug-in starts reading it (a host
// whose stream reads a file and keeps its loop turning meanwhile, or a slow disk).
class StreamCallingBack : public MemoryStream
{
public:
    StreamCallingBack(const std::vector<char>& content, std::function<void()> atFirstRead)
        : firstRead(std::move(atFirstRead))
    {
        write(const_cast<char*>(content.data()), static_cast<int32>(content.size()), nullptr);
        seek(0, kIBSeekSet, nullptr);
    }
    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) SMTG_OVERRIDE
    {
        if (firstRead)
            std::exchange(firstRead, nullptr)();
        return MemoryStream::read(buffer, numBytes, numBytesRead);
    }

private:
    std::function<void()> firstRead;
};

} // namespace

TEST(ProductHostNotification, AHostReadingItsValuesRightAfterItsOwnProgramChangeOrStateLoadHasTheNewOnes)
{
    // Hosts that read every value and the latency as their own program change or state load
    // returns, in the same task, without turning a loop first: JUCE-based hosts (JUCE 7 without
    // a run loop, newer ones with one) and Ardour 8, which offers its run loop but never turns
    // it in a headless session. What they hold then is what they show, compensate and save.
    using Offer = vst3host::HostHabits::RunLoopOffer;
    struct Case
    {
        const char* what;
        const char* name;
        bool offersRunLoop;
        Offer offer;
    };
    const Case cases[] = {
        {"run loop offered, never turned", "morlix-host", true, Offer::inInstanceContext},
        {"run loop offered to the factory only, never turned", "morlix-host", true, Offer::inFactoryContextOnly},
        {"no run loop", "morlix-host", false, Offer::inInstanceContext},
        {"Ardour 8 headless: run loop offered, never turned", "Ardour", true, Offer::inInstanceContext},
    };
    const std::vector<char> tyrantState = stateAfterProgram(kTyrant);
    const std::vector<char> defaultState = stateAfterProgram(kDefaultStereo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vst3host::RunLoop loop;
        vst3host::HostHabits habits;
        habits.name = c.name;
        habits.restart.readsValues = true;
        if (c.offersRunLoop)
            habits.runLoop = &loop;
        habits.runLoopOffer = c.offer;
        auto plugin = producttest::newInstance(habits);
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
        ASSERT_TRUE(staleInHostCopy(*plugin).empty());

        const std::function<void()> steps[] = {
            [&] { ASSERT_EQ(plugin->selectProgram(kTyrant), kResultTrue); },
            [&] { ASSERT_TRUE(plugin->loadState(defaultState).ok()); },
            [&] { ASSERT_EQ(plugin->selectProgram(kDefaultStereo), kResultTrue); },
            [&] { ASSERT_TRUE(plugin->loadState(tyrantState).ok()); },
            [&] { ASSERT_EQ(plugin->selectProgram(kTyrant), kResultTrue); },
        };
        for (std::size_t step = 0; step < std::size(steps); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            steps[step]();
            EXPECT_EQ(staleInHostCopy(*plugin), std::vector<std::string>{});
            // The processor's copy of the program, and the blocks after, change nothing more.
            for (int block = 0; block < 3; ++block)
                ASSERT_EQ(driver.process(kBlock), kResultOk);
            EXPECT_EQ(staleInHostCopy(*plugin), std::vector<std::string>{});
        }
        EXPECT_EQ(plugin->processor()->getLatencySamples(), 128u);

        // A program the processor applied on its own (host automation of "MyPresets"): a host
        // that never turns its loop hears of it at its next controller call.
        ASSERT_EQ(plugin->selectProgram(kDefaultStereo, vst3host::ValueRoute::processorOnly), kResultOk);
        ASSERT_EQ(driver.process(kBlock), kResultOk);
        ASSERT_EQ(plugin->setParameter(0, 0.3), kResultTrue);
        EXPECT_EQ(staleInHostCopy(*plugin), std::vector<std::string>{});
        EXPECT_EQ(plugin->handler().valueCopy().latencySamples, 0u);
        EXPECT_EQ(plugin->handler().restartsOffTheUiThread(), 0u);
    }
}

TEST(ProductHostNotification, ArdoursFamilyWithoutARunLoopIsToldNothingInsideItsLoadingCalls)
{
    // Hosts built on Ardour's code name themselves otherwise; without a run loop each of them
    // waits on itself when told inside its own program change or state load. Any other host is
    // told as the call returns. A loop that refuses timers counts as none.
    const std::vector<char> tyrantState = stateAfterProgram(kTyrant);
    const std::pair<const char*, bool> hosts[] = {
        {"Ardour", true},  {"Ardour 7.3", true},    {"Mixbus", true},      {"Mixbus32C", true},
        {"LiveTrax", true}, {"morlix-host", false}, {"Bitwig Studio", false}, {"Ardvark", false},
    };
    for (const bool loopRefusingTimers : {false, true}) {
        for (const auto& [name, ardourFamily] : hosts) {
            SCOPED_TRACE(std::string(name) + (loopRefusingTimers ? ", a run loop refusing timers" : ", no run loop"));
            vst3host::RunLoop loop;
            loop.refuseTimers(true);
            vst3host::HostHabits habits;
            habits.name = name;
            if (loopRefusingTimers)
                habits.runLoop = &loop;
            auto plugin = producttest::newInstance(habits);
            ASSERT_TRUE(plugin);
            vst3host::ProcessDriver driver(*plugin);
            ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
            ASSERT_EQ(plugin->selectProgram(kTyrant), kResultOk);
            EXPECT_EQ(restartsSoFar(*plugin), ardourFamily ? 0 : 1);
            ASSERT_EQ(driver.process(kBlock), kResultOk);
            plugin->handler().clear();
            ASSERT_TRUE(plugin->loadState(stateAfterProgram(kDefaultStereo)).ok());
            EXPECT_EQ(restartsSoFar(*plugin) > 0, !ardourFamily);
        }
    }
}

TEST(ProductHostNotification, AHostTurningItsLoopWhileAStateIsReadHearsNothingBeforeTheLoadReturns)
{
    // The processor applied a program, which the loop's timer would tell. The host turns its loop
    // while the plug-in reads the state stream, inside setState or setComponentState: nothing
    // may be told before the call returns; the call tells as it returns.
    const std::vector<char> state = stateAfterProgram(kDefaultStereo);
    for (const bool componentCall : {true, false}) {
        SCOPED_TRACE(componentCall ? "setState" : "setComponentState");
        vst3host::RunLoop loop;
        vst3host::HostHabits habits;
        habits.runLoop = &loop;
        auto plugin = producttest::newInstance(habits);
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
        ASSERT_EQ(plugin->selectProgram(kTyrant, vst3host::ValueRoute::processorOnly), kResultOk);
        ASSERT_EQ(driver.process(kBlock), kResultOk);
        plugin->handler().clear();

        int toldWhileReading = -1;
        StreamCallingBack stream(state, [&] {
            loop.runFor(60ms);
            toldWhileReading = restartsSoFar(*plugin);
        });
        ASSERT_EQ(componentCall ? plugin->component()->setState(&stream)
                                : plugin->controller()->setComponentState(&stream),
                  kResultOk);
        EXPECT_EQ(toldWhileReading, 0);
        EXPECT_EQ(restartsSoFar(*plugin), 1) << "told as the call returns";
        EXPECT_EQ(plugin->handler().restartsOffTheUiThread(), 0u);
    }
}

TEST(ProductHostNotification, ArdourSevenInsideAStateLoadLongerThanTheGraceHearsNothingFromTheOwnThread)
{
    // Ardour 7 changes the program (a new latency: the own thread is due half a second later),
    // then loads a state whose stream takes 1.2 s to read. The own thread must not call the host
    // inside that call; once it has returned, it tells the new latency.
    // The state is made first (by an instance of its own), so that the load begins well within
    // the half second however slow the machine (an emulated one too).
    const std::vector<char> state = stateAfterProgram(kTyrant);
    auto plugin = producttest::newInstance(producttest::ardourSevenHabits());
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, kBlock, kOffline, 120.0}), kResultOk);
    plugin->handler().clear();
    ASSERT_EQ(plugin->selectProgram(kTyrant), kResultOk);
    ASSERT_EQ(driver.process(kBlock), kResultOk);

    int32 toldWhileReading = -1;
    StreamCallingBack slowStream(state, [&] {
        std::this_thread::sleep_for(1200ms);
        toldWhileReading = restartsSoFar(*plugin);
    });
    ASSERT_EQ(plugin->component()->setState(&slowStream), kResultOk);
    EXPECT_EQ(toldWhileReading, 0);
    EXPECT_EQ(restartsSoFar(*plugin), 0) << "nothing as the loading call returns either";

    // Until the own thread's restart has been told and the host has read the latency in it.
    const auto loaded = std::chrono::steady_clock::now();
    while ((restartsSoFar(*plugin) == 0 || plugin->handler().restartUnderWay())
           && std::chrono::steady_clock::now() - loaded < 5s) {
        ASSERT_EQ(driver.process(kBlock), kResultOk);
        std::this_thread::sleep_for(5ms);
    }
    const std::vector<vst3host::ComponentHandler::Restart> restarts = plugin->handler().restarts();
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].flags, kLatencyChanged);
    EXPECT_EQ(plugin->handler().valueCopy().latencySamples, 128u);
}

namespace {

struct TeardownCase
{
    const char* what;
    vst3host::HostHabits habits;
    bool offersRunLoop = false;
    std::chrono::milliseconds beforeTerminate{0};
};

// In a process of its own: a fresh module, a program change with a new latency, blocks for
// `beforeTerminate`, then terminate, the module's unload and the process's exit. The exit code
// says what went wrong.
[[noreturn]] void programChangeThenUnload(TeardownCase c)
{
    vst3host::RunLoop loop;  // the host's UI loop; never pumped here, as in a host busy terminating
    c.habits.restart.uiLoop = &loop;
    if (c.offersRunLoop)
        c.habits.runLoop = &loop;
    std::string error;
    auto module = vst3host::Module::load(PRODUCT_BUNDLE_DIR, error);
    if (!module)
        std::_Exit(2);
    auto plugin = vst3host::PluginInstance::create(*module, error, nullptr, c.habits);
    if (!plugin)
        std::_Exit(3);
    {
        vst3host::ProcessDriver driver(*plugin);
        if (driver.start({48000.0, kBlock, kRealtime, 120.0}) != kResultOk)
            std::_Exit(4);
        plugin->selectProgram(kTyrant);
        const auto changed = std::chrono::steady_clock::now();
        do {
            driver.process(kBlock);
            std::this_thread::sleep_for(1ms);
        } while (std::chrono::steady_clock::now() - changed < c.beforeTerminate);
    }
    const bool waitedInVain = plugin->handler().waitedInVain();
    plugin.reset();  // terminate and release
    module.reset();  // ModuleExit and dlclose
    std::_Exit(waitedInVain ? 5 : 0);
}

} // namespace

TEST(ProductHostNotification, HostsTakingRestartSlowlyOrOnTheirUiThreadUnloadThePluginRightAfterAProgramChange)
{
    if (!testsupport::programCanStartItselfAgain())
        GTEST_SKIP() << testsupport::noDeathTestsUnderEmulation;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using Kind = vst3host::RestartHabit::Kind;
    const auto habits = [](const char* name, Kind kind, std::chrono::milliseconds duration) {
        vst3host::HostHabits h;
        h.name = name;
        h.restart.kind = kind;
        h.restart.duration = duration;
        h.restart.readsValues = true;
        return h;
    };
    std::vector<TeardownCase> cases;
    for (const auto delay : {0ms, 480ms, 520ms, 650ms}) {
        cases.push_back({"blocks 2.1 s", habits("morlix-host", Kind::blocks, 2100ms), false, delay});
        cases.push_back({"waits for its UI thread", habits("morlix-host", Kind::runsOnUiThreadAndWaits, 0ms), false, delay});
        cases.push_back({"waits for its UI thread, run loop offered",
                         habits("morlix-host", Kind::runsOnUiThreadAndWaits, 0ms), true, delay});
        cases.push_back({"Ardour 7, blocks 300 ms", habits("Ardour", Kind::blocks, 300ms), false, delay});
    }
    // The own thread inside a restart that takes longer than any wait terminate might have
    // given up after: it is waited for, never left to return into an unloaded module.
    for (const auto delay : {520ms, 650ms})
        cases.push_back({"Ardour 7, blocks 2.1 s", habits("Ardour", Kind::blocks, 2100ms), false, delay});
    for (const TeardownCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", terminated after " + std::to_string(c.beforeTerminate.count()) + " ms");
        EXPECT_EXIT(programChangeThenUnload(c), ::testing::ExitedWithCode(0), "");
    }
}
