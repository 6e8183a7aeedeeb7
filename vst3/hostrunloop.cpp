#include "vst3/hostrunloop.h"

#include "base/source/fobject.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {
namespace Trevok {

// The host calls these; each keeps itself alive while it calls in, because the GUI layer's
// handler may unregister (and so release it) from inside its own callback.
class HostRunLoop::EventForwarder : public FObject, public Linux::IEventHandler
{
public:
    explicit EventForwarder(VSTGUI::X11::IEventHandler* target) : handler(target) {}
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) SMTG_OVERRIDE
    {
        addRef();
        handler->onEvent();
        release();
    }
    OBJ_METHODS(EventForwarder, FObject)
    DEFINE_INTERFACES
        DEF_INTERFACE(Linux::IEventHandler)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)

private:
    VSTGUI::X11::IEventHandler* handler;
};

class HostRunLoop::TimerForwarder : public FObject, public Linux::ITimerHandler
{
public:
    explicit TimerForwarder(VSTGUI::X11::ITimerHandler* target) : handler(target) {}
    void PLUGIN_API onTimer() SMTG_OVERRIDE
    {
        addRef();
        handler->onTimer();
        release();
    }
    OBJ_METHODS(TimerForwarder, FObject)
    DEFINE_INTERFACES
        DEF_INTERFACE(Linux::ITimerHandler)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)

private:
    VSTGUI::X11::ITimerHandler* handler;
};

HostRunLoop::HostRunLoop(Linux::IRunLoop* hostLoop) : host(hostLoop)
{
    host->addRef();
}

HostRunLoop* HostRunLoop::fromPlugFrame(IPlugFrame* plugFrame)
{
    Linux::IRunLoop* hostLoop = nullptr;
    if (!plugFrame || plugFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&hostLoop)) != kResultOk ||
        !hostLoop)
        return nullptr;
    auto* adapted = new HostRunLoop(hostLoop);
    hostLoop->release();  // the adapter holds its own reference
    return adapted;
}

HostRunLoop::~HostRunLoop()
{
    for (auto& entry : events) {
        host->unregisterEventHandler(entry.forwarder);
        entry.forwarder->release();
    }
    for (auto& entry : timers) {
        host->unregisterTimer(entry.forwarder);
        entry.forwarder->release();
    }
    host->release();
}

bool HostRunLoop::registerEventHandler(int fileDescriptor, VSTGUI::X11::IEventHandler* handler)
{
    if (!handler)
        return false;
    auto* forwarder = new EventForwarder(handler);
    if (host->registerEventHandler(forwarder, fileDescriptor) != kResultOk) {
        forwarder->release();
        return false;
    }
    events.push_back({handler, forwarder});
    return true;
}

bool HostRunLoop::unregisterEventHandler(VSTGUI::X11::IEventHandler* handler)
{
    auto entry = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.handler == handler; });
    if (entry == events.end())
        return false;
    EventForwarder* forwarder = entry->forwarder;
    events.erase(entry);
    host->unregisterEventHandler(forwarder);
    forwarder->release();
    return true;
}

bool HostRunLoop::registerTimer(uint64_t intervalMilliseconds, VSTGUI::X11::ITimerHandler* handler)
{
    if (!handler)
        return false;
    auto* forwarder = new TimerForwarder(handler);
    if (host->registerTimer(forwarder, intervalMilliseconds) != kResultOk) {
        forwarder->release();
        return false;
    }
    timers.push_back({handler, forwarder});
    return true;
}

bool HostRunLoop::unregisterTimer(VSTGUI::X11::ITimerHandler* handler)
{
    auto entry = std::find_if(timers.begin(), timers.end(), [&](const auto& t) { return t.handler == handler; });
    if (entry == timers.end())
        return false;
    TimerForwarder* forwarder = entry->forwarder;
    timers.erase(entry);
    host->unregisterTimer(forwarder);
    forwarder->release();
    return true;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
