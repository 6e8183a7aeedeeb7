#pragma once
// The x86-64 SSE control word (MXCSR) bits that keep denormal numbers out of the signal path:
// flush-to-zero (bit 15) turns denormal results into 0, denormals-are-zero (bit 6) reads
// denormal inputs as 0. Decaying filter states otherwise become denormal, and arithmetic on
// them costs around a hundred times more on x86.
#include <cstdint>
#include <xmmintrin.h>

namespace floatingpoint {

inline constexpr uint32_t flushDenormalsBits = 0x8040;

// Sets both bits on the calling thread and returns the previous control word.
inline uint32_t enableFlushDenormals()
{
    const uint32_t previous = _mm_getcsr();
    _mm_setcsr(previous | flushDenormalsBits);
    return previous;
}

inline void restoreMode(uint32_t controlWord)
{
    _mm_setcsr(controlWord);
}

}  // namespace floatingpoint
