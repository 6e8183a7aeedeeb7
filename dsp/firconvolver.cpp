#include "dsp/firconvolver.h"

#include "dsp/stereodotproduct.h"

#include <stdexcept>

namespace {

std::size_t checkedLength(int32_t irLength, int32_t segmentLength, int32_t segmentStart)
{
    const int64_t end = static_cast<int64_t>(segmentStart) + segmentLength;
    if (segmentLength < 1 || segmentStart < 0 || end > irLength
        || irLength > impulse_responses::responseLength)
        throw std::invalid_argument("FirConvolver segment outside the stored responses");
    return static_cast<std::size_t>(irLength);
}

} // namespace

FirConvolver::FirConvolver(int32_t toneLeft, int32_t toneRight, int32_t sampleRate,
                           int32_t irLength, int32_t segmentLength, int32_t segmentStart)
    : segment(checkedLength(irLength, segmentLength, segmentStart)),
      history(static_cast<std::size_t>(irLength)),
      irLength(irLength),
      segmentStart(segmentStart),
      segmentEnd(segmentStart + segmentLength),
      leftSlot(irLength),
      rightSlot(irLength),
      segmentLength(segmentLength)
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
        StereoComplex& tap = segment[static_cast<std::size_t>(i - segmentStart)];
        // A slot that refers to nothing yet (built above 96 kHz) gives silent taps.
        tap.frameLeft() = left != nullptr ? left[i] * gain : 0.0;
        tap.frameRight() = right != nullptr ? right[i] * gain : 0.0;
    }
}

void FirConvolver::reload(int32_t toneLeft, int32_t toneRight, int32_t sampleRate)
{
    selectImpulseResponses(toneLeft, toneRight, sampleRate);
    writeIndex = 0;
    readIndex = 0;
    tapIndex = 0;
}

void FirConvolver::reset()
{
    history.clear();
    writeIndex = 0;
    readIndex = 0;
    tapIndex = 0;
    outputLeft = 0.0;
    outputRight = 0.0;
}

void FirConvolver::setGain(double newGain)
{
    gain = newGain;
    loadSegment();
}

void FirConvolver::processSample(double left, double right)
{
    StereoComplex* frames = history.data();
    frames[writeIndex].frameLeft() = left;
    frames[writeIndex].frameRight() = right;

    // Tap n reads the frame n steps back in the ring. The ring splits into two contiguous runs,
    // so the loop needs no wrap test: taps 0 to writeIndex read frames writeIndex down to 0,
    // the remaining taps read frames segmentLength - 1 down to writeIndex + 1.
    const int32_t firstRun = writeIndex + 1;
    StereoSum sum = stereoDotProductBackwards(segment.data(), frames + writeIndex, firstRun);
    sum += stereoDotProductBackwards(segment.data() + firstRun, frames + segmentLength - 1,
                                     segmentLength - firstRun);
    outputLeft = sum.left;
    outputRight = sum.right;
    // Where the written loop leaves its counters: a full turn of the ring.
    readIndex = writeIndex;
    tapIndex = segmentLength;

    if (++writeIndex == segmentLength)
        writeIndex = 0;
}
