#pragma once
// Normalized values as hosts send them. A VST3 normalized value lies in 0..1, but hosts and
// their automation data also send NaN, infinities and numbers outside the range, and the
// SDK's parameter classes are not made for those: the list parameter indexes its entries with
// the value (throwing, or converting NaN to an integer, which is undefined), the range
// parameters extrapolate past both ends, and the base stores a NaN as the parameter's value.
// Every entry of the plug-in takes a host's normalized value through one of these two rules.
//
// Threading: pure functions; any thread.
#include "shell/valuerules.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <optional>

namespace Steinberg {
namespace Vst {

// A value that is to be set (setParamNormalized, a point of the process input queue): NaN
// says nothing and is ignored; any other value is limited to 0..1.
inline std::optional<ParamValue> settableNormalized(ParamValue value)
{
    return valuerules::settable(value, 0.0, 1.0);
}

// A value that is only converted (normalizedParamToPlain, a conversion's result): limited to
// 0..1, with NaN taken as 0, the bottom of the range, as the tapered parameters already do.
inline ParamValue convertibleNormalized(ParamValue value)
{
    return settableNormalized(value).value_or(0.0);
}

} // namespace Vst
} // namespace Steinberg
