#include "tools/vst3host/runloop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Linux;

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

tresult PLUGIN_API RunLoop::registerEventHandler(IEventHandler* handler, FileDescriptor fd)
{
    if (!handler || fd < 0)
        return kInvalidArgument;
    handler->addRef();
    eventHandlers.push_back({handler, fd});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler(IEventHandler* handler)
{
    bool found = false;
    for (auto it = eventHandlers.begin(); it != eventHandlers.end();) {
        if (it->handler == handler) {
            it->handler->release();
            it = eventHandlers.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API RunLoop::registerTimer(ITimerHandler* handler, TimerInterval milliseconds)
{
    if (!handler || milliseconds == 0)
        return kInvalidArgument;
    if (refusesTimers)
        return kResultFalse;
    handler->addRef();
    const std::chrono::milliseconds interval(milliseconds);
    timers.push_back({handler, interval, Clock::now() + interval});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterTimer(ITimerHandler* handler)
{
    bool found = false;
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->handler == handler) {
            it->handler->release();
            it = timers.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found ? kResultOk : kInvalidArgument;
}

bool RunLoop::isRegistered(IEventHandler* handler, FileDescriptor fd) const
{
    return std::any_of(eventHandlers.begin(), eventHandlers.end(),
                       [&](const EventEntry& e) { return e.handler == handler && e.fd == fd; });
}

bool RunLoop::isRegistered(ITimerHandler* handler) const
{
    return std::any_of(timers.begin(), timers.end(), [&](const TimerEntry& t) { return t.handler == handler; });
}

void RunLoop::fireDueTimers()
{
    const Clock::time_point now = Clock::now();
    std::vector<ITimerHandler*> due;
    for (TimerEntry& timer : timers) {
        if (timer.due <= now) {
            due.push_back(timer.handler);
            timer.due = now + timer.interval;
        }
    }
    for (ITimerHandler* handler : due) {
        if (isRegistered(handler))  // an earlier callback may have removed it
            handler->onTimer();
    }
}

void RunLoop::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> guard(postedLock);
        posted.push_back(std::move(task));
    }
    const uint64_t one = 1;
    if (wakeUpDescriptor >= 0)
        [[maybe_unused]] const auto written = write(wakeUpDescriptor, &one, sizeof(one));
}

void RunLoop::runPostedTasks()
{
    uint64_t count = 0;
    if (wakeUpDescriptor >= 0)
        [[maybe_unused]] const auto consumed = read(wakeUpDescriptor, &count, sizeof(count));
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> guard(postedLock);
        tasks.swap(posted);
    }
    for (auto& task : tasks)
        task();
}

void RunLoop::runOnce(std::chrono::milliseconds timeout)
{
    Clock::time_point wakeUp = Clock::now() + timeout;
    for (const TimerEntry& timer : timers)
        wakeUp = std::min(wakeUp, timer.due);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wakeUp - Clock::now());

    std::vector<pollfd> descriptors;
    const std::vector<EventEntry> snapshot = eventHandlers;
    for (const EventEntry& entry : snapshot)
        descriptors.push_back({entry.fd, POLLIN, 0});
    descriptors.push_back({wakeUpDescriptor, POLLIN, 0});  // last: posted tasks
    const int ready = poll(descriptors.data(), descriptors.size(), static_cast<int>(std::max<long long>(wait.count(), 0)));
    if (ready > 0) {
        for (std::size_t i = 0; i < snapshot.size(); ++i) {
            if ((descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)) && isRegistered(snapshot[i].handler, snapshot[i].fd))
                snapshot[i].handler->onFDIsSet(snapshot[i].fd);
        }
    }
    runPostedTasks();
    fireDueTimers();
}

void RunLoop::runFor(std::chrono::milliseconds duration)
{
    const Clock::time_point end = Clock::now() + duration;
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now())
        runOnce(std::chrono::duration_cast<std::chrono::milliseconds>(end - now));
}

tresult PLUGIN_API RunLoop::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IRunLoop)
    QUERY_INTERFACE(iid, obj, IRunLoop::iid, IRunLoop)
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host
