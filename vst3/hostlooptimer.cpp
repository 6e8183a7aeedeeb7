#include "vst3/hostlooptimer.h"

#include "base/source/fobject.h"

#include <utility>

namespace Steinberg {
namespace Vst {
namespace Trevok {

class HostLoopTimer::Handler : public FObject, public Linux::ITimerHandler
{
public:
    explicit Handler(std::function<void()> callback) : tick(std::move(callback)) {}
    void PLUGIN_API onTimer() SMTG_OVERRIDE
    {
        if (tick)
            tick();
    }
    void disconnect() { tick = nullptr; }

    OBJ_METHODS(Handler, FObject)
    DEFINE_INTERFACES
        DEF_INTERFACE(Linux::ITimerHandler)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)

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
    handler->release();
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
