/*
 * Implements the stereo real FFT around StereoTransformPlan. The base holds the N-element spectrum
 * and inverse-result arrays and scales or converts them. The forward transform packs even and odd
 * samples into an N/2-element work buffer, transforms it, splits it into bins 0 to N/2 and mirrors
 * the rest. The inverse splits a spectrum into the transform's positions inside inverseResult,
 * transforms it there and, in its full form, unpacks the pairs into N frames.
 */
#include "dsp/stereofft.h"

#include <cmath>
#include <complex>
#include <iostream>
#include <stdexcept>

namespace {

// Validated size, so no buffer is allocated for a size the transform cannot handle.
std::size_t checkedSize(int32_t N)
{
    // Rejects 0, 1, negatives and non-powers of two such as 12; 2 is the smallest size accepted.
    if (N < 2 || (N & (N - 1)) != 0)
        throw std::invalid_argument("FFT size must be a power of two of at least 2");
    return static_cast<std::size_t>(N);
}

// Counts how often halfSize halves before reaching 1: 8 gives 3, and 1 (N = 2) gives 0.
int64_t stageCount(int64_t halfSize)
{
    int64_t stages = 0;
    for (int64_t m = halfSize; m > 1; m /= 2)
        ++stages;
    return stages;
}

void printElements(char tag, const StereoComplex* values, int32_t start, int32_t count)
{
    for (int32_t i = start; i < start + count; ++i) {
        const StereoComplex& v = values[i];
        std::cout << tag << '[' << i << "] = " << std::complex<double>(v.leftRe, v.leftIm)
                  << " Left " << std::endl;
        std::cout << tag << '[' << i << "] = " << std::complex<double>(v.rightRe, v.rightIm)
                  << " Right " << std::endl;
    }
}

} // namespace

// inverseResult is the first member declared, so an invalid N throws here before any array is
// allocated.
STRFFT::STRFFT(int32_t N)
    : inverseResult(checkedSize(N)),
      spectrum(static_cast<std::size_t>(N)),
      descriptor(std::make_unique<SizeDescriptor>(SizeDescriptor{N, N / 2, stageCount(N / 2), 2})),
      sizeAsDouble(N)
{
}

void STRFFT::reset()
{
    spectrum.clear();
    inverseResult.clear();
}

void STRFFT::print(int32_t, int32_t) {}

void STRFFT::printAll() {}

bool STRFFT::printRangeValid(int32_t start, int32_t count) const
{
    // Summed in 64 bits: start + count must not overflow for any pair of int32 arguments.
    return start >= 0 && count > 0
        && static_cast<int64_t>(start) + static_cast<int64_t>(count) <= descriptor->size;
}

void STRFFT::normalizeResult()
{
    scaleResult(1.0);
}

void STRFFT::scaleResult(double factor)
{
    // For example, N = 8 and factor 2 scale by 0.25; factor 1 gives normalizeResult's 1/N.
    const double scale = factor / sizeAsDouble;
    for (std::size_t i = 0; i < inverseResult.size(); ++i) {
        StereoComplex& v = inverseResult[i];
        v.leftRe *= scale;
        v.leftIm *= scale;
        v.rightRe *= scale;
        v.rightIm *= scale;
    }
}

void STRFFT::toMagnitude()
{
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        StereoComplex& v = spectrum[i];
        v.leftRe = std::sqrt(v.leftRe * v.leftRe + v.leftIm * v.leftIm);
        v.rightRe = std::sqrt(v.rightRe * v.rightRe + v.rightIm * v.rightIm);
    }
}

void STRFFT::toDecibels()
{
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        StereoComplex& v = spectrum[i];
        v.leftRe = 20.0 * std::log10(std::sqrt(v.leftRe * v.leftRe + v.leftIm * v.leftIm));
        v.rightRe = 20.0 * std::log10(std::sqrt(v.rightRe * v.rightRe + v.rightIm * v.rightIm));
    }
}

STARFFT::STARFFT(int32_t N)
    : STRFFT(N), workBuffer(static_cast<std::size_t>(N / 2)), plan(N / 2, StereoTransformPlan::Direction::forward)
{
}

