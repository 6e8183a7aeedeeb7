#pragma once

// StereoVector: the four doubles of a StereoComplex (left re, left im, right re, right im) as one
// GCC vector, so that a complex operation on both channels is one vector operation: one AVX
// register where the code is built for AVX, two SSE2 registers on the x86-64 baseline.
//
// The helpers are always inlined, so a kernel built twice (for the baseline and, through a
// function target attribute, for AVX2) gets each helper in its own instruction set. Every helper
// rounds exactly as the written-out scalar arithmetic of each lane would.
//
// GCC notes that 32-byte vectors cross function boundaries differently with and without AVX
// (-Wpsabi). These values never cross one: every function that takes or returns them is inlined
// into its kernel, and kernels exchange data through memory only. Files that define such
// functions include this header, which switches the note off for them.

#include "dsp/stereocomplex.h"

#pragma GCC diagnostic ignored "-Wpsabi"

typedef double StereoVector __attribute__((vector_size(32), may_alias));
typedef long long StereoLanes __attribute__((vector_size(32)));
// The same four doubles at any 16-byte boundary: two (left, right) frames in a row.
typedef double FramePairVector __attribute__((vector_size(32), aligned(16), may_alias));

namespace stereovector {

[[gnu::always_inline]] inline StereoVector load(const StereoComplex& element)
{
    return *reinterpret_cast<const StereoVector*>(&element);
}

[[gnu::always_inline]] inline void store(StereoComplex& element, const StereoVector& value)
{
    *reinterpret_cast<StereoVector*>(&element) = value;
}

[[gnu::always_inline]] inline StereoVector broadcast(double value)
{
    return StereoVector{value, value, value, value};
}

// (re, im) -> (im, re) in both channels.
[[gnu::always_inline]] inline StereoVector swapParts(const StereoVector& v)
{
    return __builtin_shuffle(v, StereoLanes{1, 0, 3, 2});
}

// Real parts copied into the imaginary lanes, and imaginary parts into the real lanes.
[[gnu::always_inline]] inline StereoVector realParts(const StereoVector& v)
{
    return __builtin_shuffle(v, StereoLanes{0, 0, 2, 2});
}
[[gnu::always_inline]] inline StereoVector imaginaryParts(const StereoVector& v)
{
    return __builtin_shuffle(v, StereoLanes{1, 1, 3, 3});
}

// Sign flips are exact: they only toggle the sign bit.
[[gnu::always_inline]] inline StereoVector flipSigns(const StereoVector& v, const StereoLanes& signBits)
{
    return reinterpret_cast<StereoVector>(reinterpret_cast<StereoLanes>(v) ^ signBits);
}

inline constexpr long long signBit = static_cast<long long>(0x8000000000000000ull);

[[gnu::always_inline]] inline StereoVector conjugate(const StereoVector& v)
{
    return flipSigns(v, StereoLanes{0, signBit, 0, signBit});
}

// v * (-j) = (im, -re) and v * (+j) = (-im, re), per channel.
[[gnu::always_inline]] inline StereoVector timesMinusJ(const StereoVector& v)
{
    return flipSigns(swapParts(v), StereoLanes{0, signBit, 0, signBit});
}
[[gnu::always_inline]] inline StereoVector timesPlusJ(const StereoVector& v)
{
    return flipSigns(swapParts(v), StereoLanes{signBit, 0, signBit, 0});
}

// A complex factor w = c + j s kept in the form one multiplication wants: c in every lane, and
// (-s, s) in the (re, im) lanes of both channels.
struct alignas(32) ComplexFactor
{
    StereoComplex realBoth;
    StereoComplex imaginarySigned;

    static ComplexFactor of(double c, double s) { return {{c, c, c, c}, {-s, s, -s, s}}; }
};

// v * w per channel: (re c - im s, re s + im c), rounded as written.
[[gnu::always_inline]] inline StereoVector times(const StereoVector& v, const ComplexFactor& w)
{
    return v * load(w.realBoth) + swapParts(v) * load(w.imaginarySigned);
}

} // namespace stereovector
