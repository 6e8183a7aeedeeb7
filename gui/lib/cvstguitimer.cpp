/*
 * Keeps the handler registered with the UI run loop while running, and sends each tick to the
 * callback or, if none is set, as a notification to the target. runLoop doubles as the running
 * flag.
 */
#include "gui/lib/cvstguitimer.h"

namespace VSTGUI {

IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

CVSTGUITimer::CVSTGUITimer(CBaseObject* target, uint32_t fireTimeMilliseconds, bool doStart)
    : timerObject(target), fireTime(fireTimeMilliseconds)
{
    if (doStart)
        start();
}

CVSTGUITimer::CVSTGUITimer(CallbackFunc function, uint32_t fireTimeMilliseconds, bool doStart)
    : callback(std::move(function)), fireTime(fireTimeMilliseconds)
{
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer()
{
    stop();
}

bool CVSTGUITimer::start()
{
    if (runLoop)
        return false;
    X11::IRunLoop* loop = X11::RunLoop::get();
    // Without a run loop, or if registration fails, the timer stays stopped.
    if (!loop || !loop->registerTimer(fireTime, &handler))
        return false;
    runLoop = loop;
    return true;
}

bool CVSTGUITimer::stop()
{
    if (!runLoop)
        return false;
    runLoop->unregisterTimer(&handler);
    runLoop = nullptr;
    return true;
}

bool CVSTGUITimer::setFireTime(uint32_t milliseconds)
{
    fireTime = milliseconds;
    // A stopped timer only stores the interval; a running one is registered again with it.
    if (runLoop) {
        stop();
        start();
    }
    return true;
}

void CVSTGUITimer::fire()
{
    // The target may release the timer while it is being told; keep it alive until done.
    SharedPointer<CVSTGUITimer> keepAlive(this);
    if (callback)
        callback(this);
    else if (timerObject)
        timerObject->notify(this, kMsgTimer);
}

void CVSTGUITimer::Handler::onTimer()
{
    timer.fire();
    X11::RunLoop::afterCallback();
}

} // namespace VSTGUI
