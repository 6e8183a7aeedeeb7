#pragma once
// The host's run loop for plug-in editors on Linux (Steinberg::Linux::IRunLoop): a plug-in
// registers file descriptors (its X connection) and timers; the host calls them from its
// UI thread. An editor gets it by querying the host's IPlugFrame for IRunLoop.
//
// The harness has no event loop of its own, so the owner pumps this one: runOnce waits up
// to a timeout for a readable descriptor or a due timer and calls what is ready.
//
// turnWithoutWaiting plays the loop of Carla's own host, which it turns from two threads at
// once (its engine's idle thread every 25 ms, LoopTurningThread, and its main thread when it
// shows or hides the editor or loads a state): each turn polls every handler's descriptor
// without waiting and calls the handler while it is ready (at most 50 times), then calls every
// timer whose period has passed. Like Carla, it walks the handlers it found at the start of the
// turn, so a handler unregistered meanwhile on another thread may still be called once.
//
// It also runs tasks that other threads post to the UI thread (post), the way hosts marshal
// calls onto their UI thread.
//
// Threading: any thread may register, unregister and turn the loop; the lists are kept under a
// lock that is never held while a handler runs, and a handler being called holds a reference.
// Handlers may unregister themselves (or others) from inside a callback.

#include "tools/vst3host/hostobject.h"

#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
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
    // One turn as Carla's host makes it (see above), from any thread. Posted tasks do not run.
    void turnWithoutWaiting();

    // A loop that refuses every timer (registerTimer answers kResultFalse), as some hosts' loops
    // do outside an open editor.
    void refuseTimers(bool refuse) { refusesTimers = refuse; }
    // Every timer due now, as when the loop comes round after a stall longer than any interval
    // (a host busy loading): the next turn calls them all.
    void makeEveryTimerDue();
    // Called as a handler is unregistered, on the thread that unregisters it, before the loop
    // takes it off and with no lock of the loop's held, so that it may turn the loop from
    // another thread and wait for that turn. Empty for none.
    void setUnregisterListener(std::function<void()> listener);

    std::size_t eventHandlerCount() const;
    std::size_t timerCount() const;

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
    // The registered event handlers, each with a reference the caller releases.
    std::vector<EventEntry> eventHandlersHeld() const;
    // The timers due now, moved on by their interval, each with a reference the caller releases.
    std::vector<Steinberg::Linux::ITimerHandler*> takeDueTimers();
    // Calls the due timers; `recheck`: skips one that an earlier callback unregistered.
    void fireDueTimers(bool recheck);
    void runPostedTasks();
    void tellUnregisterListener() const;

    mutable std::mutex entriesLock;  // guards the two lists, never held while a handler runs
    std::vector<EventEntry> eventHandlers;
    std::vector<TimerEntry> timers;
    std::function<void()> unregisterListener;  // under entriesLock
    std::atomic<bool> refusesTimers{false};
    int wakeUpDescriptor = -1;  // an eventfd that post makes readable
    std::mutex postedLock;
    std::vector<std::function<void()>> posted;  // under postedLock
    HostOwnedCount refs;
};

} // namespace vst3host
