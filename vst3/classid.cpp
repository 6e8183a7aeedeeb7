#include "vst3/classid.h"

#include <cstring>
#include <utility>

namespace Steinberg {
namespace Vst {
namespace Trevok {

FUID classIdFromRegistryText(const char8* text)
{
    FUID id;
    // The SDK's registry-form reader keeps every byte in text order on Linux.
    if (!id.fromRegistryString(text))
        return FUID();
    char bytes[16];
    std::memcpy(bytes, id.toTUID(), sizeof(bytes));
    std::swap(bytes[0], bytes[3]);
    std::swap(bytes[1], bytes[2]);
    std::swap(bytes[4], bytes[5]);
    std::swap(bytes[6], bytes[7]);
    return FUID::fromTUID(bytes);
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
