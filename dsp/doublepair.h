#pragma once

// Two doubles as one SSE2 register (GCC vector extension), for the inner loops over
// StereoComplex buffers: a complex value of one channel, or a (left, right) frame. The type may
// alias the doubles of a StereoComplex, whose halves are 16-byte aligned.

#include "dsp/stereocomplex.h"

typedef double DoublePair __attribute__((vector_size(16), aligned(16), may_alias));
typedef long long IndexPair __attribute__((vector_size(16)));

// The first half (left real, left imaginary; or a frame's left, right) and the second half.
inline DoublePair& lowerPair(StereoComplex& element) { return *reinterpret_cast<DoublePair*>(&element.leftRe); }
inline DoublePair& upperPair(StereoComplex& element) { return *reinterpret_cast<DoublePair*>(&element.rightRe); }
inline const DoublePair& lowerPair(const StereoComplex& element)
{
    return *reinterpret_cast<const DoublePair*>(&element.leftRe);
}

// (re, im) times the complex number wRe + j wIm, with the rounding of the written-out
// (re wRe - im wIm, re wIm + im wRe).
inline DoublePair complexTimes(DoublePair value, DoublePair wReBoth, DoublePair minusWImPlusWIm)
{
    const DoublePair swapped = __builtin_shuffle(value, IndexPair{1, 0});
    return value * wReBoth + swapped * minusWImPlusWIm;
}
