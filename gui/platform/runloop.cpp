#include "gui/platform/runloop.h"

#include "gui/lib/nodestructor.h"
#include "gui/platform/headless/manualclock.h"

namespace VSTGUI::X11 {

namespace {
struct RunLoopSlot
{
    SharedPointer<IRunLoop> runLoop;
    int useCount = 0;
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
    if (!runLoop)
        return;
    slot().runLoop = runLoop;
    ++slot().useCount;
}

void RunLoop::exit()
{
    if (slot().useCount == 0)
        return;
    if (--slot().useCount == 0)
        slot().runLoop = nullptr;
}

IRunLoop* RunLoop::get()
{
    if (slot().runLoop)
        return slot().runLoop;
    return &Headless::clock();
}

bool RunLoop::hasHostRunLoop()
{
    return slot().runLoop != nullptr;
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
