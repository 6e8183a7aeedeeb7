#pragma once
// The host's run loop (Steinberg::Linux::IRunLoop, found on the host's IPlugFrame) in the
// form the GUI layer's timers and X connection register with (VSTGUI::X11::IRunLoop). Each
// registration gets a small forwarding handler object on the host side.
//
// Threading: inside the UI thread gate (UiThreadGate). The host calls the forwarders from its
// event loop, on its UI thread or, in some hosts, on another; each forwarder passes the gate
// itself and does nothing once taken off.
#include "gui/platform/runloop.h"

#include "pluginterfaces/gui/iplugview.h"

#include <vector>

namespace Steinberg {
namespace Vst {
namespace Trevok {

class HostRunLoop : public VSTGUI::X11::IRunLoop
{
public:
    // Holds a reference on `hostLoop` for its whole life.
    explicit HostRunLoop(Linux::IRunLoop* hostLoop);
    // The host run loop that `plugFrame` offers, adapted; null when it offers none.
    static HostRunLoop* fromPlugFrame(IPlugFrame* plugFrame);

    bool registerEventHandler(int fileDescriptor, VSTGUI::X11::IEventHandler* handler) override;
    bool unregisterEventHandler(VSTGUI::X11::IEventHandler* handler) override;
    bool registerTimer(uint64_t intervalMilliseconds, VSTGUI::X11::ITimerHandler* handler) override;
    bool unregisterTimer(VSTGUI::X11::ITimerHandler* handler) override;

    // Starts with one reference; the last forget unregisters what is left and releases the
    // host's loop.
    void remember() override { ++references; }
    void forget() override
    {
        if (--references == 0)
            delete this;
    }

private:
    ~HostRunLoop() override;
    HostRunLoop(const HostRunLoop&) = delete;
    HostRunLoop& operator=(const HostRunLoop&) = delete;

    template <typename GuiHandler, typename Forwarder>
    struct Registration
    {
        GuiHandler* handler;
        Forwarder* forwarder;  // one reference, ours
    };
    class EventForwarder;
    class TimerForwarder;
    // Unregisters a forwarder from the host and retires our reference (retiredloophandlers.h);
    // a late call from the host finds it disconnected.
    void takeOff(EventForwarder* forwarder);
    void takeOff(TimerForwarder* forwarder);

    Linux::IRunLoop* host;
    std::vector<Registration<VSTGUI::X11::IEventHandler, EventForwarder>> events;
    std::vector<Registration<VSTGUI::X11::ITimerHandler, TimerForwarder>> timers;
    int references = 1;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
