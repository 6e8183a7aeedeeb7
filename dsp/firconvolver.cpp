/*
 * Builds and refills FirConvolver's taps. The constructor checks the segment bounds and lets the
 * slots pick a response pair, and loadSegment copies the gain-scaled taps out of them. Selection,
 * reload and setGain all end in loadSegment, so the taps always follow the current slots and gain;
 * reset clears only the history and the outputs.
 */
#include "dsp/firconvolver.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::size_t checkedSegmentLength(int32_t irLength, int32_t segmentLength, int32_t segmentStart)
{
    // The sum is taken in 64 bits so a start and length near the int32 limit cannot wrap to a
    // small end; start 8000 with length 800 gives end 8800, above an irLength of 8704, and throws.
    const int64_t end = static_cast<int64_t>(segmentStart) + segmentLength;
    if (segmentLength < 1 || segmentStart < 0 || end > irLength
        || irLength > impulse_responses::responseLength)
        throw std::invalid_argument("FirConvolver segment outside the stored responses");
    return static_cast<std::size_t>(segmentLength);
}

} // namespace

FirConvolver::FirConvolver(int32_t toneLeft, int32_t toneRight, int32_t sampleRate,
                           int32_t irLength, int32_t segmentLength, int32_t segmentStart)
    : segment(std::make_unique<StereoFrame[]>(checkedSegmentLength(irLength, segmentLength, segmentStart))),
      mirroredHistory(std::make_unique<StereoFrame[]>(2 * static_cast<std::size_t>(segmentLength))),
      irLength(irLength),
      segmentStart(segmentStart),
      segmentEnd(segmentStart + segmentLength),
      leftSlot(irLength),
      rightSlot(irLength),
      segmentLength(segmentLength),
      dotProduct(chooseStereoDotProduct())
{
    selectImpulseResponses(toneLeft, toneRight, sampleRate);
}

void FirConvolver::selectImpulseResponses(int32_t toneLeft, int32_t toneRight, int32_t sampleRate)
{
    selectImpulseResponsePair(leftSlot, rightSlot, toneLeft, toneRight, sampleRate);
    loadSegment();
}

void FirConvolver::loadSegment()
{
    const double* left = leftSlot.getSamples();
    const double* right = rightSlot.getSamples();
    for (int32_t i = segmentStart; i < segmentEnd; ++i) {
        // Segment index 0 holds response tap segmentStart, so the sums treat the segment as a
        // response that starts at its own tap 0.
        StereoFrame& tap = segment[static_cast<std::size_t>(i - segmentStart)];
        // A slot that refers to nothing yet (built above 96 kHz) gives silent taps.
        tap.left = left != nullptr ? left[i] * gain : 0.0;
        tap.right = right != nullptr ? right[i] * gain : 0.0;
    }
}

void FirConvolver::reload(int32_t toneLeft, int32_t toneRight, int32_t sampleRate)
{
    selectImpulseResponses(toneLeft, toneRight, sampleRate);
    writeIndex = 0;
}

void FirConvolver::reset()
{
    std::fill_n(mirroredHistory.get(), 2 * static_cast<std::size_t>(segmentLength), StereoFrame{});
    writeIndex = 0;
    outputLeft = 0.0;
    outputRight = 0.0;
}

void FirConvolver::setGain(double newGain)
{
    gain = newGain;
    loadSegment();
}
