// The UI's window as a host sees it between its idle calls: whatever changed (a value the host
// tells, a state loaded while the UI is open) is on the screen once the one idle call after the
// change has returned, whichever thread makes that call; and the window tells its fixed size
// (WM_NORMAL_HINTS) at each scale. Skipped without an X display.
#include "uisessiontools.h"  // first: gtest before Xlib's macros
#include "stateaccess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace lv2test;
using lv2host::UiHabits;

namespace {

using namespace std::chrono_literals;
using Pixels = std::vector<unsigned long>;

// Reads the host's window, with no idle call, until it differs from `before`: the X server may
// still be handling what the UI sent before its idle call returned.
bool changesFrom(harness::HostWindow& window, const Pixels& before)
{
    const auto end = std::chrono::steady_clock::now() + 20s;
    do {
        const Pixels now = window.pixels();
        if (!now.empty() && now != before)
            return true;
        std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

} // namespace

TEST_F(UiTest, WhatChangedIsOnTheScreenOnceTheIdleCallAfterItReturns)
{
    // Carla tells the UI what changed right after each of its idle calls, every 20 ms, faster
    // than the editor's refresh timer (50 ms) comes round.
    if (!open(lv2host::carla25Habits()))
        GTEST_SKIP() << "no X display";
    const uint32_t volume = port("Volume");
    // Idle calls back to back for longer than the refresh timer's period.
    const auto idleBackToBack = [&] {
        const auto end = std::chrono::steady_clock::now() + 60ms;
        while (std::chrono::steady_clock::now() < end)
            ui->idleOnce();
    };
    const struct {
        const char* change;
        std::function<void(int round)> make;
        bool idleFromAnotherThread;
    } changes[] = {
        {"a value the host tells", [&](int round) { ui->tellPortValue(volume, round % 2 ? 0.3f : 1.6f); }, false},
        {"a value, idled from another thread", [&](int round) { ui->tellPortValue(volume, round % 2 ? 1.6f : 0.3f); },
         true},
        {"a state's page", [&](int round) { restoreFrom(*instance, {{pageKey(), intValue(round % 2 ? 2 : 10)}}); },
         false},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        for (int round = 0; round < 3; ++round) {
            // Everything before the change is drawn (the timer has come round)...
            idleBackToBack();
            const Pixels before = ui->window().pixels();
            ASSERT_FALSE(before.empty());
            // ... and the timer has just fired when the change comes: only the idle call after
            // the change can then draw it.
            idleBackToBack();
            change.make(round);
            if (change.idleFromAnotherThread)
                std::thread([&] { ui->idleOnce(); }).join();
            else
                ui->idleOnce();
            if (!changesFrom(ui->window(), before)) {
                ADD_FAILURE() << "nothing changed on the screen in round " << round;
                break;
            }
        }
    }
}

TEST_F(UiTest, TheUisWindowTellsItsFixedSizeAtEachScale)
{
    const struct {
        const char* host;
        UiHabits habits;
        Size size;
    } openings[] = {
        {"jalv", lv2host::jalvGtk3Habits(), kAt1},
        {"Carla, its frontend at 150 %", lv2host::carla25Habits(1.5f), {1335, 788}},
        {"Ardour at 200 %", lv2host::ardour7Habits(2.0f), kAt2},
    };
    for (const auto& opening : openings) {
        SCOPED_TRACE(opening.host);
        if (!open(opening.habits))
            GTEST_SKIP() << "no X display";
        XSizeHints hints{};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(ui->window().display(), ui->uiWindow(), &hints, &supplied));
        const long fixed = PMinSize | PMaxSize | PBaseSize;
        EXPECT_EQ(hints.flags & fixed, fixed);
        EXPECT_EQ((Size{hints.min_width, hints.min_height}), opening.size);
        EXPECT_EQ((Size{hints.max_width, hints.max_height}), opening.size);
        EXPECT_EQ((Size{hints.base_width, hints.base_height}), opening.size);
        EXPECT_EQ(uiWindowSize(), opening.size);
    }
}
