#include "dsp/frequencydomainaccumulator.h"

#include <stdexcept>

namespace {

bool isPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

std::size_t checkedRingSize(int32_t ringSize, int32_t partitionSize)
{
    if (!isPowerOfTwo(ringSize) || !isPowerOfTwo(partitionSize) || partitionSize > ringSize)
        throw std::invalid_argument("SpectralAccumulator sizes must be powers of two");
    return static_cast<std::size_t>(ringSize);
}

// Four doubles: one StereoComplex (left re, left im, right re, right im) in one register on
// AVX machines, two SSE2 registers elsewhere.
typedef double StereoVector __attribute__((vector_size(32), may_alias));
typedef long long StereoLanes __attribute__((vector_size(32)));

// One term of the sum: xRe·(hRe, hIm) into `direct`, xIm·(hIm, hRe) into `crossed`.
[[gnu::always_inline]] inline void addComplexProduct(const StereoComplex& input, const StereoComplex& partition,
                                                     StereoVector& direct, StereoVector& crossed)
{
    const StereoVector x = *reinterpret_cast<const StereoVector*>(&input);
    const StereoVector h = *reinterpret_cast<const StereoVector*>(&partition);
    direct += __builtin_shuffle(x, StereoLanes{0, 0, 2, 2}) * h;
    crossed += __builtin_shuffle(x, StereoLanes{1, 1, 3, 3}) * __builtin_shuffle(h, StereoLanes{1, 0, 3, 2});
}

// sum over n of inputs[(block - n) mod P] * partitions[(n + 1) mod P], per channel, complex.
// Written as running vector sums of xRe·(hRe, hIm) and xIm·(hIm, hRe), combined at the end,
// in four independent lanes of terms so consecutive multiply-adds need not wait for each
// other; equal to the term-by-term complex sum within rounding.
[[gnu::always_inline]] inline void sumOfComplexProducts(const StereoComplex* inputs, const StereoComplex* partitions,
                                                        int32_t block, int32_t partitionCount, StereoComplex& sum)
{
    constexpr int lanes = 4;
    const int32_t wrap = partitionCount - 1;
    StereoVector direct[lanes] = {};
    StereoVector crossed[lanes] = {};
    int32_t n = 0;
    for (; n + lanes <= partitionCount; n += lanes)
        for (int lane = 0; lane < lanes; ++lane)
            addComplexProduct(inputs[(block - n - lane) & wrap], partitions[(n + lane + 1) & wrap], direct[lane],
                              crossed[lane]);
    for (; n < partitionCount; ++n)
        addComplexProduct(inputs[(block - n) & wrap], partitions[(n + 1) & wrap], direct[0], crossed[0]);
    const StereoVector d = (direct[0] + direct[1]) + (direct[2] + direct[3]);
    const StereoVector c = (crossed[0] + crossed[1]) + (crossed[2] + crossed[3]);
    sum = {d[0] - c[0], d[1] + c[1], d[2] - c[2], d[3] + c[3]};
}

// The sum built twice: for x86-64-v3 (AVX2, FMA) and for the x86-64 baseline. The constructor
// picks one with a plain CPU query. (An ifunc resolver would pick it at load time, before a
// sanitizer's runtime is up, which ThreadSanitizer does not survive.)
[[gnu::target("arch=x86-64-v3")]] void sumOfComplexProductsAvx2(const StereoComplex* inputs,
                                                                const StereoComplex* partitions, int32_t block,
                                                                int32_t partitionCount, StereoComplex& sum)
{
    sumOfComplexProducts(inputs, partitions, block, partitionCount, sum);
}

void sumOfComplexProductsBaseline(const StereoComplex* inputs, const StereoComplex* partitions, int32_t block,
                                  int32_t partitionCount, StereoComplex& sum)
{
    sumOfComplexProducts(inputs, partitions, block, partitionCount, sum);
}

SpectralAccumulator::ComplexProductSum chooseComplexProductSum()
{
    __builtin_cpu_init();
    const bool hasAvx2AndFma = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return hasAvx2AndFma ? sumOfComplexProductsAvx2 : sumOfComplexProductsBaseline;
}

} // namespace

SpectralAccumulator::SpectralAccumulator(int32_t ringSize, int32_t partitionSize)
    : irSpectra(checkedRingSize(ringSize, partitionSize)),
      inputSpectra(static_cast<std::size_t>(ringSize)),
      ringSize(ringSize),
      partitionSize(partitionSize),
      partitionCount(ringSize / partitionSize),
      blockShift(__builtin_ctz(static_cast<unsigned>(partitionSize))),
      complexProductSum(chooseComplexProductSum())
{
}

void SpectralAccumulator::reset()
{
    irSpectra.clear();
    inputSpectra.clear();
    accumulatedLeft = 0.0;
    accumulatedRight = 0.0;
}

void SpectralAccumulator::accumulateBin(int32_t position, std::complex<double> inputLeft,
                                        std::complex<double> inputRight,
                                        std::complex<double> irLeft, std::complex<double> irRight)
{
    const int32_t mask = ringSize - 1;
    const int32_t P = partitionCount;
    const int32_t slot = position & mask;
    const int32_t bin = slot & (partitionSize - 1);
    const int32_t block = slot >> blockShift;
    const std::size_t row = static_cast<std::size_t>(bin) * static_cast<std::size_t>(P);
    inputSpectra[row + static_cast<std::size_t>(block)] =
        {inputLeft.real(), inputLeft.imag(), inputRight.real(), inputRight.imag()};
    irSpectra[row + static_cast<std::size_t>(block)] =
        {irLeft.real(), irLeft.imag(), irRight.real(), irRight.imag()};

    // Ring position (position - n B) is block (block - n) of this bin's row; partition group
    // (bin + (n + 1) B) is block (n + 1) of it, both modulo partitionCount.
    const StereoComplex* inputs = inputSpectra.data() + row;
    const StereoComplex* partitions = irSpectra.data() + row;
    const int32_t wrap = P - 1;
    double leftRe = 0.0, leftIm = 0.0, rightRe = 0.0, rightIm = 0.0;
    if (bin != 0) {
        StereoComplex sum;
        complexProductSum(inputs, partitions, block, P, sum);
        leftRe = sum.leftRe;
        leftIm = sum.leftIm;
        rightRe = sum.rightRe;
        rightIm = sum.rightIm;
    } else {
        // DC in the real parts, Nyquist in the imaginary parts: two real products.
        for (int32_t n = 0; n < P; ++n) {
            const StereoComplex& X = inputs[(block - n) & wrap];
            const StereoComplex& H = partitions[(n + 1) & wrap];
            leftRe += X.leftRe * H.leftRe;
            leftIm += X.leftIm * H.leftIm;
            rightRe += X.rightRe * H.rightRe;
            rightIm += X.rightIm * H.rightIm;
        }
    }
    accumulatedLeft = {leftRe, leftIm};
    accumulatedRight = {rightRe, rightIm};
}
