#pragma once
// The one run loop every timer and window connection of the layer registers with while any
// host run loop is present. Each open editor brings the run loop its host frame offers, and
// hosts may offer each frame a loop of its own that ends with that frame. Registrations go to
// one of the present host loops; when that loop leaves, they move to the most recently added
// one still present, and while none is, they wait (nothing fires) until one comes. So a timer
// or the shared X connection never stays registered with a loop that is gone, whichever editor
// closes first.
//
// Threading: UI thread only.

#include <cstdint>
#include <vector>

#include "gui/platform/runloop.h"

namespace VSTGUI::X11 {

class SharedRunLoop final : public IRunLoop
{
public:
    // A host loop an editor brought; the same loop may come more than once (each time needs
    // its own remove).
    void addHostLoop(const SharedPointer<IRunLoop>& loop);
    void removeHostLoop(IRunLoop* loop);
    bool hasHostLoop() const { return !hostLoops.empty(); }

    bool registerEventHandler(int fileDescriptor, IEventHandler* handler) override;
    bool unregisterEventHandler(IEventHandler* handler) override;
    bool registerTimer(uint64_t intervalMilliseconds, ITimerHandler* handler) override;
    bool unregisterTimer(ITimerHandler* handler) override;

    // Lives as long as the process: references change nothing.
    void remember() override {}
    void forget() override {}

private:
    struct EventRegistration
    {
        int fileDescriptor;
        IEventHandler* handler;
    };
    struct TimerRegistration
    {
        uint64_t intervalMilliseconds;
        ITimerHandler* handler;
    };
    // Takes every registration off the active loop and puts it on `next` (null: none).
    void moveRegistrationsTo(IRunLoop* next);

    std::vector<SharedPointer<IRunLoop>> hostLoops;  // in the order they came
    IRunLoop* active = nullptr;                      // one of hostLoops, or null
    std::vector<EventRegistration> events;
    std::vector<TimerRegistration> timers;
};

} // namespace VSTGUI::X11
