#include "dsp/partitionedconvolver.h"

#include <stdexcept>

namespace {

bool isPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

std::size_t checkedLength(int32_t irLength, int32_t segmentLength, int32_t partitionSize,
                          int32_t segmentStart)
{
    const int64_t end = static_cast<int64_t>(segmentStart) + segmentLength;
    if (!isPowerOfTwo(partitionSize) || !isPowerOfTwo(segmentLength) || segmentLength < partitionSize
        || segmentStart < 0 || end > irLength || irLength > impulse_responses::responseLength)
        throw std::invalid_argument("PartitionedConvolver sizes outside the stored responses");
    return static_cast<std::size_t>(irLength);
}

} // namespace

PartitionedConvolver::PartitionedConvolver(int32_t toneLeft, int32_t toneRight, int32_t sampleRate,
                                           int32_t irLength, int32_t segmentLength,
                                           int32_t partitionSize, int32_t segmentStart)
    : irCopy(checkedLength(irLength, segmentLength, partitionSize, segmentStart)),
      irLength(irLength),
      partitionCount(segmentLength / partitionSize),
      partitionSize(partitionSize),
      blockLength(partitionSize),
      fftSize(2 * partitionSize),
      irReadPosition(segmentStart),
      segmentStart(segmentStart),
      restartPosition(segmentStart),
      segmentEnd(segmentStart + partitionCount * partitionSize),
      irBlock(static_cast<std::size_t>(fftSize)),
      output(static_cast<std::size_t>(fftSize)),
      input(static_cast<std::size_t>(fftSize)),
      overlap(static_cast<std::size_t>(partitionSize)),
      productSpectrum(static_cast<std::size_t>(fftSize)),
      irTransform(std::make_unique<STARFFT>(fftSize)),
      inputTransform(std::make_unique<STARFFT>(fftSize)),
      inverseTransform(std::make_unique<STBRFFT>(fftSize)),
      accumulator(std::make_unique<SpectralAccumulator>(segmentLength, partitionSize)),
      leftSlot(irLength),
      rightSlot(irLength)
{
    selectImpulseResponses(toneLeft, toneRight, sampleRate);
}

void PartitionedConvolver::selectImpulseResponses(int32_t toneLeft, int32_t toneRight,
                                                  int32_t sampleRate)
{
    selectImpulseResponsePair(leftSlot, rightSlot, toneLeft, toneRight, sampleRate);
    loadImpulseResponse();
}

void PartitionedConvolver::loadImpulseResponse()
{
    const double* left = leftSlot.getSamples();
    const double* right = rightSlot.getSamples();
    for (int32_t i = segmentStart; i < segmentEnd; ++i) {
        StereoComplex& tap = irCopy[static_cast<std::size_t>(i)];
        // A slot that refers to nothing yet (built above 96 kHz) gives silent taps.
        tap.frameLeft() = left != nullptr ? left[i] * gain : 0.0;
        tap.frameRight() = right != nullptr ? right[i] * gain : 0.0;
    }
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
    irBlock.clear();
    output.clear();
    input.clear();
    overlap.clear();
    productSpectrum.clear();
}

void PartitionedConvolver::reset()
{
    clear();
    sampleIndex = 0;
    irReadPosition = segmentStart;
    irTransform->reset();
    inputTransform->reset();
    inverseTransform->reset();
    accumulator->reset();
}

void PartitionedConvolver::processSample(double left, double right)
{
    const int32_t i = sampleIndex;
    const int32_t B = partitionSize;
    StereoComplex& frame = input[static_cast<std::size_t>(i)];
    frame.frameLeft() = left;
    frame.frameRight() = right;
    const StereoComplex& tap = irCopy[static_cast<std::size_t>(irReadPosition + i)];
    irBlock[static_cast<std::size_t>(i)].frameLeft() = tap.frameLeft();
    irBlock[static_cast<std::size_t>(i)].frameRight() = tap.frameRight();
    irBlock[static_cast<std::size_t>(B + i)].frameLeft() = 0.0;
    irBlock[static_cast<std::size_t>(B + i)].frameRight() = 0.0;

    accumulateBin(i);

    sampleIndex = i + 1;
    if (sampleIndex < blockLength)
        return;
    finishBlock();
}

// Bin i of the product spectrum of the block being filled, from the spectra that the end of the
// previous block computed.
void PartitionedConvolver::accumulateBin(int32_t i)
{
    const int32_t B = partitionSize;
    StereoComplex* X = inputTransform->getSpectrum();
    StereoComplex* H = irTransform->getSpectrum();
    if (i == 0) {
        // Spectra of real blocks: bin 0 (DC) and bin B (Nyquist) are real, so bin 0 carries the
        // Nyquist value in its imaginary part.
        X[0].leftIm = X[B].leftRe;
        X[0].rightIm = X[B].rightRe;
        H[0].leftIm = H[B].leftRe;
        H[0].rightIm = H[B].rightRe;
    }
    accumulator->accumulateBin(irReadPosition - segmentStart + i, {X[i].leftRe, X[i].leftIm},
                               {X[i].rightRe, X[i].rightIm}, {H[i].leftRe, H[i].leftIm},
                               {H[i].rightRe, H[i].rightIm});
    const std::complex<double> left = accumulator->getLeft();
    const std::complex<double> right = accumulator->getRight();
    if (i != 0) {
        productSpectrum[static_cast<std::size_t>(i)] = {left.real(), left.imag(), right.real(), right.imag()};
        productSpectrum[static_cast<std::size_t>(fftSize - i)] =
            {left.real(), -left.imag(), right.real(), -right.imag()};
    } else {
        productSpectrum[0] = {left.real(), 0.0, right.real(), 0.0};
        productSpectrum[static_cast<std::size_t>(B)] = {left.imag(), 0.0, right.imag(), 0.0};
    }
}

void PartitionedConvolver::finishBlock()
{
    const std::size_t B = static_cast<std::size_t>(partitionSize);
    irTransform->forward(irBlock.data());
    inputTransform->forward(input.data());

    for (std::size_t k = 0; k < B; ++k) {
        overlap[k].frameLeft() = output[B + k].frameLeft();
        overlap[k].frameRight() = output[B + k].frameRight();
    }
    inverseTransform->inverse(productSpectrum.data());
    inverseTransform->normalizeResult();
    productSpectrum.clear();

    const StereoComplex* block = inverseTransform->getInverseResult();
    for (std::size_t k = 0; k < 2 * B; ++k) {
        output[k].frameLeft() = block[k].leftRe;
        output[k].frameRight() = block[k].rightRe;
    }
    for (std::size_t k = 0; k < B; ++k) {
        output[k].frameLeft() += overlap[k].frameLeft();
        output[k].frameRight() += overlap[k].frameRight();
    }

    sampleIndex = 0;
    input.clear();
    overlap.clear();
    irReadPosition += partitionSize;
    if (irReadPosition == segmentEnd)
        irReadPosition = restartPosition;
}
