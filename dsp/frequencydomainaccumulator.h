#pragma once

// SpectralAccumulator: the frequency-domain store of the partitioned convolver.
//
// Two rings of ringSize bins (partitionCount groups of partitionSize B bins): the spectra of the
// last partitionCount input blocks and the spectra of the response's partitions. Each call
// stores one bin of an input spectrum and one bin of a partition spectrum at position a, then
// forms, per channel, the sum over n of input block (a - n B) times partition group
// ((a mod B) + (n + 1) B), both taken modulo ringSize: one output bin of uniformly partitioned
// convolution. Bin 0 of a block carries the real DC value in its real part and the real Nyquist
// value in its imaginary part, so there the two parts multiply separately.
//
// The rings are stored bin-major: the element of ring position p lives at
// (p mod B) * partitionCount + p / B, so the sum over n for one bin walks one contiguous row
// instead of striding B elements (2 to 8 KiB) per step through rings of up to 256 KiB.
//
// Threading: owned and run by one convolver on one thread. Allocates only in the constructor.

#include "dsp/stereocomplex.h"

#include <complex>
#include <cstdint>

class SpectralAccumulator
{
public:
    // ringSize and partitionSize must be powers of two with partitionSize <= ringSize
    // (std::invalid_argument otherwise: positions are taken modulo ringSize by masking).
    SpectralAccumulator(int32_t ringSize, int32_t partitionSize);

    void accumulateBin(int32_t position, std::complex<double> inputLeft,
                       std::complex<double> inputRight, std::complex<double> irLeft,
                       std::complex<double> irRight);

    // Both rings and both sums back to zero, as after construction.
    void reset();

    std::complex<double> getLeft() const { return accumulatedLeft; }
    std::complex<double> getRight() const { return accumulatedRight; }

    // One bin's sum over the partitions; the vector width is chosen for this CPU at construction.
    using ComplexProductSum = void (*)(const StereoComplex* inputs, const StereoComplex* partitions, int32_t block,
                                       int32_t partitionCount, StereoComplex& sum);

private:
    StereoComplexArray irSpectra;     // ring of partition spectra, one bin per element
    StereoComplexArray inputSpectra;  // ring of input-block spectra
    std::complex<double> accumulatedLeft;
    std::complex<double> accumulatedRight;
    int32_t ringSize;       // partitionCount * B bins
    int32_t partitionSize;  // B
    int32_t partitionCount; // ringSize / B
    int32_t blockShift;     // log2(B): ring position to block number
    ComplexProductSum complexProductSum;
};
