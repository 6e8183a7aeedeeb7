#pragma once
// The content scale factor: how many device pixels one pixel of an editor's design takes on
// the screen it is shown on (2 on a 4K screen at 200 %). Hosts tell it, or the desktop does
// (its font resolution over 96 dpi). Factors outside 0.5 to 4 are taken for a mistake: no
// screen is that coarse or that fine, and an editor at such a scale would be unusable.

#include <cmath>

namespace VSTGUI {

inline constexpr double kMinContentScaleFactor = 0.5;
inline constexpr double kMaxContentScaleFactor = 4.0;

// Finite and within 0.5 to 4.
inline bool isUsableContentScaleFactor(double factor)
{
    return std::isfinite(factor) && factor >= kMinContentScaleFactor && factor <= kMaxContentScaleFactor;
}

} // namespace VSTGUI
