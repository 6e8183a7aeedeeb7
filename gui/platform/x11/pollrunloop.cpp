/*
 * Implements the poll()-based loop. Descriptor watches and timers sit in two vectors keyed by
 * handler pointer, and registering a handler again replaces its earlier entry. runOnce shortens
 * its wait to the nearest timer, polls every watched descriptor once, calls the handlers that are
 * ready and then fires the due timers. runFor and runUntil repeat runOnce. Callbacks may register
 * or unregister handlers, so each dispatch first checks that its handler is still listed.
 */
#include "gui/platform/x11/pollrunloop.h"

#include <poll.h>

#include <algorithm>

namespace VSTGUI::X11 {

bool PollRunLoop::registerEventHandler(int fileDescriptor, IEventHandler* handler)
{
    if (!handler || fileDescriptor < 0)
        return false;
    // One handler keeps at most one descriptor: an earlier watch of it is dropped first.
    unregisterEventHandler(handler);
    watches.push_back({fileDescriptor, handler});
    return true;
}

bool PollRunLoop::unregisterEventHandler(IEventHandler* handler)
{
    const auto before = watches.size();
    watches.erase(std::remove_if(watches.begin(), watches.end(), [&](const Watch& w) { return w.handler == handler; }),
                  watches.end());
    return watches.size() != before;
}

bool PollRunLoop::registerTimer(uint64_t intervalMilliseconds, ITimerHandler* handler)
{
    if (!handler)
        return false;
    unregisterTimer(handler);
    // A zero interval becomes 1 ms, so the next due time still lies after now.
    const std::chrono::milliseconds interval(std::max<uint64_t>(intervalMilliseconds, 1));
    timers.push_back({handler, interval, Clock::now() + interval});
    return true;
}

bool PollRunLoop::unregisterTimer(ITimerHandler* handler)
{
    const auto before = timers.size();
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; }),
                 timers.end());
    return timers.size() != before;
}

void PollRunLoop::fireDueTimers()
{
    // A handler may change the timer list; pick the due ones by handler, then look each up again.
    const auto now = Clock::now();
    std::vector<ITimerHandler*> due;
    for (const Timer& timer : timers)
        if (timer.due <= now)
            due.push_back(timer.handler);
    for (ITimerHandler* handler : due) {
        auto found = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; });
        if (found == timers.end())
            continue;
        // The next due time counts from this pass's now, not from the old due time, so a late
        // timer fires once instead of catching up.
        found->due = now + found->interval;
        handler->onTimer();
    }
}

void PollRunLoop::runOnce(int timeoutMilliseconds)
{
    int timeout = timeoutMilliseconds;
    const auto now = Clock::now();
    for (const Timer& timer : timers) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(timer.due - now).count();
        // Overdue timers clamp the wait to 0 so poll returns at once; a 50 ms timeout with a timer
        // due in 12 ms waits 12.
        timeout = std::min<int>(timeout, static_cast<int>(std::max<long long>(wait, 0)));
    }
    std::vector<pollfd> descriptors;
    for (const Watch& watch : watches)
        descriptors.push_back({watch.fileDescriptor, POLLIN, 0});
    poll(descriptors.data(), descriptors.size(), timeout);
    // The copy keeps index i matched to the handler descriptor i was built from, even if an
    // onEvent changes the watches.
    const std::vector<Watch> snapshot = watches;
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        if (!(descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        // Skips a handler that an earlier callback of this pass unregistered.
        const bool stillWatched = std::any_of(watches.begin(), watches.end(),
                                              [&](const Watch& w) { return w.handler == snapshot[i].handler; });
        if (stillWatched)
            snapshot[i].handler->onEvent();
    }
    fireDueTimers();
}

void PollRunLoop::runFor(int milliseconds)
{
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // Each pass waits at most the time that is left.
        runOnce(static_cast<int>(std::max<long long>(left, 0)));
    }
}

bool PollRunLoop::runUntil(const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!condition() && Clock::now() < end)
        runOnce(10);
    // Asked once more, so a condition that came true during the last pass counts even after the
    // time is up.
    return condition();
}

} // namespace VSTGUI::X11
