#pragma once
// UTF-8 <-> UTF-16 for the texts that cross the VST3 interfaces (titles, units, value texts).
// Malformed UTF-8 bytes become U+FFFD; unpaired surrogates likewise. Any thread.
#include "pluginterfaces/vst/vsttypes.h"

#include <string>
#include <string_view>

namespace Steinberg {
namespace Vst {
namespace Trevok {

std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(const char16* text);

// Copies at most 127 units of `text` into a host string and terminates it.
void copyToString128(std::u16string_view text, String128 target);

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
