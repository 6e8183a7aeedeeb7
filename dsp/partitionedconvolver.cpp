#include "dsp/partitionedconvolver.h"

#include <stdexcept>

namespace {

bool isPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// Elements of packed sample pairs for `samples` samples.
std::size_t packedPairs(int32_t samples)
{
    return (static_cast<std::size_t>(samples) + 1) / 2;
}

// The packed pairs of the segment, once its sizes are known to lie inside the stored responses.
std::size_t checkedSegmentPairs(int32_t irLength, int32_t segmentLength, int32_t partitionSize,
                                int32_t segmentStart)
{
    const int64_t end = static_cast<int64_t>(segmentStart) + segmentLength;
    if (!isPowerOfTwo(partitionSize) || !isPowerOfTwo(segmentLength) || segmentLength < partitionSize
        || segmentStart < 0 || end > irLength || irLength > impulse_responses::responseLength)
        throw std::invalid_argument("PartitionedConvolver sizes outside the stored responses");
    return packedPairs(segmentLength);
}

} // namespace

PartitionedConvolver::PartitionedConvolver(int32_t toneLeft, int32_t toneRight, int32_t sampleRate,
                                           int32_t irLength, int32_t segmentLength, int32_t partitionSize,
                                           int32_t segmentStart)
    : irCopy(checkedSegmentPairs(irLength, segmentLength, partitionSize, segmentStart)),
      irLength(irLength),
      partitionCount(segmentLength / partitionSize),
      partitionSize(partitionSize),
      blockLength(partitionSize),
      fftSize(2 * partitionSize),
      segmentStart(segmentStart),
      segmentEnd(segmentStart + partitionCount * partitionSize),
      irBlock(packedPairs(partitionSize)),
      output(static_cast<std::size_t>(partitionSize)),
      inputBlock(packedPairs(partitionSize)),
      productSpectrum(static_cast<std::size_t>(partitionSize)),
      irTransform(std::make_unique<STARFFT>(fftSize)),
      inputTransform(std::make_unique<STARFFT>(fftSize)),
      inverseTransform(std::make_unique<STBRFFT>(fftSize)),
      accumulator(std::make_unique<SpectralAccumulator>(segmentLength, partitionSize)),
      leftSlot(irLength),
      rightSlot(irLength),
      spectrumCurrent(std::make_unique<bool[]>(static_cast<std::size_t>(partitionCount)))
{
    selectImpulseResponses(toneLeft, toneRight, sampleRate);
    startBinWork();
}

void PartitionedConvolver::selectImpulseResponses(int32_t toneLeft, int32_t toneRight,
                                                  int32_t sampleRate)
{
    selectImpulseResponsePair(leftSlot, rightSlot, toneLeft, toneRight, sampleRate);
    loadImpulseResponse();
}

void PartitionedConvolver::loadImpulseResponse()
{
    // The frames of this block that are already in keep the taps they were read with.
    fillPartitionBlock(irBlockFilled, sampleIndex);
    irBlockFilled = sampleIndex;
    blockMixed = blockMixed || sampleIndex > 0;

    const double* left = leftSlot.getSamples();
    const double* right = rightSlot.getSamples();
    for (int32_t i = segmentStart; i < segmentEnd; ++i) {
        const int32_t offset = i - segmentStart;
        double* pair = &irCopy[static_cast<std::size_t>(offset >> 1)].leftRe;
        // A slot that refers to nothing yet (built above 96 kHz) gives silent taps.
        pair[offset & 1] = left != nullptr ? left[i] * gain : 0.0;
        pair[2 + (offset & 1)] = right != nullptr ? right[i] * gain : 0.0;
    }
    for (int32_t n = 0; n < partitionCount; ++n)
        spectrumCurrent[static_cast<std::size_t>(n)] = false;
}

void PartitionedConvolver::reload(int32_t toneLeft, int32_t toneRight, int32_t sampleRate)
{
    selectImpulseResponses(toneLeft, toneRight, sampleRate);
}

void PartitionedConvolver::setGain(double newGain)
{
    gain = newGain;
    loadImpulseResponse();
}

