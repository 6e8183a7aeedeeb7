#pragma once
// The name a host gives as IHostApplication, in the context it hands initialize or the
// factory's setHostContext. Habits of a host that no interface tells are recognised by it.
//
// Threading: UI thread (initialize).
#include "pluginterfaces/base/funknown.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Steinberg {
namespace Vst {
namespace Trevok {

// Empty when the context is null, offers no IHostApplication or gives no name.
std::string hostName(FUnknown* context);

// Whether `name` begins with one of `prefixes`, letters compared ignoring their case.
bool beginsWithAnyIgnoringCase(std::string_view name, std::initializer_list<std::string_view> prefixes);

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
