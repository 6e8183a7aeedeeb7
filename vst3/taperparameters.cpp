/*
 * Maps each parameter's normalized value to its plain range through a curve. TaperedParameter
 * holds the range, the ParameterInfo setup and the text conversion, and each subclass supplies
 * toNormalized and toPlain. The log and anti-log curves take their constants from
 * taperConstants(). The volt-per-octave curve spaces plain values evenly in octaves between
 * minimum and maximum. Intermediate results are rounded to float at fixed steps through single().
 */
#include "vst3/taperparameters.h"

#include "vst3/utf16text.h"

#include "PluginKernel/parametertaper.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

float single(double value)
{
    return static_cast<float>(value);
}

void copyTitle(const TChar* text, String128 target)
{
    // A null text gives an empty title.
    const std::u16string_view view = text ? std::u16string_view(text) : std::u16string_view();
    copyToString128(view, target);
}

// Position of a plain value in the range, rounded to single precision (division in double).
float rangePosition(double plain, double lo, double hi)
{
    // Example: plain 5 in 0..10 gives 0.5f. A value below lo gives a negative position, which the
    // callers treat as the bottom.
    return single((plain - lo) / (hi - lo));
}

} // namespace

//--- TaperedParameter ------------------------------------------------------------------

TaperedParameter::TaperedParameter(const TChar* title, ParamID tag, const TChar* units, double minimum,
                                   double maximum, int32 stepCount, int32 flags, UnitID unitID)
    : minPlain(minimum)
    , maxPlain(maximum)
{
    copyTitle(title, info.title);
    // Without units, the units field is left untouched.
    if (units)
        copyTitle(units, info.units);
    info.stepCount = stepCount;
    info.flags = flags;
    info.id = tag;
    info.unitId = unitID;
}

void TaperedParameter::setPlainDefault(double defaultValuePlain)
{
    // This goes through the subclass's toNormalized, so it is called from each subclass
    // constructor, where the virtual call reaches the subclass. The current value starts at the
    // default.
    info.defaultNormalizedValue = toNormalized(defaultValuePlain);
    valueNormalized = info.defaultNormalizedValue;
}

void TaperedParameter::toString(ParamValue normalized, String128 string) const
{
    char text[128];
    // precision sets the digits after the point, and the plain value comes from the subclass's
    // toPlain.
    std::snprintf(text, sizeof(text), "%.*lf", static_cast<int>(precision), toPlain(normalized));
    copyToString128(utf16FromUtf8(text), string);
}

bool TaperedParameter::fromString(const TChar* string, ParamValue& normalized) const
{
    const std::string text = utf8FromUtf16(string);
    double plain = 0.0;
    // sscanf needs a number at the start of the text and ignores any trailing text such as a unit.
    // With no number, false is returned and the output is left untouched.
    if (std::sscanf(text.c_str(), "%lf", &plain) != 1)
        return false;
    normalized = toNormalized(plain);
    return true;
}

//--- LogParameter ----------------------------------------------------------------------

LogParameter::LogParameter(const TChar* title, ParamID tag, const TChar* units, double minimum, double maximum,
                           double defaultValuePlain, int32 stepCount, int32 flags, UnitID unitID)
    : TaperedParameter(title, tag, units, minimum, maximum, stepCount, flags, unitID)
{
    setPlainDefault(defaultValuePlain);
}

LogParameter::~LogParameter() = default;

ParamValue LogParameter::toNormalized(ParamValue plain) const
{
    const TaperConstants& k = taperConstants();
    const float b = rangePosition(plain, minPlain, maxPlain);
    // The negated test sends a NaN position to 0, as well as zero and anything below.
    if (!(b > 0.0f))
        return 0.0;
    if (b >= 1.0f)
        return 1.0;
    const float bMinusOne = b - 1.0f;
    return single((std::pow(10.0, 2.4 * bMinusOne) - k.z) * k.A);
}

ParamValue LogParameter::toPlain(ParamValue normalized) const
{
    const TaperConstants& k = taperConstants();
    const float a = single(normalized);
    float y = 0.0f;
    // The ends are fixed: 1 and above give maxPlain exactly, while 0, anything below and NaN give
    // minPlain. Only values strictly inside use the curve.
    if (a >= 1.0f)
        y = 1.0f;
    else if (a > 0.0f)
        y = single((1.0 + k.c * std::log10(a + k.z)) * k.D);
    return minPlain + (maxPlain - minPlain) * y;
}

//--- AntiLogParameter ------------------------------------------------------------------

AntiLogParameter::AntiLogParameter(const TChar* title, ParamID tag, const TChar* units, double minimum,
                                   double maximum, double defaultValuePlain, int32 stepCount, int32 flags,
                                   UnitID unitID)
    : TaperedParameter(title, tag, units, minimum, maximum, stepCount, flags, unitID)
{
    setPlainDefault(defaultValuePlain);
}

AntiLogParameter::~AntiLogParameter() = default;

ParamValue AntiLogParameter::toNormalized(ParamValue plain) const
{
    const TaperConstants& k = taperConstants();
    const float b = rangePosition(plain, minPlain, maxPlain);
    if (!(b > 0.0f))
        return 0.0;
    if (b >= 1.0f)
        return 1.0;
    return single((1.0 - std::pow(10.0, -2.4 * b)) * k.A);
}

ParamValue AntiLogParameter::toPlain(ParamValue normalized) const
{
    const TaperConstants& k = taperConstants();
    const float a = single(normalized);
    float y = 0.0f;
    if (a >= 1.0f) {
        y = 1.0f;
    } else if (a > 0.0f) {
        const float oneMinusA = 1.0f - a;
        const float curve = single(k.B - k.C * k.c * std::log10(oneMinusA + k.z));
        // The cap keeps every normalized value from giving a plain value above maxPlain.
        y = curve < 1.0f ? curve : 1.0f;
    }
    return minPlain + (maxPlain - minPlain) * y;
}

//--- VoltOctaveParameter ---------------------------------------------------------------

VoltOctaveParameter::VoltOctaveParameter(const TChar* title, ParamID tag, const TChar* units, double minimum,
                                         double maximum, double defaultValuePlain, int32 stepCount, int32 flags,
                                         UnitID unitID)
    : TaperedParameter(title, tag, units, minimum, maximum, stepCount, flags, unitID)
{
    setPlainDefault(defaultValuePlain);
}

VoltOctaveParameter::~VoltOctaveParameter() = default;

ParamValue VoltOctaveParameter::toNormalized(ParamValue plain) const
{
    // Example: minimum 20 and maximum 20480 span log2(1024) = 10 octaves, and plain 640 lies
    // log2(32) = 5 octaves up, so q = 0.5.
    const double octaves = std::log2(maxPlain / minPlain);
    float q = single(std::log2(single(plain) / minPlain) / octaves);
    // Limited below, then above; a NaN (plain value at or under zero) counts as the bottom.
    if (!(q > 0.0f))
        q = 0.0f;
    if (q > 1.0f)
        q = 1.0f;
    return q;
}

ParamValue VoltOctaveParameter::toPlain(ParamValue normalized) const
{
    const double octaves = std::log2(maxPlain / minPlain);
    // Example with the same range: normalized 0.5 gives growth 2^5 = 32, and 20 * 32 = 640. The
    // position is (640 - 20) / 20460 rounded to float, so the result is 640 up to that rounding.
    const double growth = std::exp2(single(normalized) * octaves);
    const float position = single((single(minPlain * growth) - minPlain) / single(maxPlain - minPlain));
    return minPlain + (maxPlain - minPlain) * position;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
