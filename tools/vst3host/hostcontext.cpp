/*
 * Answers the host context's name and adds the offered run loop to the interfaces the SDK's
 * HostApplication answers.
 */
#include "tools/vst3host/hostcontext.h"

#include "tools/vst3host/text.h"

#include <algorithm>

namespace vst3host {

Steinberg::tresult PLUGIN_API HostContext::getName(Steinberg::Vst::String128 text128)
{
    const std::u16string text = toUtf16(name);
    // At most 127 UTF-16 units are copied, keeping the last slot of String128 for the terminating
    // zero.
    const std::size_t length = std::min<std::size_t>(text.size(), 127);
    std::copy_n(text.begin(), length, text128);
    text128[length] = 0;
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostContext::queryInterface(const Steinberg::TUID iid, void** obj)
{
    if (runLoop && Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::Linux::IRunLoop::iid)) {
        // The caller owns this added reference and releases it.
        runLoop->addRef();
        *obj = runLoop;
        return Steinberg::kResultOk;
    }
    return HostApplication::queryInterface(iid, obj);
}

} // namespace vst3host
