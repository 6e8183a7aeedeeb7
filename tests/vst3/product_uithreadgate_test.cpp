// The built bundle's one-thread-at-a-time gate on the UI side, with the host's two threads
// made to meet at a known point instead of by chance. The host offers its run loop in the host
// context and on the editor's frame and turns it from a second thread, as Carla does. It stops
// inside a call the plug-in makes to it from one of the host's own controller or view calls
// (restartComponent as a state load or a value returns, the loop's unregistering as the view
// closes), and there its audio thread applies a program from a block's input changes, which
// the plug-in's timers take into the controller and tell the host of at their next turn, and
// its second thread turns the loop with every timer due. While the host's call is under way no
// callback may run: the turn finds the gate taken and does nothing, and the host hears nothing
// from its second thread. The same turn right after the call tells it.
//
// And the plug-in's own thread (for Ardour 7's family) inside restartComponent when the host
// terminates the plug-in and calls the controller back from that thread: terminate must not wait
// for the thread while it holds the gate.
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/processdriver.h"
#include "tools/vst3host/runloop.h"

#include "tests/support/keptproductmodule.h"
#include "tests/vst3/automatedaudiothread.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include "tests/support/deathtests.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace std::chrono_literals;

namespace {

constexpr ParamID kVolume = 0;
constexpr ParamID kTonalMods = 105;  // the impulse-response stage's switch: a new latency
constexpr ParamID kProgramChange = 0x70727374;
constexpr int32 kTyrant = 17;
constexpr int32 kDefaultStereo = 2;
constexpr int kBlock = 64;

// One instance in a host that offers its run loop in the host context (the plug-in's own
// notification timer runs on it) and turns it from a second thread. The audio runs on the
// test's thread when the test asks for a block.
class LoopTurningHost
{
public:
    LoopTurningHost()
    {
        vst3host::HostHabits habits;
        habits.name = "Carla";
        habits.runLoop = &loop;
        std::string error;
        plugin = vst3host::PluginInstance::create(producttest::keptProductModule(), error, nullptr, habits);
        EXPECT_TRUE(plugin) << error;
        if (!plugin)
            return;
        driver = std::make_unique<vst3host::ProcessDriver>(*plugin);
        EXPECT_EQ(driver->start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
    }

    vst3host::PluginInstance& instance() { return *plugin; }
    vst3host::RunLoop& runLoop() { return loop; }

    // The host's audio thread applies `program` from a block's input changes; the controller
    // hears of it only at the plug-in's next turn. A block runs first: what the first block
    // after a state load brings counts as queued before the load, and the host's call may be
    // one.
    void processorAppliesProgram(int32 program)
    {
        EXPECT_EQ(driver->process(kBlock), kResultOk);
        EXPECT_EQ(plugin->selectProgram(program, vst3host::ValueRoute::processorOnly), kResultOk);
        EXPECT_EQ(driver->process(kBlock), kResultOk);
    }

    // One turn of the loop by the host's second thread, every timer due. Answers how many
    // restartComponent calls came on that thread.
    std::size_t turnFromAnotherThread()
    {
        const std::size_t before = plugin->handler().restartsOffTheUiThread();
        loop.makeEveryTimerDue();
        std::thread([this] { loop.turnWithoutWaiting(); }).join();
        return plugin->handler().restartsOffTheUiThread() - before;
    }

private:
    vst3host::RunLoop loop;  // outlives the instance
    std::unique_ptr<vst3host::PluginInstance> plugin;
    std::unique_ptr<vst3host::ProcessDriver> driver;
};

// Where the host stops inside its own call: the first time it is called on the UI thread, the
// processor applies a program and the second thread turns the loop. Answers what that turn told.
class MeetingPoint
{
public:
    explicit MeetingPoint(LoopTurningHost& host) : host(host) {}

