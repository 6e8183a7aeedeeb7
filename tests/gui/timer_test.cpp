/*
 * Checks CVSTGUITimer against the headless manual clock, which fires timers only while the test
 * advances it, so the counts are exact.
 */
#include <gtest/gtest.h>

#include "gui/lib/cvstguitimer.h"
#include "gui/platform/headless/manualclock.h"

using namespace VSTGUI;

namespace {

class TimerTarget : public CBaseObject
{
public:
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        lastSender = sender;
        // This compares pointers, not strings: only the timer's own message pointer counts, which
        // the second test relies on.
        if (message == CVSTGUITimer::kMsgTimer)
            ++fired;
        return kMessageNotified;
    }
    CBaseObject* lastSender = nullptr;
    int fired = 0;
};

TEST(Timer, NotifiesItsTargetWithTheTimerMessageWhileRunning)
{
    TimerTarget target;
    auto timer = owned(new CVSTGUITimer(&target, 100, false));
    Headless::clock().advance(500);
    EXPECT_EQ(target.fired, 0) << "not started";

    ASSERT_TRUE(timer->start());
    Headless::clock().advance(250);
    // A 100 ms period over 250 ms fires at 100 and 200, so twice.
    EXPECT_EQ(target.fired, 2);
    EXPECT_EQ(target.lastSender, timer.get());

    timer->setFireTime(50);
    Headless::clock().advance(100);
    // At 50 ms, 100 ms more adds two firings, four in all.
    EXPECT_EQ(target.fired, 4);

    timer->stop();
    Headless::clock().advance(1000);
    EXPECT_EQ(target.fired, 4);
}

TEST(Timer, OnlyTheSameMessageObjectCountsAsTimerFired)
{
    const std::string copy(CVSTGUITimer::kMsgTimer);
    TimerTarget target;
    target.notify(nullptr, copy.c_str());
    EXPECT_EQ(target.fired, 0);
}

TEST(Timer, ACallbackMayReleaseItsOwnTimer)
{
    int calls = 0;
    auto* timer = new CVSTGUITimer(
        [&](CVSTGUITimer* t) {
            ++calls;
            // The callback forgets its own timer; afterwards the clock must hold no timers and
            // must have called it only once.
            t->forget();
        },
        10, true);
    (void)timer;
    Headless::clock().advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Headless::clock().timerCount(), 0u);
}

} // namespace
