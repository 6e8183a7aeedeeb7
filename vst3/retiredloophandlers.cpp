#include "vst3/retiredloophandlers.h"

#include "gui/lib/nodestructor.h"

#include <cstddef>
#include <deque>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {
// An editor registers its X connection and a few timers; this many covers the handlers of many
// editors closed one after another, far longer than any turn of a host's loop that began
// before one was taken off.
constexpr std::size_t kKeptHandlers = 64;

// Never destroyed: editors may close from a host's exit handlers, after static objects are gone.
std::deque<FUnknown*>& retired()
{
    static VSTGUI::NoDestructor<std::deque<FUnknown*>> handlers;
    return handlers.get();
}
} // namespace

void retireLoopHandler(FUnknown* handler)
{
    if (!handler)
        return;
    std::deque<FUnknown*>& handlers = retired();
    handlers.push_back(handler);
    if (handlers.size() > kKeptHandlers) {
        FUnknown* oldest = handlers.front();
        handlers.pop_front();
        oldest->release();
    }
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
