#pragma once
// A run loop whose time moves only when advance() is called: timers of headless frames
// and of code without a host run loop fire here, deterministically, in due-time order.
//
// Threading: UI thread only.

#include <cstdint>
#include <vector>

#include "gui/platform/runloop.h"

namespace VSTGUI::Headless {

class ManualClock : public X11::IRunLoop
{
public:
    // Moves time on by `milliseconds`, firing every timer that falls due on the way, each
    // as often as its interval fits.
    void advance(uint64_t milliseconds);
    uint64_t now() const { return currentTime; }
    std::size_t timerCount() const { return timers.size(); }

    bool registerEventHandler(int fileDescriptor, X11::IEventHandler* handler) override;
    bool unregisterEventHandler(X11::IEventHandler* handler) override;
    bool registerTimer(uint64_t intervalMilliseconds, X11::ITimerHandler* handler) override;
    bool unregisterTimer(X11::ITimerHandler* handler) override;

    // The clock is a process-wide object; references do not end it.
    void remember() override {}
    void forget() override {}

private:
    struct Timer
    {
        X11::ITimerHandler* handler;
        uint64_t interval;
        uint64_t due;
    };
    std::vector<Timer> timers;
    uint64_t currentTime = 0;
};

// The process-wide manual clock.
ManualClock& clock();

} // namespace VSTGUI::Headless
