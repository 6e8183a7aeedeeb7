#pragma once
// A small run loop of our own built on poll(): file-descriptor handlers and timers, run
// for a while or until a condition holds. Tests and stand-alone programs drive X11 frames
// with it; inside a host the host's run loop takes its place.
//
// Threading: one thread (the one that runs it).

#include <chrono>
#include <functional>
#include <vector>

#include "gui/platform/runloop.h"

namespace VSTGUI::X11 {

class PollRunLoop : public IRunLoop
{
public:
    // Waits at most `timeoutMilliseconds` for a descriptor or the next timer, then handles
    // everything that is ready.
    void runOnce(int timeoutMilliseconds);
    void runFor(int milliseconds);
    // Runs until `condition` holds or the time is up; answers the condition.
    bool runUntil(const std::function<bool()>& condition, int timeoutMilliseconds);

    bool registerEventHandler(int fileDescriptor, IEventHandler* handler) override;
    bool unregisterEventHandler(IEventHandler* handler) override;
    bool registerTimer(uint64_t intervalMilliseconds, ITimerHandler* handler) override;
    bool unregisterTimer(ITimerHandler* handler) override;

    void remember() override { ++references; }
    void forget() override
    {
        if (--references == 0)
            delete this;
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Watch
    {
        int fileDescriptor;
        IEventHandler* handler;
    };
    struct Timer
    {
        ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };
    void fireDueTimers();

    std::vector<Watch> watches;
    std::vector<Timer> timers;
    int references = 1;
};

} // namespace VSTGUI::X11
