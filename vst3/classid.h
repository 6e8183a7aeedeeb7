#pragma once
// The plug-in class identifier from its registry-form GUID text
// ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 38 characters), laid out in Windows GUID order:
// Data1, Data2 and Data3 least significant byte first, then the last eight bytes as written.
// A text that is not 38 characters long gives the all-zero identifier.
#include "pluginterfaces/base/funknown.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

FUID classIdFromRegistryText(const char8* text);

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
