#pragma once

// ChannelPair: a left and a right sample (or setting) in the two lanes of one vector register
// (SSE2 on x86-64, Advanced SIMD on aarch64), so that the two channels of the amplifier run one
// instruction stream. Lane 0 is the left channel, lane 1 the right. Arithmetic operators act per
// lane (GCC vector extension); the helpers below choose and compare per lane. Every operation
// acts on each lane exactly as the same scalar operation would: the pair classes built on it give
// bit for bit the results of the single-channel primitives, lane by lane.
//
// The helpers are written once with the vector extension where the compiler makes of that form
// exactly the code it makes on x86-64 of the SSE2 instruction (the comparisons, a broadcast).
// The others have one form per family in the one block below: on x86-64 the SSE2 instruction
// itself (one instruction where the generic form takes two, the floating-point unit's bitwise
// operations where the generic form takes the integer unit's), elsewhere the generic form, which
// computes exactly what the instruction does.

#include <cstdint>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

typedef double ChannelPair __attribute__((vector_size(16)));
// The 64 bits of each lane, for the bitwise operations on masks.
typedef int64_t ChannelPairBits __attribute__((vector_size(16)));

namespace channelpair {

inline ChannelPairBits bitsOf(ChannelPair v) { return reinterpret_cast<ChannelPairBits>(v); }
inline ChannelPair fromBits(ChannelPairBits bits) { return reinterpret_cast<ChannelPair>(bits); }

inline ChannelPair both(double value)
{
    return ChannelPair{value, value};
}

// Comparisons give masks: all bits set in a lane where the comparison holds (never for NaN).
inline ChannelPair lessThan(ChannelPair a, ChannelPair b) { return fromBits(a < b); }
inline ChannelPair greaterThan(ChannelPair a, ChannelPair b) { return fromBits(a > b); }
inline ChannelPair lessOrEqual(ChannelPair a, ChannelPair b) { return fromBits(a <= b); }
inline ChannelPair greaterOrEqual(ChannelPair a, ChannelPair b) { return fromBits(a >= b); }

// A mask with the lanes set whose flag is true.
inline ChannelPair laneMask(bool left, bool right)
{
    return fromBits(ChannelPairBits{left ? -1 : 0, right ? -1 : 0});
}

// A lane's whole part as an integer and as a double, for values from 0 to 2^31 - 1 (truncated
// toward zero, as a conversion to int does).
struct WholeParts
{
    int32_t left, right;
    ChannelPair value;
};

// The helpers below have one form per family.
#if defined(__x86_64__)

// The lanes set in both masks.
inline ChannelPair bothMasks(ChannelPair a, ChannelPair b) { return _mm_and_pd(a, b); }

// The lane of v where `mask` is set, 0.0 elsewhere.
inline ChannelPair keepWhere(ChannelPair mask, ChannelPair v) { return _mm_and_pd(mask, v); }

// Where `mask` is set the lane of `ifSet`, elsewhere that of `ifClear`.
inline ChannelPair select(ChannelPair mask, ChannelPair ifSet, ChannelPair ifClear)
{
    return _mm_or_pd(_mm_and_pd(mask, ifSet), _mm_andnot_pd(mask, ifClear));
}

// 0.0 where `mask` is set, the lane of v elsewhere.
inline ChannelPair zeroWhere(ChannelPair mask, ChannelPair v) { return _mm_andnot_pd(mask, v); }

inline bool anyLane(ChannelPair mask) { return _mm_movemask_pd(mask) != 0; }

// |v| per lane: the sign bit cleared, as std::abs does.
inline ChannelPair magnitude(ChannelPair v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }

// a < b ? a : b and a > b ? a : b per lane: the second operand where either is NaN.
inline ChannelPair lowerOf(ChannelPair a, ChannelPair b) { return _mm_min_pd(a, b); }
inline ChannelPair higherOf(ChannelPair a, ChannelPair b) { return _mm_max_pd(a, b); }

inline WholeParts wholeParts(ChannelPair v)
{
    const __m128i whole = _mm_cvttpd_epi32(v);
    return {_mm_cvtsi128_si32(whole), _mm_cvtsi128_si32(_mm_srli_si128(whole, 4)), _mm_cvtepi32_pd(whole)};
}

#else

inline ChannelPair bothMasks(ChannelPair a, ChannelPair b) { return fromBits(bitsOf(a) & bitsOf(b)); }

inline ChannelPair keepWhere(ChannelPair mask, ChannelPair v) { return fromBits(bitsOf(mask) & bitsOf(v)); }

inline ChannelPair select(ChannelPair mask, ChannelPair ifSet, ChannelPair ifClear)
{
    return fromBits((bitsOf(mask) & bitsOf(ifSet)) | (~bitsOf(mask) & bitsOf(ifClear)));
}

inline ChannelPair zeroWhere(ChannelPair mask, ChannelPair v) { return fromBits(~bitsOf(mask) & bitsOf(v)); }

inline bool anyLane(ChannelPair mask) { return (bitsOf(mask)[0] | bitsOf(mask)[1]) != 0; }

inline ChannelPair magnitude(ChannelPair v) { return fromBits(bitsOf(v) & ~bitsOf(both(-0.0))); }

inline ChannelPair lowerOf(ChannelPair a, ChannelPair b) { return a < b ? a : b; }
inline ChannelPair higherOf(ChannelPair a, ChannelPair b) { return a > b ? a : b; }

inline WholeParts wholeParts(ChannelPair v)
{
    typedef int32_t IntegerPair __attribute__((vector_size(8)));
    const IntegerPair whole = __builtin_convertvector(v, IntegerPair);
    return {whole[0], whole[1], __builtin_convertvector(whole, ChannelPair)};
}

#endif

// std::min(v, 0.0) per lane: (0 < v) ? 0 : v, which keeps a NaN and a negative zero.
inline ChannelPair minWithZero(ChannelPair v)
{
    return zeroWhere(greaterThan(v, ChannelPair{}), v);
}

} // namespace channelpair
