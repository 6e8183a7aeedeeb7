#pragma once
// A length of the editor as a host's window takes it, in whole device pixels: truncated toward
// zero (1335 × 787.5 is 1335 × 787, so the editor's art covers the whole window). Every size an
// editor host answers, takes or asks for goes through here, so a host sees one size for each
// zoom. Lengths no int32 holds (NaN, infinities, beyond the range) give 0.
//
// Threading: a pure function; any thread.
#include <cstdint>

namespace editorhost {

inline int32_t wholePixels(double value)
{
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return 0;
    return static_cast<int32_t>(value);
}

} // namespace editorhost
