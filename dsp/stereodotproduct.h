#pragma once

// The inner loop of direct convolution: per channel, the sum of tap times frame over a run of
// (left, right) pairs read forwards in both arrays. Two pairs share one vector and several
// partial sums run side by side so the additions overlap; the result equals the one-by-one sum
// within floating-point rounding. The loop exists in every vector form of the CPU family (on
// x86-64: baseline, x86-64-v3 with two frames per AVX2 vector, x86-64-v4 with four frames per
// AVX-512 vector; on aarch64: baseline); callers pick one once, when they are built, with
// chooseStereoDotProduct.

#include "dsp/vectorforms.h"

#include <cstdint>

// A left and a right value: a stereo frame, or the left and right tap of one delay.
struct alignas(16) StereoFrame
{
    double left = 0.0;
    double right = 0.0;
};

static_assert(sizeof(StereoFrame) == 16);

// A stereo frame as one vector register (left, right): it crosses a call in one register, where a
// StereoFrame travels as two doubles that the other side must put back together through memory.
typedef double StereoFramePair __attribute__((vector_size(16), may_alias));

// sum over n from 0 to count - 1 of taps[n] * frames[n], per channel (left, right); 0 for
// count <= 0.
using StereoDotProduct = StereoFramePair (*)(const StereoFrame* taps, const StereoFrame* frames, int32_t count);

// The widest form the dot product is built in.
inline constexpr VectorForm widestStereoDotProductForm = vectorforms::widestForm;

// The dot product built for `form`, which the CPU must run (see vectorforms::cpuRuns).
StereoDotProduct stereoDotProduct(VectorForm form);

// The form for this CPU (vectorforms::formToRun) and its dot product.
struct ChosenStereoDotProduct
{
    VectorForm form;
    StereoDotProduct sum;
};
ChosenStereoDotProduct chooseStereoDotProduct();
