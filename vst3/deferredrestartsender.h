#pragma once
// DeferredRestartSender: tells a host of a new latency from a thread of the plug-in's own,
// when a loading call (program change, state load) changed it and the host gives the plug-in
// no later turn on its UI thread in which to tell it.
//
// Only one kind of host needs it (HostNotificationMode::afterLoadingCalls): Ardour 7 offers no
// run loop without an open editor, loads a program through setParamNormalized while holding a
// lock that its restartComponent takes again (so the plug-in cannot tell it inside the call),
// and afterwards makes no further controller call at all. It reads the new values from the
// processor's output parameter changes, but the new latency only through restartComponent. A
// host that gives a UI-thread turn within `grace` is told there, and this sender then finds
// nothing left to send.
//
// What it sends is only what the source answers; the plug-in answers only kLatencyChanged, for
// which such a host reads the processor's latency (lock-free), so no controller code runs on
// this thread while the host's UI thread runs some.
//
// Threading: schedule, setHandler and stop are called on the host's UI thread; the news
// source is asked on the sender's thread, under the sender's lock, and never after stop has
// returned. The host is called with no lock of ours held, so a host that is still inside its
// loading call only makes the sender wait. The thread runs only while a send is due and ends
// when none is left. stop always waits for it: the thread never outlives the plug-in's
// terminate, so the module can be unloaded right after.
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Steinberg {
namespace Vst {
namespace Trevok {

class DeferredRestartSender
{
public:
    // Answers the restart flags to send now (and takes them, so no other path sends them),
    // 0 for none, or `kTryLater` when the host is inside a controller call right now.
    using NewsSource = std::function<int32()>;
    static constexpr int32 kTryLater = -1;

    DeferredRestartSender(std::chrono::milliseconds grace, NewsSource takeNews);
    ~DeferredRestartSender();
    DeferredRestartSender(const DeferredRestartSender&) = delete;
    DeferredRestartSender& operator=(const DeferredRestartSender&) = delete;

    // The host's handler, or none (UI thread).
    void setHandler(IComponentHandler* handler);
    // News was left pending: ask the source after `grace` and send what it answers.
    void schedule();
    // No more sends; the source is not asked again and the thread has ended once this returns.
    void stop();

private:
    struct Shared;
    static void run(Shared* shared);
    // UI thread, under the lock: a thread that has set `running` false has made its last
    // host call and only returns, so joining it cannot wait on the host.
    void startThreadLocked();
    void joinThread();

    std::unique_ptr<Shared> shared;  // outlives the thread, which stop always joins
    std::thread thread;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
