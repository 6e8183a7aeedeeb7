#include "dsp/frequencydomainaccumulator.h"

#include "dsp/stereovector.h"

#include <stdexcept>

using namespace stereovector;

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

// Running sums of xRe (hRe, hIm) in `direct` and of xIm (hIm, hRe) in `crossed`, per channel:
// direct = (sum xRe hRe, sum xRe hIm) and crossed = (sum xIm hIm, sum xIm hRe). A complex bin is
// (direct.re - crossed.re, direct.im + crossed.im); bin 0 (two real bins) is (direct.re,
// crossed.re). Four independent pairs of sums, so consecutive multiply-adds need not wait for
// each other; equal to the term-by-term sum within rounding.
[[gnu::always_inline]] inline void addTerm(const StereoVector& x, const StereoVector& h, StereoVector& direct,
                                           StereoVector& crossed)
{
    direct += realParts(x) * h;
    crossed += imaginaryParts(x) * swapParts(h);
}

[[gnu::always_inline]] inline void sumOfComplexProducts(const SpectralAccumulator::BinWork& work, StereoComplex& sum)
{
    const StereoVector input = load(*work.input);
    store(work.inputs[0], input);
    store(work.inputs[work.mirror], input);
    if (work.partition >= 0)
        store(work.partitions[work.partition], load(*work.partitionValue));

    constexpr int lanes = 4;
    StereoVector direct[lanes] = {};
    StereoVector crossed[lanes] = {};
    const StereoComplex* inputs = work.inputs;
    const StereoComplex* partitions = work.partitions;
    const int32_t count = work.count;
    int32_t n = 0;
    if (count > 0) {
        addTerm(input, load(partitions[0]), direct[0], crossed[0]);
        n = 1;
    }
    for (; n + lanes <= count; n += lanes)
        for (int lane = 0; lane < lanes; ++lane)
            addTerm(load(inputs[n + lane]), load(partitions[n + lane]), direct[lane], crossed[lane]);
    for (; n < count; ++n)
        addTerm(load(inputs[n]), load(partitions[n]), direct[1], crossed[1]);
    const StereoVector d = (direct[0] + direct[1]) + (direct[2] + direct[3]);
    const StereoVector c = (crossed[0] + crossed[1]) + (crossed[2] + crossed[3]);
    if (work.binZero)
        store(sum, __builtin_shuffle(d, c, StereoLanes{0, 4, 2, 6}));
    else
        store(sum, d + flipSigns(c, StereoLanes{signBit, 0, signBit, 0}));
}

// The sum built in the vector forms of the CPU family (x86-64-v3 and baseline on x86-64, baseline
// on aarch64); the constructor picks one for this CPU. (An ifunc resolver would pick it at load
// time, before a sanitizer's runtime is up, which ThreadSanitizer does not survive.)
#if defined(__x86_64__)
[[MORLIX_BUILT_FOR_X86_64_V3]] void sumOfComplexProductsAvx2(const SpectralAccumulator::BinWork& work,
                                                             StereoComplex& sum)
{
    sumOfComplexProducts(work, sum);
}
#endif

void sumOfComplexProductsBaseline(const SpectralAccumulator::BinWork& work, StereoComplex& sum)
{
    sumOfComplexProducts(work, sum);
}

SpectralAccumulator::ComplexProductSum complexProductSumFor(VectorForm form)
{
    switch (form) {
#if defined(__x86_64__)
    case VectorForm::x86_64_v3: return sumOfComplexProductsAvx2;
#endif
    default: return sumOfComplexProductsBaseline;
    }
}

} // namespace

SpectralAccumulator::SpectralAccumulator(int32_t ringSize, int32_t partitionSize)
    : partitionSpectra(checkedRingSize(ringSize, partitionSize)),
      inputSpectra(2 * static_cast<std::size_t>(ringSize)),
      ringSize(ringSize),
      partitionSize(partitionSize),
      partitionCount(ringSize / partitionSize),
      blockShift(__builtin_ctz(static_cast<unsigned>(partitionSize))),
      silentPartitions(std::make_unique<bool[]>(static_cast<std::size_t>(ringSize / partitionSize))),
      form(vectorforms::formToRun(widestVectorForm)),
      complexProductSum(complexProductSumFor(form))
{
    reset();
}

void SpectralAccumulator::reset()
{
    partitionSpectra.clear();
    inputSpectra.clear();
    accumulated = StereoComplex{};
    for (int32_t n = 0; n < partitionCount; ++n)
        silentPartitions[static_cast<std::size_t>(n)] = true;
    activePartitions = 0;
}

void SpectralAccumulator::accumulateBin(int32_t position, std::complex<double> inputLeft,
                                        std::complex<double> inputRight, std::complex<double> irLeft,
                                        std::complex<double> irRight)
{
    const int32_t slot = position & (ringSize - 1);
    const int32_t bin = slot & (partitionSize - 1);
    const int32_t group = slot >> blockShift;
    // Ring group g holds the spectrum of partition (g - 1) mod P.
    const int32_t partition = (group + partitionCount - 1) & (partitionCount - 1);
    setPartitionSilent(partition, false);
    const StereoComplex ir{irLeft.real(), irLeft.imag(), irRight.real(), irRight.imag()};
    addInputBin(group, bin, {inputLeft.real(), inputLeft.imag(), inputRight.real(), inputRight.imag()}, partition, &ir,
                accumulated);
}

void SpectralAccumulator::setPartitionSilent(int32_t partition, bool silent)
{
    bool& flag = silentPartitions[static_cast<std::size_t>(partition)];
    if (flag == silent)
        return;
    flag = silent;
    if (silent)
        for (int32_t bin = 0; bin < partitionSize; ++bin)
            storePartitionBin(partition, bin, StereoComplex{});
    activePartitions = 0;
    for (int32_t n = partitionCount; n > 0; --n)
        if (!silentPartitions[static_cast<std::size_t>(n - 1)]) {
            activePartitions = n;
            break;
        }
}
