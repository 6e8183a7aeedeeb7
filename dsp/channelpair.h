#pragma once

// ChannelPair: a left and a right sample (or setting) in the two lanes of one SSE2 register, so
// that the two channels of the amplifier run one instruction stream. Lane 0 is the left channel,
// lane 1 the right. Arithmetic operators act per lane (GCC vector extension); the helpers below
// choose and compare per lane. Every operation acts on each lane exactly as the same scalar
// operation would: the pair classes built on it give bit for bit the results of the
// single-channel primitives, lane by lane.

#include <emmintrin.h>

typedef double ChannelPair __attribute__((vector_size(16)));

namespace channelpair {

inline ChannelPair both(double value)
{
    return _mm_set1_pd(value);
}

// Comparisons give masks: all bits set in a lane where the comparison holds (never for NaN).
inline ChannelPair lessThan(ChannelPair a, ChannelPair b) { return _mm_cmplt_pd(a, b); }
inline ChannelPair greaterThan(ChannelPair a, ChannelPair b) { return _mm_cmpgt_pd(a, b); }
inline ChannelPair lessOrEqual(ChannelPair a, ChannelPair b) { return _mm_cmple_pd(a, b); }
inline ChannelPair greaterOrEqual(ChannelPair a, ChannelPair b) { return _mm_cmpge_pd(a, b); }

// Where `mask` is set the lane of `ifSet`, elsewhere that of `ifClear`.
inline ChannelPair select(ChannelPair mask, ChannelPair ifSet, ChannelPair ifClear)
{
    return _mm_or_pd(_mm_and_pd(mask, ifSet), _mm_andnot_pd(mask, ifClear));
}

// 0.0 where `mask` is set, the lane of v elsewhere.
inline ChannelPair zeroWhere(ChannelPair mask, ChannelPair v)
{
    return _mm_andnot_pd(mask, v);
}

// A mask with the lanes set whose flag is true.
inline ChannelPair laneMask(bool left, bool right)
{
    return _mm_castsi128_pd(_mm_set_epi64x(right ? -1 : 0, left ? -1 : 0));
}

inline bool anyLane(ChannelPair mask)
{
    return _mm_movemask_pd(mask) != 0;
}

// |v| per lane: the sign bit cleared, as std::abs does.
inline ChannelPair magnitude(ChannelPair v)
{
    return _mm_andnot_pd(_mm_set1_pd(-0.0), v);
}

// std::min(v, 0.0) per lane: (0 < v) ? 0 : v, which keeps a NaN and a negative zero.
inline ChannelPair minWithZero(ChannelPair v)
{
    return zeroWhere(greaterThan(v, _mm_setzero_pd()), v);
}

} // namespace channelpair
