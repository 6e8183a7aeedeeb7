#include "gui/platform/runloop.h"

#include "gui/lib/nodestructor.h"
#include "gui/platform/headless/manualclock.h"
#include "gui/platform/sharedrunloop.h"

namespace VSTGUI::X11 {

namespace {
struct RunLoopSlot
{
    SharedRunLoop loop;
    void (*afterCallback)() = nullptr;
};

// Never destroyed: a host may close an editor (which stops its timers and leaves the run
// loop) from an exit handler that runs after the module's static objects are gone.
RunLoopSlot& slot()
{
    static NoDestructor<RunLoopSlot> instance;
    return instance.get();
}
} // namespace

void RunLoop::init(const SharedPointer<IRunLoop>& runLoop)
{
    slot().loop.addHostLoop(runLoop);
}

void RunLoop::exit(IRunLoop* runLoop)
{
    slot().loop.removeHostLoop(runLoop);
}

IRunLoop* RunLoop::get()
{
    if (slot().loop.hasHostLoop())
        return &slot().loop;
    return &Headless::clock();
}

bool RunLoop::hasHostRunLoop()
{
    return slot().loop.hasHostLoop();
}

void RunLoop::setAfterCallback(void (*work)())
{
    slot().afterCallback = work;
}

void RunLoop::afterCallback()
{
    if (slot().afterCallback)
        slot().afterCallback();
}

} // namespace VSTGUI::X11
