#pragma once
// What a value from outside may put into a parameter. Hosts, their automation data and stored
// states send NaN, infinities and numbers outside a parameter's range; every entry of every
// shell takes such a value through one of these two rules, so that the formats agree on it.
//
// Threading: pure functions; any thread.
#include <algorithm>
#include <cmath>
#include <optional>

namespace valuerules {

// A value that is to be set now (automation, a controller value, a port): NaN says nothing and
// is ignored; any other value, infinities included, is limited to lowest..highest.
inline std::optional<double> settable(double value, double lowest, double highest)
{
    if (std::isnan(value))
        return std::nullopt;
    return std::clamp(value, lowest, highest);
}

// A value read back from a stored state. States this plug-in wrote hold only values inside each
// parameter's range; anything else comes from a damaged or foreign state. Taken as it is, such a
// value reaches the amplifier at the next parameter sync and can turn the output non-finite (a
// cabinet cutoff beyond the Nyquist frequency, a push of zero, gains that multiply past the
// float range). So a finite value is limited to the range, and NaN or infinity leaves the
// parameter as it was. A range whose ends are the wrong way round limits nothing.
inline std::optional<float> loadable(double stored, double lowest, double highest)
{
    if (!std::isfinite(stored))
        return std::nullopt;
    if (lowest <= highest)
        stored = std::clamp(stored, lowest, highest);
    return static_cast<float>(stored);
}

} // namespace valuerules
