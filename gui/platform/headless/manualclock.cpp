#include "gui/platform/headless/manualclock.h"

#include <algorithm>

#include "gui/lib/nodestructor.h"

namespace VSTGUI::Headless {

ManualClock& clock()
{
    // Never destroyed: a timer may stop after the module's static objects are gone (an
    // editor closed from a host's exit handler).
    static NoDestructor<ManualClock> instance;
    return instance.get();
}

void ManualClock::advance(uint64_t milliseconds)
{
    const uint64_t target = currentTime + milliseconds;
    for (;;) {
        // Handlers may register and unregister timers while they run, so look again each time.
        auto next = std::min_element(timers.begin(), timers.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == timers.end() || next->due > target)
            break;
        currentTime = next->due;
        next->due += std::max<uint64_t>(next->interval, 1);
        X11::ITimerHandler* handler = next->handler;
        handler->onTimer();
    }
    currentTime = target;
}

bool ManualClock::registerEventHandler(int, X11::IEventHandler*)
{
    return false; // nothing to wait on without a window system
}

bool ManualClock::unregisterEventHandler(X11::IEventHandler*)
{
    return false;
}

bool ManualClock::registerTimer(uint64_t intervalMilliseconds, X11::ITimerHandler* handler)
{
    if (!handler)
        return false;
    unregisterTimer(handler);
    timers.push_back({handler, intervalMilliseconds, currentTime + std::max<uint64_t>(intervalMilliseconds, 1)});
    return true;
}

bool ManualClock::unregisterTimer(X11::ITimerHandler* handler)
{
    auto found = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; });
    if (found == timers.end())
        return false;
    timers.erase(found);
    if (timers.empty())
        std::vector<Timer>().swap(timers);  // nothing left behind when the module unloads
    return true;
}

} // namespace VSTGUI::Headless
