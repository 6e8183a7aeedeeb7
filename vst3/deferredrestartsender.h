#pragma once
// DeferredRestartSender: sends restartComponent from a thread of the plug-in's own, for news
// that a host's loading call (program change, state load) left pending, when the host gives
// the controller no later call on its UI thread in which to send it.
//
// Such hosts exist: Ardour 7 loads a program through setParamNormalized while holding a lock
// that its restartComponent takes again (so the plug-in cannot answer from inside the call),
// and afterwards, without an open editor, it makes no further controller call at all; it
// reads the new values from the processor's output parameter changes, but the new latency
// only through restartComponent. A host that gives a UI-thread turn within `grace` lets the
// plug-in send from there, and this sender then finds nothing left to send.
//
// Threading: schedule, setHandler and stop are called on the host's UI thread; the news
// source is asked on the sender's thread, under the sender's lock, and never after stop has
// returned. The host is called with no lock of ours held, so a host that is still inside
// its loading call only makes the sender wait. The thread runs only while a send is due and
// ends when none is left; stop waits for it, except when a host keeps it inside
// restartComponent (then it is left to finish on its own, holding what it uses).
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
    // No more sends; the source is not asked again once this returns.
    void stop();

private:
    struct Shared;
    static void run(std::shared_ptr<Shared> shared);
    // UI thread, under the lock: a thread that has set `running` false has made its last
    // host call and only returns, so joining it cannot wait on the host.
    void startThreadLocked();

    std::shared_ptr<Shared> shared;
    std::thread thread;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
