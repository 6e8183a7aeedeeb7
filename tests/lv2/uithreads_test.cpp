// The UI keeps to one thread at a time whatever threads its host uses: a host that idles it
// from a thread of its own while it tells port values and passes input on its main thread, and
// a UI that sets the editor's page in the plug-in, through the plug-in's extension or by
// messages on its ports, while the audio thread runs the plug-in and the host saves its state.
// CI runs these in the ThreadSanitizer build too.
#include "uisessiontools.h"  // first: gtest before Xlib's macros
#include "audiothread.h"
#include "stateaccess.h"

#include "lv2/portmap.h"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Idles the UI from a thread of its own for as long as it lives.
class IdlingThread {
public:
    explicit IdlingThread(lv2host::UiSession& ui)
        : thread([this, &ui] {
            while (running.load()) {
                ui.idleOnce();
                std::this_thread::sleep_for(2ms);
            }
        })
    {
    }
    ~IdlingThread()
    {
        running = false;
        thread.join();
    }

private:
    std::atomic<bool> running{true};
    std::thread thread;
};

class Lv2UiThreads : public lv2test::UiTest {};

TEST_F(Lv2UiThreads, AUiIdledFromAnotherThreadWhileTheHostTellsValuesAndPassesInputOnItsOwn)
{
    if (!open(lv2host::carla25Habits()))
        GTEST_SKIP() << "no X display";
    const uint32_t gain = port("Gain");
    {
        const IdlingThread elsewhere(*ui);
        for (int round = 0; round < 12; ++round) {
            ui->tellPortValue(gain, 0.2f + 0.05f * static_cast<float>(round % 5));
            ui->tellControlValues();
            clickTab(round % 2);  // MainL, then MainR: the Volume knob, then VolumeR
            testsupport::SentInput mouse = input();
            const int x = 712 - 5 * (1 + round % 4);
            mouse.press(712, 318);
            mouse.drag(x, 318);
            mouse.release(x, 318);
            ui->runFor(20ms);
        }
    }
    ui->runFor(200ms);
    // Every drag reached the host as a gesture on its page's knob, whichever thread handled its
    // events.
    std::map<uint32_t, int> touches;
    std::map<uint32_t, int> releases;
    for (const lv2host::UiRequest& request : ui->requests()) {
        touches[request.port] += request.kind == lv2host::UiRequest::Kind::touch;
        releases[request.port] += request.kind == lv2host::UiRequest::Kind::release;
    }
    EXPECT_EQ(touches[port("Volume")], 6);
    EXPECT_EQ(touches[port("VolumeR")], 6);
    EXPECT_EQ(releases, touches);
}

TEST_F(Lv2UiThreads, TheUiTurnsThePluginsPageWhileTheAudioThreadRunsAndTheHostSaves)
{
    if (!open(lv2host::ardour7Habits()))
        GTEST_SKIP() << "no X display";
    {
        const lv2test::AudioThread audio(*instance);
        std::atomic<bool> saving{true};
        std::thread saver([&] {
            while (saving.load()) {
                lv2test::StateMap state;
                lv2test::saveInto(*instance, state);
            }
        });
        for (int page = 0; page < editortest::kPageCount; ++page)
            clickTab(page);
        saving = false;
        saver.join();
    }
    EXPECT_EQ(lv2test::editorSettings(*instance).first, editortest::kPageCount - 1);
}

} // namespace

// A UI that reaches the plug-in only through its ports (Carla's UI bridge), idled from a thread
// of its own as well, turns the plug-in's page by messages that run applies, while the host saves
// beside run and restores states between runs: run's writes, save's reads, the reports and the
// UI's own settings meet without a race, and the UI ends on the state's page.
TEST_F(Lv2UiThreads, ABridgedUiTurnsThePageThroughRunWhileTheHostSavesAndLoadsStates)
{
    if (!open(lv2host::carla25BridgeHabits()))
        GTEST_SKIP() << "no X display";
    constexpr int lastPage = editortest::kPageCount - 1;
    {
        lv2test::AudioThread audio(*instance, 1ms);
        const IdlingThread elsewhere(*ui);
        std::atomic<bool> saving{true};
        std::mutex stateCalls;  // LV2 lets save run beside run, never beside restore
        std::thread saver([&] {
            while (saving.load()) {
                lv2test::StateMap state;
                {
                    const std::lock_guard<std::mutex> saveAlone(stateCalls);
                    lv2test::saveInto(*instance, state);
                }
                std::this_thread::sleep_for(1ms);
            }
        });
        for (int page = 0; page <= lastPage; ++page) {
            if (page % 4 == 1) {
                audio.whilePaused([&] {
                    const std::lock_guard<std::mutex> restoreAlone(stateCalls);
                    lv2test::restoreFrom(*instance, {{lv2test::pageKey(), lv2test::intValue(page + 2)}});
                });
            }
            clickTab(page);
        }
        EXPECT_TRUE(idleUntil([&] { return lv2test::editorSettings(*instance).first == lastPage; }));
        saving = false;
        saver.join();
    }
    expectPageShownSoon(lastPage, "lv2ui_threads_last.png");
}
