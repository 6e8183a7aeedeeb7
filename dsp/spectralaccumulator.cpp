/*
 * Stores stereo input and impulse-response bins in two rings of ringSize elements addressed by a
 * running position. For each bin stored, it sums an input bin times an impulse-response bin over
 * ringSize / partitionSize partitions and leaves the sum in accumulatedLeft and accumulatedRight.
 * The constructor admits only power-of-two sizes with the partition no larger than the ring, so
 * masks can replace modulo.
 */
#include "dsp/spectralaccumulator.h"

#include <stdexcept>

namespace {

bool isPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

std::size_t checkedRingSize(int32_t ringSize, int32_t partitionSize)
{
    // For example ringSize 12, or ringSize 8 with partitionSize 16, throws.
    if (!isPowerOfTwo(ringSize) || !isPowerOfTwo(partitionSize) || partitionSize > ringSize)
        throw std::invalid_argument("SpectralAccumulator sizes must be powers of two");
    return static_cast<std::size_t>(ringSize);
}

} // namespace

SpectralAccumulator::SpectralAccumulator(int32_t ringSize, int32_t partitionSize)
    : irSpectra(checkedRingSize(ringSize, partitionSize)),
      inputSpectra(static_cast<std::size_t>(ringSize)),
      ringSize(ringSize),
      partitionSize(partitionSize)
{
}

void SpectralAccumulator::accumulateBin(int32_t position, std::complex<double> inputLeft,
                                        std::complex<double> inputRight,
                                        std::complex<double> irLeft, std::complex<double> irRight)
{
    const int32_t mask = ringSize - 1;
    const int32_t B = partitionSize;
    const int32_t partitionCount = ringSize / B;
    // With ringSize 8, partitionSize 4 and position 13 this gives slot 5, bin 1 and two
    // partitions.
    const int32_t slot = position & mask;
    inputSpectra[static_cast<std::size_t>(slot)] =
        {inputLeft.real(), inputLeft.imag(), inputRight.real(), inputRight.imag()};
    irSpectra[static_cast<std::size_t>(slot)] =
        {irLeft.real(), irLeft.imag(), irRight.real(), irRight.imag()};

    const int32_t bin = position & (B - 1);
    const StereoComplex* inputs = inputSpectra.data();
    const StereoComplex* partitions = irSpectra.data();
    double leftRe = 0.0, leftIm = 0.0, rightRe = 0.0, rightIm = 0.0;
    if (bin != 0) {
        // Complex products written out: std::complex multiplication would take the slow
        // C99 infinity-recovery path.
        for (int32_t n = 0; n < partitionCount; ++n) {
            // This is the same bin of the n-th earlier block: slots 5 then 1 in that example, and
            // a negative difference such as 1 - 4 masks to 5.
            const StereoComplex& X = inputs[(position - n * B) & mask];
            // The paired slot is bin plus (n + 1) partitions, 5 then 1 as well; the last partition
            // wraps to slots 0 to partitionSize - 1.
            const StereoComplex& H = partitions[(bin + (n + 1) * B) & mask];
            leftRe += X.leftRe * H.leftRe - X.leftIm * H.leftIm;
            leftIm += X.leftRe * H.leftIm + X.leftIm * H.leftRe;
            rightRe += X.rightRe * H.rightRe - X.rightIm * H.rightIm;
            rightIm += X.rightRe * H.rightIm + X.rightIm * H.rightRe;
        }
    } else {
        // DC in the real parts, Nyquist in the imaginary parts: two real products.
        for (int32_t n = 0; n < partitionCount; ++n) {
            const StereoComplex& X = inputs[(position - n * B) & mask];
            const StereoComplex& H = partitions[(bin + (n + 1) * B) & mask];
            leftRe += X.leftRe * H.leftRe;
            leftIm += X.leftIm * H.leftIm;
            rightRe += X.rightRe * H.rightRe;
            rightIm += X.rightIm * H.rightIm;
        }
    }
    accumulatedLeft = {leftRe, leftIm};
    accumulatedRight = {rightRe, rightIm};
}
