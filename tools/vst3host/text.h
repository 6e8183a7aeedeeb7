#pragma once
// UTF-16 <-> UTF-8 for the VST3 string fields (String128, TChar*) the host shows or fills.

#include "pluginterfaces/base/ftypes.h"

#include <string>
#include <string_view>

namespace vst3host {

// Reads up to the terminator or `maxUnits` units; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(const Steinberg::char16* text, std::size_t maxUnits = 128);
std::u16string toUtf16(std::string_view utf8);

} // namespace vst3host
