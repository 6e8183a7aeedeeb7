#pragma once
// Reference counting for objects the host owns and hands to a plug-in for a call or a block
// (parameter changes, event lists, the host context). The host keeps them alive for as long
// as the plug-in may use them, so addRef and release only count and never delete.

#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace vst3host {

class HostOwnedCount
{
public:
    Steinberg::uint32 add() { return ++count; }
    Steinberg::uint32 remove() { return --count; }

private:
    std::atomic<Steinberg::uint32> count{1};
};

} // namespace vst3host
