#pragma once
// The base of the handler objects the plug-in gives a host's run loop (one Linux::IEventHandler
// or Linux::ITimerHandler interface each). Their reference counts change on whatever threads the
// host turns its loop from: the host's references, and the handler's own while it calls in. The
// SDK's object base reads its count back unsynchronised after each change on Linux, so these
// keep one std::atomic count of their own.
#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace Steinberg {
namespace Vst {
namespace Trevok {

template <typename Interface>
class LoopHandlerObject : public Interface
{
public:
    LoopHandlerObject() = default;
    LoopHandlerObject(const LoopHandlerObject&) = delete;
    LoopHandlerObject& operator=(const LoopHandlerObject&) = delete;

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE
    {
        QUERY_INTERFACE(iid, obj, FUnknown::iid, Interface)
        QUERY_INTERFACE(iid, obj, Interface::iid, Interface)
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return ++references; }
    uint32 PLUGIN_API release() SMTG_OVERRIDE
    {
        const uint32 left = --references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~LoopHandlerObject() = default;

private:
    std::atomic<uint32> references{1};
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
