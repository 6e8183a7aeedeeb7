/*
 * Describes a read-only parameter and turns its normalized value into display text, from three
 * decimals down to minus infinity for near-silence; it takes no typed text.
 */
#include "vst3/peakparameter.h"

#include "vst3/utf16text.h"

#include <cstdio>
#include <string>

namespace Steinberg {
namespace Vst {
namespace Trevok {

PeakParameter::PeakParameter(int32 flags, ParamID tag, const TChar* title)
{
    // A null title leaves the title empty.
    copyToString128(title ? std::u16string_view(title) : std::u16string_view(), info.title);
    info.flags = flags;
    info.id = tag;
    info.stepCount = 0;
    info.defaultNormalizedValue = 0.5;
    info.unitId = kRootUnitId;
    setNormalized(1.0);
}

PeakParameter::~PeakParameter() = default;

void PeakParameter::toString(ParamValue normalized, String128 string) const
{
    std::string text = "-\xE2\x88\x9E";  // "-" and U+221E: silence
    // Values at or under 0.0001 stay "-∞"; 0.5 becomes "0.500".
    if (normalized > 0.0001) {
        char digits[64];
        // Rounds through float first, so the digits come from the single-precision value.
        std::snprintf(digits, sizeof(digits), "%.3f", static_cast<double>(static_cast<float>(normalized)));
        text = digits;
    }
    copyToString128(utf16FromUtf8(text), string);
}

bool PeakParameter::fromString(const TChar* /*string*/, ParamValue& /*normalized*/) const
{
    // Always refuses, so a host cannot type a value in.
    return false;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