void PartitionedConvolver::clear()
{
    // The frames of this block read so far count as zero taps.
    irBlock.clear();
    irBlockFilled = sampleIndex;
    blockMixed = blockMixed || sampleIndex > 0;
    output.clear();
    inputBlock.clear();
    productSpectrum.clear();
}

void PartitionedConvolver::reset()
{
    clear();
    irBlockFilled = 0;
    blockMixed = false;
    sampleIndex = 0;
    readPartition = 0;
    irTransform->reset();
    inputTransform->reset();
    inverseTransform->reset();
    accumulator->reset();  // every partition silent, as in a new convolver
    for (int32_t n = 0; n < partitionCount; ++n)
        spectrumCurrent[static_cast<std::size_t>(n)] = false;
    partitionToStore = -1;
    startBinWork();
}

void PartitionedConvolver::fillPartitionBlock(int32_t from, int32_t to)
{
    const int32_t first = readPartition * partitionSize;
    for (int32_t i = from; i < to; ++i) {
        const int32_t offset = first + i;
        const double* tap = &irCopy[static_cast<std::size_t>(offset >> 1)].leftRe;
        double* slot = &irBlock[static_cast<std::size_t>(i >> 1)].leftRe;
        slot[i & 1] = tap[offset & 1];
        slot[2 + (i & 1)] = tap[2 + (offset & 1)];
    }
}

// The spectrum of the partition read in the block that ends goes into the store during the next
// block, one bin per frame, each bin before the frame's sum reads it. A silent partition needs
// no spectrum, and one whose spectrum in the store is still that of its taps needs nothing.
void PartitionedConvolver::renewPartitionSpectrum(int32_t partition)
{
    partitionToStore = -1;
    bool& current = spectrumCurrent[static_cast<std::size_t>(partition)];
    if (current && !blockMixed)
        return;
    fillPartitionBlock(irBlockFilled, blockLength);
    bool silent = true;
    for (std::size_t m = 0; m < irBlock.size(); ++m) {
        const StereoComplex& taps = irBlock[m];
        silent = silent && taps.leftRe == 0.0 && taps.leftIm == 0.0 && taps.rightRe == 0.0 && taps.rightIm == 0.0;
    }
    accumulator->setPartitionSilent(partition, silent);
    if (!silent) {
        irTransform->forwardZeroPaddedPacked(irBlock.data());
        partitionToStore = partition;
    }
    // A block that mixed old and new taps made a spectrum of neither: renew it next time round.
    current = !blockMixed;
}

void PartitionedConvolver::finishBlock()
{
    renewPartitionSpectrum(readPartition);
    irBlockFilled = 0;
    blockMixed = false;
    inputTransform->forwardZeroPaddedPacked(inputBlock.data());
    inverseTransform->inversePacked(productSpectrum.data());
    overlapAdd();
    sampleIndex = 0;
    if (++readPartition == partitionCount)
        readPartition = 0;
    startBinWork();
}

// The inverse leaves N/2 times the 2B samples of the product as packed pairs; times 2/N = 1/B
// they are the samples (an exact power-of-two scaling). The first B go out with the tail of the
// previous block added, the other B become the next tail.
void PartitionedConvolver::overlapAdd()
{
    const StereoComplex* block = inverseTransform->getInverseResult();
    const double scale = 1.0 / partitionSize;
    if (partitionSize == 1) {
        // One frame per block: output and tail share one packed pair.
        StereoComplex& pair = output[0];
        pair = {block[0].leftRe * scale + pair.leftIm, block[0].leftIm * scale,
                block[0].rightRe * scale + pair.rightIm, block[0].rightIm * scale};
        return;
    }
    const std::size_t half = static_cast<std::size_t>(partitionSize / 2);
    for (std::size_t m = 0; m < half; ++m) {
        const StereoComplex tail = output[half + m];
        const StereoComplex& head = block[m];
        const StereoComplex& next = block[half + m];
        output[m] = {head.leftRe * scale + tail.leftRe, head.leftIm * scale + tail.leftIm,
                     head.rightRe * scale + tail.rightRe, head.rightIm * scale + tail.rightIm};
        output[half + m] = {next.leftRe * scale, next.leftIm * scale, next.rightRe * scale, next.rightIm * scale};
    }
}
