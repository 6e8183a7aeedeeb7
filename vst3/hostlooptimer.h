#pragma once
// HostLoopTimer: a repeating timer on the host's run loop (Steinberg::Linux::IRunLoop), so that
// the plug-in gets turns on the host's UI thread outside any call the host makes into it.
//
// Threading: made and destroyed inside the UI thread gate (UiThreadGate). The host calls the
// tick from its event loop, on its UI thread or, in some hosts, on another; the tick runs
// inside the gate, or not at all when another thread is inside. After destruction the tick is
// never called again, even if the host still holds or calls the handler object for a while.
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <functional>

namespace Steinberg {
namespace Vst {
namespace Trevok {

class HostLoopTimer
{
public:
    // Registers with `loop`; when the loop refuses, the timer never ticks (isRunning is false).
    HostLoopTimer(Linux::IRunLoop* loop, Linux::TimerInterval intervalMilliseconds, std::function<void()> tick);
    ~HostLoopTimer();
    HostLoopTimer(const HostLoopTimer&) = delete;
    HostLoopTimer& operator=(const HostLoopTimer&) = delete;

    bool isRunning() const { return registered; }

private:
    class Handler;

    IPtr<Linux::IRunLoop> loop;
    Handler* handler = nullptr;  // one reference, ours
    bool registered = false;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