    void operator()()
    {
        if (std::this_thread::get_id() != uiThread || told)
            return;
        host.processorAppliesProgram(kDefaultStereo);
        told = host.turnFromAnotherThread();
    }
    // Unset when the host's call never reached the point.
    std::optional<std::size_t> toldMeanwhile() const { return told; }

private:
    LoopTurningHost& host;
    const std::thread::id uiThread = std::this_thread::get_id();
    std::optional<std::size_t> told;
};

// The host's stream over a saved state.
class StateStream : public MemoryStream
{
public:
    explicit StateStream(const std::vector<char>& bytes)
    {
        write(const_cast<char*>(bytes.data()), static_cast<int32>(bytes.size()), nullptr);
        seek(0, kIBSeekSet, nullptr);
    }
};

} // namespace

TEST(ProductThreads, NoCallbackRunsFromAnotherThreadWhileAStateLoadOrAValueTellsTheHost)
{
    const std::vector<char> tyrant = producttest::programStates({"Tyrant"}).at(0);
    struct ControllerCall
    {
        const char* what;
        std::function<tresult(vst3host::PluginInstance&, IBStream*)> call;
    };
    const ControllerCall calls[] = {
        {"IComponent::setState", [](auto& plugin, IBStream* state) { return plugin.component()->setState(state); }},
        {"IEditController::setState",
         [](auto& plugin, IBStream* state) { return plugin.controller()->setState(state); }},
        {"setComponentState",
         [](auto& plugin, IBStream* state) { return plugin.controller()->setComponentState(state); }},
        {"setParamNormalized, a program",
         [](auto& plugin, IBStream*) {
             return plugin.controller()->setParamNormalized(kProgramChange, *plugin.programValue(kTyrant));
         }},
        {"setParamNormalized, a new latency",
         [](auto& plugin, IBStream*) { return plugin.controller()->setParamNormalized(kTonalMods, 1.0); }},
    };
    for (const ControllerCall& c : calls) {
        SCOPED_TRACE(c.what);
        LoopTurningHost host;
        vst3host::PluginInstance& plugin = host.instance();
        // The host stops inside the restartComponent by which the call tells it what changed.
        MeetingPoint meeting(host);
        plugin.handler().setRestartListener([&meeting](int32) { meeting(); });
        StateStream state(tyrant);
        EXPECT_EQ(c.call(plugin, &state), kResultOk);
        plugin.handler().setRestartListener({});

        ASSERT_TRUE(meeting.toldMeanwhile()) << "the call told the host as it returned";
        EXPECT_EQ(*meeting.toldMeanwhile(), 0u) << "a callback ran on the host's other thread during the call";
        EXPECT_EQ(host.turnFromAnotherThread(), 1u) << "once the call has returned, the turn tells the host";
    }
}

TEST(ProductThreads, NoCallbackRunsFromAnotherThreadWhileTheViewIsRemovedOrDeleted)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "the editor needs an X display";
    struct ViewCall
    {
        const char* what;
        std::function<void(vst3host::EditorSession&)> call;
    };
    const ViewCall calls[] = {
        {"removed", [](vst3host::EditorSession& session) { session.close(); }},
        {"the last release, still attached", [](vst3host::EditorSession& session) { session.releaseAttachedView(); }},
    };
    for (const ViewCall& c : calls) {
        SCOPED_TRACE(c.what);
        LoopTurningHost host;
        vst3host::EditorOptions options;
        options.runLoop = &host.runLoop();
        options.keepSteppedValuesOnGrid = false;
        std::string error;
        auto session = vst3host::EditorSession::open(host.instance(), error, options);
        ASSERT_TRUE(session) << error;
        session->runFor(60ms);  // the editor drawn, its timers ticking
        // The host stops as the view takes its first handler off the loop.
        MeetingPoint meeting(host);
        host.runLoop().setUnregisterListener([&meeting] { meeting(); });
        c.call(*session);
        host.runLoop().setUnregisterListener({});

        ASSERT_TRUE(meeting.toldMeanwhile()) << "the view took its handlers off the host's loop";
        EXPECT_EQ(*meeting.toldMeanwhile(), 0u) << "a callback ran on the host's other thread during the call";
        EXPECT_EQ(host.turnFromAnotherThread(), 1u) << "once the call has returned, the turn tells the host";
        EXPECT_EQ(host.runLoop().eventHandlerCount(), 0u) << "the closed editor left nothing on the loop";
        EXPECT_EQ(host.runLoop().timerCount(), 1u) << "only the plug-in's own notification timer";
    }
}

