/*
 * Implements the Linux IRunLoop for plug-in editors. Registering keeps a reference to each handler
 * in one of two lists guarded by entriesLock. Each turn first copies out the handlers it will
 * call, each with an extra reference, then calls them with no lock held and releases them
 * afterwards. runOnce polls the descriptors together with an eventfd that post writes to, then
 * runs posted tasks, then due timers; turnWithoutWaiting polls each descriptor with no wait.
 * Unregistering tells an optional listener before taking the handler off.
 */
#include "tools/vst3host/runloop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Linux;

namespace {
// Carla's host calls a ready descriptor's handler at most this often per turn.
constexpr int kCallsPerReadyDescriptor = 50;

// Takes every entry of `handler` off `entries` under `lock`; releases the host's references
// after the lock, since the last release may delete a handler whose destructor calls the loop.
template <typename Entry, typename Handler>
tresult takeOff(std::mutex& lock, std::vector<Entry>& entries, Handler* handler)
{
    std::vector<Handler*> removed;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->handler == handler) {
                // Each entry carried the reference taken at registration, so a handler registered
                // twice is released twice.
                removed.push_back(it->handler);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Handler* entry : removed)
        entry->release();
    // kInvalidArgument when the handler was not registered at all.
    return removed.empty() ? kInvalidArgument : kResultOk;
}

bool isReadable(FileDescriptor fd)
{
    pollfd descriptor{fd, POLLIN, 0};
    // A zero timeout makes this a check that never blocks; a hang-up or error counts as ready so
    // the handler can see it.
    return poll(&descriptor, 1, 0) > 0 && (descriptor.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}
} // namespace

// If eventfd fails the descriptor stays -1: post skips writing, and poll ignores a negative
// descriptor.
RunLoop::RunLoop() : wakeUpDescriptor(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

RunLoop::~RunLoop()
{
    if (wakeUpDescriptor >= 0)
        close(wakeUpDescriptor);
    for (EventEntry& entry : eventHandlers)
        entry.handler->release();
    for (TimerEntry& entry : timers)
        entry.handler->release();
}

std::size_t RunLoop::eventHandlerCount() const
{
    std::lock_guard<std::mutex> guard(entriesLock);
    return eventHandlers.size();
}

std::size_t RunLoop::timerCount() const
{
    std::lock_guard<std::mutex> guard(entriesLock);
    return timers.size();
}

tresult PLUGIN_API RunLoop::registerEventHandler(IEventHandler* handler, FileDescriptor fd)
{
    // Nothing stops the same handler registering more than once; each registration adds its own
    // entry and reference.
    if (!handler || fd < 0)
        return kInvalidArgument;
    handler->addRef();
    std::lock_guard<std::mutex> guard(entriesLock);
    eventHandlers.push_back({handler, fd});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler(IEventHandler* handler)
{
    tellUnregisterListener();
    return takeOff(entriesLock, eventHandlers, handler);
}

tresult PLUGIN_API RunLoop::registerTimer(ITimerHandler* handler, TimerInterval milliseconds)
{
    // A refused timer is turned away before addRef, so it holds no reference.
    if (!handler || milliseconds == 0)
        return kInvalidArgument;
    if (refusesTimers)
        return kResultFalse;
    handler->addRef();
    const std::chrono::milliseconds interval(milliseconds);
    std::lock_guard<std::mutex> guard(entriesLock);
    // The first call comes one interval after registration.
    timers.push_back({handler, interval, Clock::now() + interval});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterTimer(ITimerHandler* handler)
{
    tellUnregisterListener();
    return takeOff(entriesLock, timers, handler);
}

void RunLoop::setUnregisterListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> guard(entriesLock);
    unregisterListener = std::move(listener);
}

void RunLoop::tellUnregisterListener() const
{
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> guard(entriesLock);
        // Copied under the lock and called outside it, so the listener may turn the loop or
        // register handlers.
        listener = unregisterListener;
    }
    if (listener)
        listener();
}

void RunLoop::makeEveryTimerDue()
{
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> guard(entriesLock);
    for (TimerEntry& timer : timers)
        timer.due = now;
}

bool RunLoop::isRegistered(IEventHandler* handler, FileDescriptor fd) const
{
    std::lock_guard<std::mutex> guard(entriesLock);
    return std::any_of(eventHandlers.begin(), eventHandlers.end(),
                       [&](const EventEntry& e) { return e.handler == handler && e.fd == fd; });
}

bool RunLoop::isRegistered(ITimerHandler* handler) const
{
    std::lock_guard<std::mutex> guard(entriesLock);
    return std::any_of(timers.begin(), timers.end(), [&](const TimerEntry& t) { return t.handler == handler; });
}

std::vector<RunLoop::EventEntry> RunLoop::eventHandlersHeld() const
{
    std::lock_guard<std::mutex> guard(entriesLock);
    // References are taken under the lock, so a concurrent unregister cannot drop the last one
    // between the copy and the call.
    for (const EventEntry& entry : eventHandlers)
        entry.handler->addRef();
    return eventHandlers;
}

std::vector<ITimerHandler*> RunLoop::takeDueTimers()
{
    const Clock::time_point now = Clock::now();
    std::vector<ITimerHandler*> due;
    std::lock_guard<std::mutex> guard(entriesLock);
    for (TimerEntry& timer : timers) {
        if (timer.due <= now) {
            timer.handler->addRef();
            due.push_back(timer.handler);
            // Moved on from now, not from the old due time: with a 100 ms interval due at t = 1000
            // and taken at t = 1250, the next due time is 1350, so missed periods give one call,
            // not three.
            timer.due = now + timer.interval;
        }
    }
    return due;
}

void RunLoop::fireDueTimers(bool recheck)
{
    for (ITimerHandler* handler : takeDueTimers()) {
        if (!recheck || isRegistered(handler))  // an earlier callback may have removed it
            handler->onTimer();
        handler->release();
    }
}

void RunLoop::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> guard(postedLock);
        posted.push_back(std::move(task));
    }
    const uint64_t one = 1;
    // Each write adds 1 to the eventfd counter and makes it readable, waking a runOnce waiting in
    // poll on another thread.
    if (wakeUpDescriptor >= 0)
        [[maybe_unused]] const auto written = write(wakeUpDescriptor, &one, sizeof(one));
}

