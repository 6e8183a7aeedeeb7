/*
 * Turns one parameter's host change points into per-sample values for the kernel. setHostQueue
 * binds a block's points, valueAtOffset places runningOffset, and nextValue steps it one sample
 * per call. evaluateAt gives end points their exact values and interior samples slope times offset
 * plus intercept, and calls advanceSegment at offset 0 and at each segment end to load the next
 * point. A value is reported only on a sloped segment, on the granularity grid, and when it
 * differs from the last one reported.
 */
#include "vst3/vstparamupdatequeue.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

VSTParamUpdateQueue::~VSTParamUpdateQueue() = default;

void VSTParamUpdateQueue::initialize(double minimumValue, double maximumValue, const int32* granularityPointer)
{
    minimum = minimumValue;
    maximum = maximumValue;
    granularity = granularityPointer;
    blockSize = 0;
    lastValue = 0.0;
}

void VSTParamUpdateQueue::setHostQueue(IParamValueQueue* queue, int32 blockSamples)
{
    hostQueue = queue;
    blockSize = blockSamples;
    pointCount = queue ? queue->getPointCount() : 0;
    nextPoint = 0;
    runningOffset = 0;
}

uint32_t VSTParamUpdateQueue::parameterID()
{
    return hostQueue ? hostQueue->getParameterId() : 0;
}

bool VSTParamUpdateQueue::valueAtOffset(int32_t sampleOffset, double /*previousValue*/, double& value)
{
    runningOffset = sampleOffset;
    return evaluateAt(runningOffset, value);
}

bool VSTParamUpdateQueue::nextValue(double& value)
{
    const bool emitted = evaluateAt(runningOffset, value);
    ++runningOffset;
    return emitted;
}

// Moves to the segment that starts where the current one ends (or at the block's first point).
void VSTParamUpdateQueue::advanceSegment()
{
    int32 offset = 0;
    ParamValue pointValue = 0.0;
    if (!hostQueue || hostQueue->getPoint(nextPoint, offset, pointValue) != kResultOk)
        return;

    // A first point at offset 0 starts a segment; with a single point the value stays flat to the
    // block's end.
    if (nextPoint == 0 && offset == 0) {
        segmentStart = 0;
        startValue = pointValue;
        if (pointCount < 2) {
            segmentEnd = blockSize;
            endValue = pointValue;
        } else {
            ++nextPoint;
            int32 followingOffset = 0;
            ParamValue followingValue = 0.0;
            hostQueue->getPoint(nextPoint, followingOffset, followingValue);
            segmentEnd = followingOffset;
            endValue = followingValue;
        }
    } else {
        // A segment that ended on the last sample leaves the next block's first segment starting
        // at 0.
        segmentStart = endsOnLastSample ? 0 : segmentEnd;
        endsOnLastSample = false;
        startValue = endValue;
        segmentEnd = offset;
        endValue = pointValue;
    }
    if (segmentEnd == blockSize - 1)
        endsOnLastSample = true;
    ++nextPoint;

    // From 0.2 at offset 0 to 0.7 at offset 10: slope 0.05, intercept 0.2, so offset 4 gives 0.4.
    const float run = static_cast<float>(segmentEnd - segmentStart);
    slope = (endValue - startValue) / run;
    intercept = startValue - segmentStart * slope;
}

bool VSTParamUpdateQueue::onGranularityGrid(int32 offset) const
{
    if (offset == segmentStart || offset == segmentEnd)
        return true;
    const int32 step = granularity ? *granularity : 0;
    // A null or zero step lets only segment ends through; a step of 4 also admits 4, 8, 12.
    return step != 0 && offset % step == 0;
}

bool VSTParamUpdateQueue::evaluateAt(int32 offset, double& value)
{
    double current = 0.0;
    if (offset == segmentStart)
        current = startValue;
    else if (offset == segmentEnd)
        current = endValue;
    else
        current = slope * offset + intercept;

    // The value was taken before advancing, so an end offset reports the segment it closes.
    if (offset == 0 || offset == segmentEnd)
        advanceSegment();

    // A flat segment reports nothing, even at its ends.
    if (slope == 0.0 || !onGranularityGrid(offset) || current == lastValue)
        return false;
    lastValue = current;
    value = current;
    return true;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
