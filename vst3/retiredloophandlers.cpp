#include "vst3/retiredloophandlers.h"

#include "gui/lib/nodestructor.h"

#include <cstddef>
#include <vector>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {
// An editor registers its X connection and a few timers; this many covers the handlers of many
// editors closed one after another, far longer than any turn of a host's loop that began
// before one was taken off.
constexpr std::size_t kKeptHandlers = 64;

// Never destroyed: editors may close from a host's exit handlers, after static objects are gone.
// A vector holds no memory while empty, so an unloaded module leaves nothing behind.
std::vector<FUnknown*>& retired()
{
    static VSTGUI::NoDestructor<std::vector<FUnknown*>> handlers;
    return handlers.get();
}
} // namespace

void retireLoopHandler(FUnknown* handler)
{
    if (!handler)
        return;
    std::vector<FUnknown*>& handlers = retired();
    handlers.push_back(handler);
    if (handlers.size() > kKeptHandlers) {
        FUnknown* oldest = handlers.front();
        handlers.erase(handlers.begin());
        oldest->release();
    }
}

void releaseRetiredLoopHandlers()
{
    std::vector<FUnknown*> handlers;
    handlers.swap(retired());
    for (FUnknown* handler : handlers)
        handler->release();
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
