// The built bundle in a host that turns the run loop it offers from two threads at once, as
// Carla's own host does: its engine's idle thread turns the loop every 25 ms (every ready
// descriptor's handler, then every due timer), while its main thread makes the view and
// controller calls (now and then another screen scale too) and turns the loop itself when it
// shows or hides the editor and around a state load. The loop is offered on the editor's frame
// and in the host context, so the plug-in's own notification timer runs on it too. The
// plug-in's callbacks then call the host from the idle thread (restartComponent, resizeView, the
// edits of a mouse drag) while the main thread may be waiting to enter. Audio runs all the
// while.
//
// Without the plug-in's one-thread-at-a-time gate, two threads draw the editor at once (a crash
// in the optimised build now and then; a race the ThreadSanitizer build reports every time).
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/loopturningthread.h"
#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/processdriver.h"
#include "tools/vst3host/runloop.h"

#include "tests/support/keptproductmodule.h"
#include "tests/vst3/automatedaudiothread.h"

#include <gtest/gtest.h>

#include "tests/support/sentinput.h"  // after gtest: Xlib's macros

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kBass = 1;
constexpr ParamID kGain = 4;
constexpr ParamID kPage = 39;
constexpr ParamID kScaleGui = 131077;
constexpr double kNormalScale = 3.0;  // 100 %
constexpr double kOptionsPage = 10.0;
constexpr int kCycles = 50;
// The window positions of the Gain and Bass knobs' centres on the main page at 100 %.
constexpr int kKnobY = 318;
constexpr int kGainKnobX = 292;
constexpr int kBassKnobX = 432;

vst3host::HostHabits carlaHabits(vst3host::RunLoop& loop)
{
    vst3host::HostHabits habits;
    habits.name = "Carla";
    habits.runLoop = &loop;
    // Carla takes restartComponent on whichever thread calls and reads the values there.
    habits.restart.readsValues = true;
    habits.stateLoading = {vst3host::StateLoading::ControllerCall::controllersOwnSetState, true, true};
    return habits;
}

vst3host::EditorOptions carlaEditor(vst3host::RunLoop& loop)
{
    vst3host::EditorOptions options;
    options.runLoop = &loop;
    options.keepSteppedValuesOnGrid = false;  // an Ardour habit
    return options;
}

// A user's input, sent to the editor's window over a display connection of the test's own (the
// host's connection belongs to whichever thread resizes the host window). The plug-in handles
// the events on whichever thread turns the loop next, mostly the idle thread.
class UserInput
{
public:
    UserInput() : display(XOpenDisplay(nullptr)) {}
    ~UserInput()
    {
        if (display)
            XCloseDisplay(display);
    }
    explicit operator bool() const { return display != nullptr; }

    // A drag on a knob of the main page at 100 %.
    void dragKnob(Window editor, int x, int distance)
    {
        testsupport::SentInput in(display, editor);
        in.press(x, kKnobY);
        in.drag(x, kKnobY + distance / 2);
        in.drag(x, kKnobY + distance);
        in.release(x, kKnobY + distance);
    }
    // The next entry of the "GUI Size" menu on the options page at 100 %: the editor resizes
    // from the thread that handles the pick.
    void pickNextGuiSize(Window editor)
    {
        testsupport::SentInput in(display, editor);
        in.click(kGuiSizeMenuX, kGuiSizeMenuY);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the menu opens on a turn of the loop
        in.key(XK_Down);
        in.key(XK_Return);
    }

private:
    static constexpr int kGuiSizeMenuX = 300;
    static constexpr int kGuiSizeMenuY = 275;
    Display* display;
};