void RunLoop::runPostedTasks()
{
    uint64_t count = 0;
    // The counter is reset before the list is swapped: a task posted after the read writes again,
    // so it is still woken for even if this turn already takes it.
    if (wakeUpDescriptor >= 0)
        [[maybe_unused]] const auto consumed = read(wakeUpDescriptor, &count, sizeof(count));
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> guard(postedLock);
        tasks.swap(posted);
    }
    // Tasks run without the lock, so they may post more; those run on a later turn.
    for (auto& task : tasks)
        task();
}

void RunLoop::runOnce(std::chrono::milliseconds timeout)
{
    // Waits until the earliest timer is due: a 500 ms timeout with a timer due in 20 ms waits 20
    // ms, and an overdue timer gives a negative wait clamped to 0 below.
    Clock::time_point wakeUp = Clock::now() + timeout;
    {
        std::lock_guard<std::mutex> guard(entriesLock);
        for (const TimerEntry& timer : timers)
            wakeUp = std::min(wakeUp, timer.due);
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wakeUp - Clock::now());

    std::vector<pollfd> descriptors;
    const std::vector<EventEntry> held = eventHandlersHeld();
    for (const EventEntry& entry : held)
        descriptors.push_back({entry.fd, POLLIN, 0});
    descriptors.push_back({wakeUpDescriptor, POLLIN, 0});  // last: posted tasks
    const int ready = poll(descriptors.data(), descriptors.size(), static_cast<int>(std::max<long long>(wait.count(), 0)));
    for (std::size_t i = 0; i < held.size(); ++i) {
        // The registration check skips a handler that an earlier callback in this turn
        // unregistered; its held reference is released either way.
        if (ready > 0 && (descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)) && isRegistered(held[i].handler, held[i].fd))
            held[i].handler->onFDIsSet(held[i].fd);
        held[i].handler->release();
    }
    runPostedTasks();
    fireDueTimers(true);
}

void RunLoop::runFor(std::chrono::milliseconds duration)
{
    const Clock::time_point end = Clock::now() + duration;
    // Each pass gets only the time that is left, so the loop ends once `end` is reached.
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now())
        runOnce(std::chrono::duration_cast<std::chrono::milliseconds>(end - now));
}

void RunLoop::turnWithoutWaiting()
{
    for (const EventEntry& entry : eventHandlersHeld()) {
        // Registration is not rechecked between calls, so a handler unregistered during the turn
        // may still be called.
        for (int call = 0; call < kCallsPerReadyDescriptor && isReadable(entry.fd); ++call)
            entry.handler->onFDIsSet(entry.fd);
        entry.handler->release();
    }
    fireDueTimers(false);
}

tresult PLUGIN_API RunLoop::queryInterface(const TUID iid, void** obj)
{
    // Asking for FUnknown answers with the IRunLoop interface as well.
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IRunLoop)
    QUERY_INTERFACE(iid, obj, IRunLoop::iid, IRunLoop)
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host
