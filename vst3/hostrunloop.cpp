#include "vst3/hostrunloop.h"

#include "vst3/loophandlerobject.h"
#include "vst3/retiredloophandlers.h"

#include "editorhost/uithreadgate.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {
namespace Trevok {

using editorhost::UiThreadGate;

namespace {
// What the host calls: it forwards each call to the GUI layer's handler. It passes the UI thread
// gate first (a host may turn its loop from two threads) and does nothing once taken off: a host
// may still call a handler it walks its list for after the GUI layer unregistered it, and the GUI
// layer's handler may be gone by then. It keeps itself alive while it calls in, because the GUI
// layer's handler may unregister (and so release it) from inside its own callback.
template <typename HostInterface, typename GuiHandler>
class Forwarder : public LoopHandlerObject<HostInterface>
{
public:
    explicit Forwarder(GuiHandler* target) : handler(target) {}
    // Inside the gate.
    void disconnect() { handler = nullptr; }

protected:
    void forward(void (GuiHandler::*callback)())
    {
        const UiThreadGate::LoopCallback turn;
        if (!turn || !handler)
            return;
        this->addRef();
        (handler->*callback)();
        this->release();
    }

private:
    GuiHandler* handler;
};
} // namespace

class HostRunLoop::EventForwarder : public Forwarder<Linux::IEventHandler, VSTGUI::X11::IEventHandler>
{
public:
    using Forwarder::Forwarder;
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) SMTG_OVERRIDE { forward(&VSTGUI::X11::IEventHandler::onEvent); }
};

class HostRunLoop::TimerForwarder : public Forwarder<Linux::ITimerHandler, VSTGUI::X11::ITimerHandler>
{
public:
    using Forwarder::Forwarder;
    void PLUGIN_API onTimer() SMTG_OVERRIDE { forward(&VSTGUI::X11::ITimerHandler::onTimer); }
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
    for (auto& entry : events)
        takeOff(entry.forwarder);
    for (auto& entry : timers)
        takeOff(entry.forwarder);
    host->release();
}

void HostRunLoop::takeOff(EventForwarder* forwarder)
{
    forwarder->disconnect();
    host->unregisterEventHandler(forwarder);
    retireLoopHandler(static_cast<Linux::IEventHandler*>(forwarder));
}

void HostRunLoop::takeOff(TimerForwarder* forwarder)
{
    forwarder->disconnect();
    host->unregisterTimer(forwarder);
    retireLoopHandler(static_cast<Linux::ITimerHandler*>(forwarder));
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
    takeOff(forwarder);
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
    takeOff(forwarder);
    return true;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
