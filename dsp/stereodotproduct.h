#pragma once

// The inner loop of direct convolution: per channel, the sum of tap times frame over a run of
// taps read forwards and frames read backwards, with both values in the first two floats of
// each StereoComplex (left, right). Several partial sums run side by side so the additions
// overlap; the result equals the one-by-one sum within floating-point rounding.

#include "dsp/stereocomplex.h"

#include <cstdint>

struct StereoSum
{
    double left = 0.0;
    double right = 0.0;

    StereoSum& operator+=(const StereoSum& other)
    {
        left += other.left;
        right += other.right;
        return *this;
    }
};

// sum over n from 0 to count - 1 of taps[n] * newestFrame[-n], per channel; 0 for count <= 0.
StereoSum stereoDotProductBackwards(const StereoComplex* taps, const StereoComplex* newestFrame,
                                    int32_t count);