void STARFFT::forward(const StereoComplex* input)
{
    const int32_t N = size();
    const int32_t M = N / 2;
    // Element n takes samples 2n into the real lanes and 2n + 1 into the imaginary lanes, for
    // example samples 4 and 5 for n = 2.
    for (int32_t n = 0; n < M; ++n) {
        const StereoComplex& even = input[2 * n];
        const StereoComplex& odd = input[2 * n + 1];
        workBuffer[static_cast<std::size_t>(n)] =
            {even.frameLeft(), odd.frameLeft(), even.frameRight(), odd.frameRight()};
    }
    plan.forwardTransform(workBuffer.data());
    StereoComplex* X = spectrum.data();
    plan.forwardSplit(workBuffer.data(), X, false);
    // Real input gives a conjugate-symmetric spectrum, so the upper bins are copied as conjugates:
    // for N = 8, bins 7, 6 and 5 come from 1, 2 and 3, while bins 0 to N/2 come from the split.
    for (int32_t l = 1; l < M; ++l)
        X[N - l] = {X[l].leftRe, -X[l].leftIm, X[l].rightRe, -X[l].rightIm};
}

void STARFFT::forwardZeroPaddedPacked(const StereoComplex* packedLowerHalf)
{
    // The caller's pairs are already packed, so the plan takes them directly, and only the half
    // spectrum is produced, with no mirrored upper bins.
    plan.forwardTransformOfZeroPadded(packedLowerHalf, workBuffer.data());
    plan.forwardSplit(workBuffer.data(), spectrum.data(), true);
}

void STARFFT::print(int32_t start, int32_t count)
{
    if (printRangeValid(start, count))
        printElements('F', spectrum.data(), start, count);
}

void STARFFT::printAll()
{
    print(0, size());
}

STBRFFT::STBRFFT(int32_t N) : STRFFT(N), plan(N / 2, StereoTransformPlan::Direction::inverse) {}

void STBRFFT::inverse(StereoComplex* bins)
{
    const int32_t M = size() / 2;
    // The half-size spectrum replaces bins 0 .. M (bin M gets the working value of the mirror
    // pair of bin 0), then goes to the transform's positions.
    plan.inverseSplit(bins, bins[0], bins[M], bins, plan.naturalOrder(), &bins[M]);
    StereoComplex* x = inverseResult.data();
    // The half-size bins go to the transform's input positions given by positionOfBin, so the
    // inverse transform runs in place in inverseResult.
    const int32_t* position = plan.positionOfBin();
    for (int32_t k = 0; k < M; ++k)
        x[position[k]] = bins[k];
    plan.inverseTransform(x);

    // Unpack from the top down so that no packed value is overwritten before it is read.
    for (int32_t n = M - 1; n >= 0; --n) {
        const StereoComplex z = x[n];
        // The factor 2 turns the half transform's values into N times the samples, and the
        // imaginary lanes are zeroed for the time-domain layout.
        x[2 * n] = {2.0 * z.leftRe, 0.0, 2.0 * z.rightRe, 0.0};
        x[2 * n + 1] = {2.0 * z.leftIm, 0.0, 2.0 * z.rightIm, 0.0};
    }
}

void STBRFFT::inversePacked(const StereoComplex* halfSpectrum)
{
    // Bin 0 carries two real bins: DC in its real parts, Nyquist in its imaginary parts.
    const StereoComplex& packed = halfSpectrum[0];
    const StereoComplex dc{packed.leftRe, 0.0, packed.rightRe, 0.0};
    const StereoComplex nyquist{packed.leftIm, 0.0, packed.rightIm, 0.0};
    StereoComplex* x = inverseResult.data();
    // The split writes straight into the transform's positions in inverseResult, so no scatter
    // loop is needed and the caller's spectrum is only read.
    plan.inverseSplit(halfSpectrum, dc, nyquist, x, plan.positionOfBin(), nullptr);
    plan.inverseTransform(x);
}

void STBRFFT::print(int32_t start, int32_t count)
{
    if (printRangeValid(start, count))
        printElements('f', inverseResult.data(), start, count);
}

void STBRFFT::printAll()
{
    print(0, size());
}
