#include "editorhost/uithreadgate.h"

#include "gui/lib/nodestructor.h"

#include <mutex>

namespace editorhost {

namespace {
// Never destroyed: a host may close an editor or release a view from its exit handlers,
// after the module's static objects are gone.
std::recursive_mutex& gate()
{
    static VSTGUI::NoDestructor<std::recursive_mutex> instance;
    return instance.get();
}
} // namespace

UiThreadGate::HostCall::HostCall()
{
    gate().lock();
}

UiThreadGate::HostCall::~HostCall()
{
    gate().unlock();
}

UiThreadGate::LoopCallback::LoopCallback() : entered(gate().try_lock()) {}

UiThreadGate::LoopCallback::~LoopCallback()
{
    if (entered)
        gate().unlock();
}

} // namespace editorhost