// What Carla's main thread does between showing and hiding the editor: values from its
// parameter sliders, a saved and a loaded state (the loop turned around the load), and now and
// then another GUI scale, which resizes the editor.
void useTheEditor(vst3host::PluginInstance& plugin, vst3host::RunLoop& loop, const std::vector<std::vector<char>>& states,
                  int cycle)
{
    const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    for (int step = 0; std::chrono::steady_clock::now() < busyUntil; ++step) {
        EXPECT_EQ(plugin.setParameter(kBass, double((cycle + step) % 11) / 10.0), kResultTrue);
        EXPECT_GE(plugin.normalizedValue(kGain), 0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(plugin.setParameter(kPage, double(cycle % 12) / 11.0), kResultTrue);
    EXPECT_EQ(plugin.saveState().size(), 834u);
    if (cycle % 5 == 2) {
        loop.turnWithoutWaiting();
        EXPECT_TRUE(plugin.loadState(states[static_cast<std::size_t>(cycle / 5) % states.size()]).ok());
        loop.turnWithoutWaiting();
    }
    if (cycle % 10 == 7) {
        EXPECT_EQ(plugin.setParameterPlain(kScaleGui, double(cycle / 10 % 3 + 2)), kResultTrue);
    }
}

} // namespace

TEST(ProductThreads, CarlasRunLoopTurnedFromTwoThreadsWhileTheEditorOpensIsUsedAndCloses)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "the editor needs an X display";
    UserInput user;
    ASSERT_TRUE(user);
    const std::vector<std::vector<char>> states =
        producttest::programStates({"Tyrant", "Default Stereo", "Mystical Donkey"});

    vst3host::RunLoop carlaLoop;
    vst3host::LoopTurningThread idleThread(carlaLoop);
    std::string error;
    auto plugin =
        vst3host::PluginInstance::create(producttest::keptProductModule(), error, nullptr, carlaHabits(carlaLoop));
    ASSERT_TRUE(plugin) << error;
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, producttest::kAutomatedBlock, kRealtime, 120.0}), kResultOk);

    int opened = 0;
    std::size_t resizesAsked = 0;
    {
        producttest::AutomatedAudioThread audio(driver);
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            SCOPED_TRACE(cycle);
            auto session = vst3host::EditorSession::open(*plugin, error, carlaEditor(carlaLoop));
            ASSERT_TRUE(session) << error;
            ++opened;
            carlaLoop.turnWithoutWaiting();  // Carla turns the loop once as it shows the editor
            if (cycle % 4 == 1 || cycle % 4 == 3) {
                // Where the input goes: the main or the options page at 100 %.
                EXPECT_EQ(plugin->setParameterPlain(kScaleGui, kNormalScale), kResultTrue);
                EXPECT_EQ(plugin->setParameterPlain(kPage, cycle % 4 == 1 ? 0.0 : kOptionsPage), kResultTrue);
                const Window editor = session->embeddedWindow();
                if (cycle % 4 == 3)
                    user.pickNextGuiSize(editor);
                else
                    user.dragKnob(editor, cycle % 8 == 1 ? kGainKnobX : kBassKnobX, cycle % 8 == 1 ? -40 : 40);
            }
            useTheEditor(*plugin, carlaLoop, states, cycle);
            if (cycle % 4 == 2) {
                // The screen's scale changes and changes back (the editor redraws at each)
                // while the idle thread draws.
                EXPECT_EQ(session->setContentScale(1.5f), kResultOk);
                EXPECT_EQ(session->setContentScale(1.f), kResultOk);
            }
            carlaLoop.turnWithoutWaiting();  // and as it hides it
            resizesAsked += session->resizeRequests().size();
            session->close();
        }
        audio.stop();
        EXPECT_TRUE(audio.finite());
        EXPECT_TRUE(audio.answered());
    }
    idleThread.stop();
    driver.stop();

    EXPECT_EQ(opened, kCycles);
    EXPECT_GE(resizesAsked, static_cast<std::size_t>(kCycles)) << "every editor asked for its size";
    EXPECT_GT(idleThread.turns(), kCycles);
    EXPECT_EQ(plugin->handler().nestedRestarts(), 0u);
    for (const ParamID edited : {kGain, kBass, kScaleGui}) {
        int edits = 0;
        for (const auto& edit : plugin->handler().edits())
            edits += edit.kind == vst3host::ComponentHandler::Edit::Perform && edit.id == edited ? 1 : 0;
        EXPECT_GT(edits, 0) << "the user's edits of parameter " << edited << " reached the host";
    }
    EXPECT_EQ(carlaLoop.eventHandlerCount(), 0u) << "the closed editors left nothing on the loop";
    EXPECT_EQ(carlaLoop.timerCount(), 1u) << "only the plug-in's own notification timer";
}
