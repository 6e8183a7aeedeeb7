#include "tools/vst3host/hostcontext.h"

#include "tools/vst3host/text.h"

#include <algorithm>

namespace vst3host {

Steinberg::tresult PLUGIN_API HostContext::getName(Steinberg::Vst::String128 name)
{
    const std::u16string text = toUtf16(kName);
    const std::size_t length = std::min<std::size_t>(text.size(), 127);
    std::copy_n(text.begin(), length, name);
    name[length] = 0;
    return Steinberg::kResultOk;
}

} // namespace vst3host
