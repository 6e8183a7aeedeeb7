#include "dsp/delayline.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {
int32_t bufferSizeFor(int32_t capacityArgument)
{
    if (capacityArgument < 0 || capacityArgument > std::numeric_limits<int32_t>::max() / 2)
        throw std::bad_array_new_length();
    return 2 * capacityArgument;
}
} // namespace

DelayLine::DelayLine(int32_t capacityArgument, int32_t delaySamples, double feedbackPercent,
                     double wetPercent)
    : bufferSize(bufferSizeFor(capacityArgument)), capacityArgument(capacityArgument)
{
    // A zero-capacity line still gets one slot, so processing always has somewhere to write.
    buffer = std::make_unique<double[]>(static_cast<size_t>(std::max(bufferSize, 1)));
    setup(delaySamples, feedbackPercent, wetPercent);
}

void DelayLine::setup(int32_t newDelaySamples, double feedbackPercent, double wetPercent)
{
    // A delay outside 0 ... bufferSize would read outside the buffer; it is held at the limit.
    delaySamples = std::clamp(newDelaySamples, 0, bufferSize);
    writeIndex = 0;
    readIndex = delaySamples == 0 ? 0 : bufferSize - delaySamples;
    feedback = feedbackPercent * 0.01;
    wet = wetPercent * 0.01;
    std::fill_n(buffer.get(), std::max(bufferSize, 1), 0.0);
    output = 0.0;
}
