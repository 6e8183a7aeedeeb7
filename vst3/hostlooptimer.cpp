#include "vst3/hostlooptimer.h"

#include "vst3/loophandlerobject.h"
#include "vst3/retiredloophandlers.h"

#include "editorhost/uithreadgate.h"

#include <utility>

namespace Steinberg {
namespace Vst {
namespace Trevok {

using editorhost::UiThreadGate;

class HostLoopTimer::Handler : public LoopHandlerObject<Linux::ITimerHandler>
{
public:
    explicit Handler(std::function<void()> callback) : tick(std::move(callback)) {}
    void PLUGIN_API onTimer() SMTG_OVERRIDE
    {
        // A host may turn its loop from two threads: the tick runs inside the gate or not at
        // all, and never after the timer was destroyed.
        const UiThreadGate::LoopCallback turn;
        if (turn && tick)
            tick();
    }
    // Inside the gate.
    void disconnect() { tick = nullptr; }

private:
    std::function<void()> tick;
};

HostLoopTimer::HostLoopTimer(Linux::IRunLoop* hostLoop, Linux::TimerInterval intervalMilliseconds,
                             std::function<void()> tick)
    : loop(hostLoop), handler(new Handler(std::move(tick)))
{
    registered = loop && loop->registerTimer(handler, intervalMilliseconds) == kResultOk;
}

HostLoopTimer::~HostLoopTimer()
{
    handler->disconnect();
    if (registered)
        loop->unregisterTimer(handler);
    retireLoopHandler(static_cast<Linux::ITimerHandler*>(handler));
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
