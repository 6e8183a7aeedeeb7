#pragma once

// StereoTransformPlan: the precomputed tables and the kernels of one complex transform of M
// stereo points (the half-size transform inside the stereo real FFT), in one direction.
//
// The transform is a mixed radix-4/radix-2 decimation in frequency for the forward direction and
// its exact transpose, a decimation in time, for the inverse. Neither reorders its data: the
// forward transform leaves bin k at the scrambled position positionOfBin(k), and the inverse
// transform takes its input at those positions and leaves the samples in natural order. The real
// split steps that join the half-size transform to the spectrum of the 2M real samples read and
// write through the same positions, so no bit reversal pass is needed.
//
// Every twiddle factor is a table entry computed once in long double (exact at the quarter and
// eighth turns); nothing is built by repeated multiplication. Both channels share every factor.
//
// The kernels exist in the vector forms of the CPU family (x86-64-v3 and baseline on x86-64,
// baseline on aarch64), and the constructor picks the set for this CPU (no load-time resolver, so
// it also works under sanitizers).
//
// Threading: the plan is read-only after construction; a transform object that uses it is run by
// one thread at a time. Nothing allocates after construction.

#include "dsp/stereocomplex.h"
#include "dsp/stereovector.h"
#include "dsp/vectorforms.h"

#include <cstdint>
#include <memory>
#include <vector>

class StereoTransformPlan
{
public:
    enum class Direction { forward, inverse };

    // M (the number of complex points) must be a power of two of at least 1.
    StereoTransformPlan(int32_t M, Direction direction);
    StereoTransformPlan(const StereoTransformPlan&) = delete;
    StereoTransformPlan& operator=(const StereoTransformPlan&) = delete;

    int32_t size() const { return pointCount; }
    // The widest vector form of the kernels, and the one chosen for this CPU at construction.
    static constexpr VectorForm widestVectorForm = vectorforms::widestFourDoubleForm;
    VectorForm vectorForm() const;
    // Where the transform keeps bin k (0 <= k < M).
    const int32_t* positionOfBin() const { return binPositions.data(); }
    const int32_t* naturalOrder() const { return identity.data(); }

    // Forward only: the complex DFT of `data` (M points, natural order) in place, bins scrambled.
    void forwardTransform(StereoComplex* data) const;
    // Forward only: the same for the M points lowerHalf[0 .. M/2 - 1] followed by M/2 zeros,
    // written to `data`; lowerHalf is left as it was. (M = 1: lowerHalf[0] is the one point.)
    void forwardTransformOfZeroPadded(const StereoComplex* lowerHalf, StereoComplex* data) const;
    // Inverse only: the unscaled inverse DFT (exp(+j...)) of scrambled bins, samples in natural
    // order, in place.
    void inverseTransform(StereoComplex* data) const;

    // Forward only. From the scrambled half-size bins Z of z[n] = x[2n] + j x[2n + 1] to the
    // bins X[0 .. M] of the 2M real samples x of each channel (natural order). With
    // packNyquist, X[0] holds the real DC value in its real part and the real Nyquist value in
    // its imaginary part and X[M] is not written; otherwise X[0] and X[M] are (DC, 0), (Nyquist, 0).
    void forwardSplit(const StereoComplex* scrambled, StereoComplex* spectrum, bool packNyquist) const;
    // Inverse only. From the bins X[1 .. M - 1] (natural order) and the two real-signal bins
    // bin0 and binM to the half-size bins Z, written to z[index[k]] for k = 0 .. M - 1 (index:
    // positionOfBin() for the inverse transform, or naturalOrder()). With workingTop, Z's mirror
    // value for k = 0 is also written to *workingTop.
    void inverseSplit(const StereoComplex* spectrum, const StereoComplex& bin0, const StereoComplex& binM,
                      StereoComplex* z, const int32_t* index, StereoComplex* workingTop) const;

    struct Stage
    {
        int32_t span;    // length of the sub-transforms this stage splits (forward order)
        int32_t radix;   // 4 or 2
        const stereovector::ComplexFactor* factors;  // radix 4: W^j, W^2j, W^3j for j = 1 .. span/4 - 1
    };

    struct Kernels;

private:
    int32_t pointCount;
    std::vector<Stage> stages;  // forward order: the longest span first
    std::unique_ptr<stereovector::ComplexFactor[]> stageFactors;
    std::unique_ptr<stereovector::ComplexFactor[]> splitFactors;  // k = 0 .. M/2
    std::vector<int32_t> binPositions;
    std::vector<int32_t> identity;
    const Kernels* kernels;
};