namespace {

// Whether thread `tid` of this process is blocked in the kernel (waiting for a lock, a
// condition or another thread) rather than running or ready to run.
bool threadIsBlocked(pid_t tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t nameEnd = line.rfind(')');  // the state follows the thread's name
    if (nameEnd == std::string::npos || nameEnd + 2 >= line.size())
        return false;
    const char state = line[nameEnd + 2];
    return state == 'S' || state == 'D';
}

// Waits for `done`, at most `limit`; answers whether it came.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

[[noreturn]] void fail(const char* what, int code)
{
    std::fprintf(stderr, "%s\n", what);
    std::_Exit(code);
}

// In a process of its own, since a plug-in that deadlocks leaves threads no one can end. As
// Ardour 7 without an open editor: a program change with a new latency, which the plug-in's own
// thread tells the host half a second later. Inside that restartComponent the host waits until
// its UI thread, terminating the plug-in, is blocked, then calls the controller back from the
// plug-in's thread, as Ardour reads values there. Nothing else holds the gate meanwhile and the
// plug-in's thread holds no lock of the plug-in's inside the host, so the first place terminate
// blocks is where it waits for that thread to end.
[[noreturn]] void terminateWhileTheOwnThreadCallsBack()
{
    vst3host::HostHabits ardour;
    ardour.name = "Ardour";
    std::string error;
    auto plugin = vst3host::PluginInstance::create(producttest::keptProductModule(), error, nullptr, ardour);
    if (!plugin)
        fail(error.c_str(), 2);

    const std::thread::id uiThread = std::this_thread::get_id();
    std::atomic<bool> insideRestart{false};
    std::atomic<pid_t> terminatingThread{0};
    std::atomic<bool> terminated{false};
    std::atomic<bool> calledBack{false};
    IEditController* controller = plugin->controller();
    plugin->handler().setRestartListener([&](int32) {
        if (std::this_thread::get_id() == uiThread)
            return;
        insideRestart = true;
        waitFor([&] {
            const pid_t tid = terminatingThread.load();
            return terminated.load() || (tid != 0 && threadIsBlocked(tid));
        }, 5000ms);
        controller->getParamNormalized(kVolume);
        calledBack = true;
    });
    if (plugin->selectProgram(kTyrant) != kResultOk)
        fail("the program change failed", 3);
    if (!waitFor([&] { return insideRestart.load(); }, 5000ms))
        fail("the plug-in's own thread never told the host of the new latency", 4);

    std::thread terminating([&] {
        terminatingThread = gettid();
        plugin->component()->terminate();
        terminated = true;
    });
    if (!waitFor([&] { return terminated.load(); }, 5000ms))
        fail("terminate never returned: it waited for the plug-in's thread, which waited for the gate terminate held",
             1);
    terminating.join();
    if (!calledBack)
        fail("the host's call back never returned", 5);
    plugin->handler().setRestartListener({});
    plugin.reset();
    std::_Exit(0);
}

} // namespace

TEST(ProductThreads, TerminateEndsWhileTheOwnThreadInsideRestartComponentCallsTheControllerBack)
{
    if (!testsupport::programCanStartItselfAgain())
        GTEST_SKIP() << testsupport::noDeathTestsUnderEmulation;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(terminateWhileTheOwnThreadCallsBack(), ::testing::ExitedWithCode(0), "");
}
