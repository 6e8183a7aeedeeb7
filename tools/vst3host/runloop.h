#pragma once
// The host's run loop for plug-in editors on Linux (Steinberg::Linux::IRunLoop): a plug-in
// registers file descriptors (its X connection) and timers; the host calls them from its
// UI thread. An editor gets it by querying the host's IPlugFrame for IRunLoop.
//
// The harness has no event loop of its own, so the owner pumps this one: runOnce waits up
// to a timeout for a readable descriptor or a due timer and calls what is ready.
//
// It also runs tasks that other threads post to the UI thread (post), the way hosts marshal
// calls onto their UI thread.
//
// Threading: the host's UI thread only, except post. Handlers may unregister themselves (or
// others) from inside a callback.

#include "tools/vst3host/hostobject.h"

#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

namespace vst3host {

class RunLoop : public Steinberg::Linux::IRunLoop
{
public:
    RunLoop();
    virtual ~RunLoop();  // releases every handler still registered
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Any thread: `task` runs on the UI thread at the loop's next turn.
    void post(std::function<void()> task);

    // Calls the ready handlers once, waiting at most `timeout` for one to become ready.
    void runOnce(std::chrono::milliseconds timeout);
    // Keeps calling handlers until `duration` has passed.
    void runFor(std::chrono::milliseconds duration);

    // A loop that refuses every timer (registerTimer answers kResultFalse), as some hosts' loops
    // do outside an open editor.
    void refuseTimers(bool refuse) { refusesTimers = refuse; }

    std::size_t eventHandlerCount() const { return eventHandlers.size(); }
    std::size_t timerCount() const { return timers.size(); }

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) SMTG_OVERRIDE;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return refs.add(); }
    Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return refs.remove(); }

private:
    using Clock = std::chrono::steady_clock;
    struct EventEntry
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };
    struct TimerEntry
    {
        Steinberg::Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    bool isRegistered(Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) const;
    bool isRegistered(Steinberg::Linux::ITimerHandler* handler) const;
    void fireDueTimers();
    void runPostedTasks();

    std::vector<EventEntry> eventHandlers;
    std::vector<TimerEntry> timers;
    bool refusesTimers = false;
    int wakeUpDescriptor = -1;  // an eventfd that post makes readable
    std::mutex postedLock;
    std::vector<std::function<void()>> posted;  // under postedLock
    HostOwnedCount refs;
};

} // namespace vst3host
