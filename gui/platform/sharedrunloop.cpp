/*
 * Presents the host run loops of all open editors as one loop. Registrations are recorded here and
 * forwarded to a single active host loop. When that loop leaves, every recorded event handler and
 * timer moves to the most recently added loop still present. A registration the active loop
 * refuses fails and is not recorded; with no host loop, registrations are only recorded.
 */
#include "gui/platform/sharedrunloop.h"

#include <algorithm>

namespace VSTGUI::X11 {

namespace {
// Empty vectors give their memory back: the loop outlives every editor and the module.
template <typename T>
void eraseAndRelease(std::vector<T>& entries, typename std::vector<T>::iterator position)
{
    entries.erase(position);
    if (entries.empty())
        std::vector<T>().swap(entries);
}
} // namespace

void SharedRunLoop::addHostLoop(const SharedPointer<IRunLoop>& loop)
{
    if (!loop)
        return;
    hostLoops.push_back(loop);
    // The first host loop becomes active and receives whatever was registered while none was
    // present; later loops wait as replacements.
    if (!active)
        moveRegistrationsTo(loop);
}

void SharedRunLoop::removeHostLoop(IRunLoop* loop)
{
    // Searched from the back: when one loop was added twice, its newest entry goes and the loop
    // stays active.
    auto found = std::find_if(hostLoops.rbegin(), hostLoops.rend(),
                              [loop](const SharedPointer<IRunLoop>& present) { return present == loop; });
    if (found == hostLoops.rend())
        return;
    // Kept until the registrations have left it.
    const SharedPointer<IRunLoop> leaving = *found;
    // next(found).base() turns the reverse iterator into the forward iterator of the same element.
    eraseAndRelease(hostLoops, std::next(found).base());
    const bool stillPresent = std::any_of(hostLoops.begin(), hostLoops.end(),
                                          [loop](const SharedPointer<IRunLoop>& present) { return present == loop; });
    // The newest remaining loop takes over, or none when the last one leaves.
    if (active == loop && !stillPresent)
        moveRegistrationsTo(hostLoops.empty() ? nullptr : static_cast<IRunLoop*>(hostLoops.back()));
}

void SharedRunLoop::moveRegistrationsTo(IRunLoop* next)
{
    if (next == active)
        return;
    // Everything leaves the old loop before joining the new one, so no handler sits on two loops
    // at once; the new loop's registration results are ignored.
    if (active) {
        for (const EventRegistration& entry : events)
            active->unregisterEventHandler(entry.handler);
        for (const TimerRegistration& entry : timers)
            active->unregisterTimer(entry.handler);
    }
    active = next;
    if (active) {
        for (const EventRegistration& entry : events)
            active->registerEventHandler(entry.fileDescriptor, entry.handler);
        for (const TimerRegistration& entry : timers)
            active->registerTimer(entry.intervalMilliseconds, entry.handler);
    }
}

bool SharedRunLoop::registerEventHandler(int fileDescriptor, IEventHandler* handler)
{
    if (!handler || (active && !active->registerEventHandler(fileDescriptor, handler)))
        return false;
    events.push_back({fileDescriptor, handler});
    return true;
}

bool SharedRunLoop::unregisterEventHandler(IEventHandler* handler)
{
    auto entry = std::find_if(events.begin(), events.end(), [handler](const auto& e) { return e.handler == handler; });
    if (entry == events.end())
        return false;
    eraseAndRelease(events, entry);
    if (active)
        active->unregisterEventHandler(handler);
    return true;
}

bool SharedRunLoop::registerTimer(uint64_t intervalMilliseconds, ITimerHandler* handler)
{
    if (!handler || (active && !active->registerTimer(intervalMilliseconds, handler)))
        return false;
    timers.push_back({intervalMilliseconds, handler});
    return true;
}

bool SharedRunLoop::unregisterTimer(ITimerHandler* handler)
{
    auto entry = std::find_if(timers.begin(), timers.end(), [handler](const auto& t) { return t.handler == handler; });
    if (entry == timers.end())
        return false;
    eraseAndRelease(timers, entry);
    if (active)
        active->unregisterTimer(handler);
    return true;
}

} // namespace VSTGUI::X11
