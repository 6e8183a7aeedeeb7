#pragma once
// A repeating timer on the UI thread's run loop. It either notifies a target object with
// the message kMsgTimer (compare the pointer, not the text) or calls a function.

#include <functional>

#include "gui/lib/sharedpointer.h"
#include "gui/lib/vstguibase.h"
#include "gui/platform/runloop.h"

namespace VSTGUI {

class CVSTGUITimer : public CBaseObject
{
public:
    using CallbackFunc = std::function<void(CVSTGUITimer*)>;

    // The target is not owned; it must outlive the running timer.
    CVSTGUITimer(CBaseObject* timerObject, uint32_t fireTimeMilliseconds = 100, bool doStart = false);
    CVSTGUITimer(CallbackFunc callback, uint32_t fireTimeMilliseconds = 100, bool doStart = true);
    ~CVSTGUITimer() override;
    CVSTGUITimer(const CVSTGUITimer&) = delete;
    CVSTGUITimer& operator=(const CVSTGUITimer&) = delete;

    bool start();
    bool stop();
    // Changes the interval; a running timer restarts with it.
    bool setFireTime(uint32_t milliseconds);
    uint32_t getFireTime() const { return fireTime; }
    bool isRunning() const { return runLoop != nullptr; }

    static IdStringPtr kMsgTimer;

private:
    class Handler : public X11::ITimerHandler
    {
    public:
        explicit Handler(CVSTGUITimer& t) : timer(t) {}
        void onTimer() override;

    private:
        CVSTGUITimer& timer;
    };

    void fire();

    Handler handler{*this};
    CBaseObject* timerObject = nullptr;
    CallbackFunc callback;
    uint32_t fireTime;
    SharedPointer<X11::IRunLoop> runLoop; // the loop the timer is registered with while running
};

} // namespace VSTGUI
