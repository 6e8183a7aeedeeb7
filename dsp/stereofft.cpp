#include "dsp/stereofft.h"

#include "dsp/doublepair.h"

#include <cmath>
#include <complex>
#include <iostream>
#include <stdexcept>

namespace {

constexpr double twoPi = 6.283185307179586;

// Validated size, so no buffer is allocated for a size the transform cannot handle.
std::size_t checkedSize(int32_t N)
{
    if (N < 2 || (N & (N - 1)) != 0)
        throw std::invalid_argument("FFT size must be a power of two of at least 2");
    return static_cast<std::size_t>(N);
}

int64_t stageCount(int64_t halfSize)
{
    int64_t stages = 0;
    for (int64_t m = halfSize; m > 1; m /= 2)
        ++stages;
    return stages;
}

void fillSpanTwiddles(StereoComplexArray& twiddles, double sign)
{
    // Entry 0 has no value (2 pi / 0); it is never read and stays zero.
    for (std::size_t i = 1; i < twiddles.size(); ++i) {
        const double theta = sign * twoPi / static_cast<double>(i);
        twiddles[i] = {std::cos(theta), std::sin(theta), std::cos(theta), std::sin(theta)};
    }
}

struct Complex
{
    double re;
    double im;
};

// One bin of the forward split, from Z[k] (a), Z[M-k] (b) and W(k) = exp(-j 2 pi k / N):
// 0.5 [(a + conj b) - j W (a - conj b)].
Complex splitForward(Complex a, Complex b, Complex w)
{
    const double sumRe = a.re + b.re, sumIm = a.im - b.im;
    const double diffRe = a.re - b.re, diffIm = a.im + b.im;
    return {0.5 * (sumRe + w.re * diffIm + w.im * diffRe),
            0.5 * (sumIm - w.re * diffRe + w.im * diffIm)};
}

// One bin of the inverse split, from X[k] (a), X[M-k] (b) and W(k):
// 0.5 [(a + conj b) + j conj(W) (a - conj b)].
Complex splitInverse(Complex a, Complex b, Complex w)
{
    const double sumRe = a.re + b.re, sumIm = a.im - b.im;
    const double diffRe = a.re - b.re, diffIm = a.im + b.im;
    return {0.5 * (sumRe - w.re * diffIm + w.im * diffRe),
            0.5 * (sumIm + w.re * diffRe + w.im * diffIm)};
}

template <typename Split>
StereoComplex splitBoth(const StereoComplex& a, const StereoComplex& b, const StereoComplex& w,
                        Split split)
{
    const Complex twiddle{w.leftRe, w.leftIm};
    const Complex left = split({a.leftRe, a.leftIm}, {b.leftRe, b.leftIm}, twiddle);
    const Complex right = split({a.rightRe, a.rightIm}, {b.rightRe, b.rightIm}, twiddle);
    return {left.re, left.im, right.re, right.im};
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

STRFFT::STRFFT(int32_t N)
    : inverseResult(checkedSize(N)),
      spectrum(static_cast<std::size_t>(N)),
      splitTwiddles(static_cast<std::size_t>(N / 2 + 1)),
      descriptor(std::make_unique<SizeDescriptor>(SizeDescriptor{N, N / 2, stageCount(N / 2), 2})),
      sizeAsDouble(N),
      angleStep(twoPi / N)
{
    for (int32_t k = 0; k <= N / 2; ++k) {
        const double theta = -k * angleStep;
        splitTwiddles[static_cast<std::size_t>(k)] =
            {std::cos(theta), std::sin(theta), std::cos(theta), std::sin(theta)};
    }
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

void STRFFT::transformHalf(const StereoComplex* values, StereoComplex* target,
                           const StereoComplex* spanTwiddles)
{
    const int32_t M = static_cast<int32_t>(descriptor->halfSize);
    for (int32_t i = 0; i < M; ++i)
        target[i] = values[i];

    // Working values live in locals inside the loops (the arrays could alias the fields as
    // far as the compiler knows) and are stored back once at the end.
    int32_t stageSpan = M;
    int32_t stageHalf = M / 2;
    double wRe = 1.0, wIm = 0.0;
    for (int64_t stage = 0; stage < descriptor->stages; ++stage) {
        stageHalf = stageSpan / 2;
        const double stepRe = spanTwiddles[stageSpan].leftRe;
        const double stepIm = spanTwiddles[stageSpan].leftIm;
        wRe = 1.0;
        wIm = 0.0;
        for (int32_t j = 0; j < stageHalf; ++j) {
            // Both channels' butterflies with the same twiddle, one (re, im) pair at a time.
            const DoublePair wReBoth = {wRe, wRe};
            const DoublePair wImSigned = {-wIm, wIm};
            for (int32_t f = j; f < M; f += stageSpan) {
                StereoComplex& a = target[f];
                StereoComplex& c = target[f + stageHalf];
                const DoublePair leftDifference = lowerPair(a) - lowerPair(c);
                const DoublePair rightDifference = upperPair(a) - upperPair(c);
                lowerPair(a) += lowerPair(c);
                upperPair(a) += upperPair(c);
                lowerPair(c) = complexTimes(leftDifference, wReBoth, wImSigned);
                upperPair(c) = complexTimes(rightDifference, wReBoth, wImSigned);
            }
            const double nextRe = wRe * stepRe - wIm * stepIm;
            wIm = wRe * stepIm + wIm * stepRe;
            wRe = nextRe;
        }
        if (stage + 1 < descriptor->stages)
            stageSpan = stageHalf;
    }
    span = stageSpan;
    half = stageHalf;
    runningTwiddle = {wRe, wIm};

    bitReverse(target);
}

void STRFFT::bitReverse(StereoComplex* target) const
{
    const int32_t M = static_cast<int32_t>(descriptor->halfSize);
    int32_t r = 0;
    for (int32_t i = 0; i < M; ++i) {
        if (i < r) {
            const StereoComplex swapped = target[i];
            target[i] = target[r];
            target[r] = swapped;
        }
        int32_t m = M / 2;
        while (m > 0 && r >= m) {
            r -= m;
            m /= 2;
        }
        r += m;
    }
}

STARFFT::STARFFT(int32_t N)
    : STRFFT(N), workBuffer(static_cast<std::size_t>(N / 2)), spanTwiddles(static_cast<std::size_t>(N))
{
    fillSpanTwiddles(spanTwiddles, -1.0);
}

void STARFFT::forward(const StereoComplex* input)
{
    const int32_t N = static_cast<int32_t>(descriptor->size);
    const int32_t M = N / 2;
    for (int32_t n = 0; n < M; ++n) {
        const StereoComplex& even = input[2 * n];
        const StereoComplex& odd = input[2 * n + 1];
        workBuffer[static_cast<std::size_t>(n)] =
            {even.frameLeft(), odd.frameLeft(), even.frameRight(), odd.frameRight()};
    }
    transformHalf(workBuffer.data(), spectrum.data(), spanTwiddles.data());

    StereoComplex* X = spectrum.data();
    X[M] = X[0];
    for (int32_t k = 0; k <= M / 2; ++k) {
        const StereoComplex lower = X[k];
        const StereoComplex upper = X[M - k];
        X[k] = splitBoth(lower, upper, splitTwiddles[static_cast<std::size_t>(k)], splitForward);
        X[M - k] = splitBoth(upper, lower, splitTwiddles[static_cast<std::size_t>(M - k)], splitForward);
    }
    for (int32_t l = 1; l < M; ++l)
        X[N - l] = {X[l].leftRe, -X[l].leftIm, X[l].rightRe, -X[l].rightIm};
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

STBRFFT::STBRFFT(int32_t N) : STRFFT(N), spanTwiddles(static_cast<std::size_t>(N))
{
    fillSpanTwiddles(spanTwiddles, 1.0);
}

void STBRFFT::inverse(StereoComplex* bins)
{
    const int32_t M = static_cast<int32_t>(descriptor->halfSize);
    for (int32_t k = 0; k <= M / 2; ++k) {
        const StereoComplex lower = bins[k];
        const StereoComplex upper = bins[M - k];
        bins[k] = splitBoth(lower, upper, splitTwiddles[static_cast<std::size_t>(k)], splitInverse);
        bins[M - k] = splitBoth(upper, lower, splitTwiddles[static_cast<std::size_t>(M - k)], splitInverse);
    }
    transformHalf(bins, inverseResult.data(), spanTwiddles.data());

    // Unpack from the top down so that no packed value is overwritten before it is read.
    StereoComplex* x = inverseResult.data();
    for (int32_t n = M - 1; n >= 0; --n) {
        const StereoComplex z = x[n];
        x[2 * n] = {2.0 * z.leftRe, 0.0, 2.0 * z.rightRe, 0.0};
        x[2 * n + 1] = {2.0 * z.leftIm, 0.0, 2.0 * z.rightIm, 0.0};
    }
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
