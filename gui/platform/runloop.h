#pragma once
// The run loop the GUI layer's timers and window connection live on. A host provides one
// (the VST3 view adapts the host's Steinberg::Linux::IRunLoop to this interface and hands
// it to RunLoop::init before opening the editor). Without one, timers run on the manual
// clock of the headless platform, which only moves when a test advances it.
//
// Threading: UI thread only.

#include <cstdint>

#include "gui/lib/sharedpointer.h"
#include "gui/lib/vstguibase.h"

namespace VSTGUI::X11 {

class IEventHandler
{
public:
    virtual ~IEventHandler() = default;
    // The registered file descriptor is readable.
    virtual void onEvent() = 0;
};

class ITimerHandler
{
public:
    virtual ~ITimerHandler() = default;
    virtual void onTimer() = 0;
};

class IRunLoop : public IReference
{
public:
    virtual bool registerEventHandler(int fileDescriptor, IEventHandler* handler) = 0;
    virtual bool unregisterEventHandler(IEventHandler* handler) = 0;
    virtual bool registerTimer(uint64_t intervalMilliseconds, ITimerHandler* handler) = 0;
    virtual bool unregisterTimer(ITimerHandler* handler) = 0;
};

class RunLoop
{
public:
    // Each open editor adds the run loop its host offers and removes it when it closes.
    static void init(const SharedPointer<IRunLoop>& runLoop);
    static void exit(IRunLoop* runLoop);
    // While any host loop is present, the layer's one loop over them (SharedRunLoop), which
    // stays valid whichever host loop leaves first; otherwise the headless manual clock.
    static IRunLoop* get();
    static bool hasHostRunLoop();

    // Work to do after every run-loop callback of the layer (the X11 connection drains
    // its queued events there); null for none.
    static void setAfterCallback(void (*work)());
    static void afterCallback();
};

} // namespace VSTGUI::X11
