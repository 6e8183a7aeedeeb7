#pragma once

// SpectralAccumulator: the frequency-domain store of the partitioned convolver.
//
// It keeps the spectra of the last partitionCount input blocks (groups 0 .. P - 1 of B bins) and
// the spectra of the response's P partitions, and forms one output bin of uniformly partitioned
// convolution at a time: per channel, the sum over n of input group (g - n) mod P times
// partition n. Bin 0 of a block carries the real DC value in its real part and the real Nyquist
// value in its imaginary part, so there the two parts multiply separately.
//
// accumulateBin is the general operation on a ring position a (group a / B, bin a mod B): it
// stores an input bin and the bin of the partition spectrum whose ring group is a's group (that
// group holds partition (group - 1) mod P), then sums over every partition. The convolver uses
// the parts on their own: it stores partition bins only when a partition's spectrum changed and
// tells which partitions are silent (all zero), so sums stop after the last partition that is
// not silent. The tails of the stored responses are silent for most of their length.
//
// Layout: bin-major rows, so one bin's sum walks contiguous memory. Row b of the partitions
// holds partition n at n. Row b of the inputs holds each group twice, group g at P - 1 - g and at
// 2P - 1 - g, so that groups g, g - 1, ..., g - P + 1 (mod P) lie at P - 1 - g onwards in order.
//
// Threading: owned and run by one convolver on one thread. Allocates only in the constructor.

#include "dsp/stereocomplex.h"
#include "dsp/vectorforms.h"

#include <complex>
#include <cstdint>
#include <memory>

class SpectralAccumulator
{
public:
    // ringSize and partitionSize must be powers of two with partitionSize <= ringSize
    // (std::invalid_argument otherwise: positions are taken modulo ringSize by masking).
    SpectralAccumulator(int32_t ringSize, int32_t partitionSize);
    SpectralAccumulator(const SpectralAccumulator&) = delete;
    SpectralAccumulator& operator=(const SpectralAccumulator&) = delete;

    void accumulateBin(int32_t position, std::complex<double> inputLeft, std::complex<double> inputRight,
                       std::complex<double> irLeft, std::complex<double> irRight);

    // The widest vector form of the sums, and the one chosen for this CPU at construction.
    static constexpr VectorForm widestVectorForm = vectorforms::widestFourDoubleForm;
    VectorForm vectorForm() const { return form; }

    // Both stores and the sum back to zero, every partition silent, as after construction.
    void reset();

    std::complex<double> getLeft() const { return {accumulated.leftRe, accumulated.leftIm}; }
    std::complex<double> getRight() const { return {accumulated.rightRe, accumulated.rightIm}; }

    // Bin `bin` of partition n's spectrum (both channels).
    void storePartitionBin(int32_t partition, int32_t bin, const StereoComplex& value)
    {
        partitionSpectra[row(bin) * rowLength() + static_cast<std::size_t>(partition)] = value;
    }

    // Stores bin `bin` of the input block entering group `group` and writes that bin's sum over
    // the partitions to `sum`. With `partition` >= 0, bin `bin` of that partition's spectrum
    // becomes `partitionValue` first. (The stores happen inside the vector code, so the sum
    // reads back whole vectors it has just written.)
    void addInputBin(int32_t group, int32_t bin, const StereoComplex& value, int32_t partition,
                     const StereoComplex* partitionValue, StereoComplex& sum)
    {
        sumBin(binWork(group, bin, &value, partition, partitionValue), sum);
    }

    // A silent partition's spectrum is all zero: when it becomes silent its stored bins are set
    // to zero, and sums leave out the silent partitions after the last one that is not.
    void setPartitionSilent(int32_t partition, bool silent);
    // Partitions summed for every bin: 1 + the last partition that is not silent (0 if all are).
    int32_t activePartitionCount() const { return activePartitions; }

    // One bin's work: store the input bin at inputs[0] and inputs[mirror] (and a partition bin,
    // if any), then sum over n < count of inputs[n] * partitions[n], per channel, complex; for
    // bin 0 the real parts and the imaginary parts multiply separately. The kernel is chosen for
    // this CPU at construction.
    struct BinWork
    {
        StereoComplex* inputs;
        int32_t mirror;
        StereoComplex* partitions;
        int32_t count;
        bool binZero;
        const StereoComplex* input;
        int32_t partition;  // -1: no partition bin to store
        const StereoComplex* partitionValue;
    };
    using ComplexProductSum = void (*)(const BinWork& work, StereoComplex& sum);

    // addInputBin in two steps, for a caller that walks the bins of a block in order: the work of
    // bin `bin` (its input value at *value, a partition value, if any, at *partitionValue), then
    // the next bin's work by advancing this one, which is cheaper than building it. A built work
    // holds the count of partitions summed: it is stale once a partition's silence changes
    // (setPartitionSilent, reset), and must be built again then.
    BinWork binWork(int32_t group, int32_t bin, const StereoComplex* value, int32_t partition,
                    const StereoComplex* partitionValue)
    {
        StereoComplex* inputs = inputSpectra.data() + row(bin) * 2 * rowLength();
        StereoComplex* partitions = partitionSpectra.data() + row(bin) * rowLength();
        const int32_t first = partitionCount - 1 - group;
        return {inputs + first, partitionCount, partitions, activePartitions, bin == 0, value, partition, partitionValue};
    }
    // The same group's next bin (bin + 1 < B): the values one element further on.
    void advanceToNextBin(BinWork& work) const
    {
        work.inputs += 2 * rowLength();
        work.partitions += rowLength();
        work.binZero = false;
        ++work.input;
        ++work.partitionValue;
    }
    void sumBin(const BinWork& work, StereoComplex& sum) { complexProductSum(work, sum); }

private:
    std::size_t row(int32_t bin) const { return static_cast<std::size_t>(bin); }
    std::size_t rowLength() const { return static_cast<std::size_t>(partitionCount); }

    StereoComplexArray partitionSpectra;  // B rows of P partitions
    StereoComplexArray inputSpectra;      // B rows of 2P input groups
    StereoComplex accumulated;            // the last sum: left (re, im), right (re, im)
    int32_t ringSize;                     // P * B bins
    int32_t partitionSize;                // B
    int32_t partitionCount;               // P
    int32_t blockShift;                   // log2(B): ring position to group
    int32_t activePartitions = 0;         // everything starts silent (zero)
    std::unique_ptr<bool[]> silentPartitions;
    VectorForm form;
    ComplexProductSum complexProductSum;
};
