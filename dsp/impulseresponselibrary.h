#pragma once

// The impulse-response library: 108 stored responses (27 models x 4 sample-rate bands) built
// into the module as read-only constant data, and their selection by tone and sample rate.
//
// A convolver owns a left and a right ImpulseResponseSlot and points them at stored responses;
// a slot never owns or copies samples. Selecting is a pointer assignment: no copy, no
// allocation, so it may run on the audio thread. The stored data is constant and may be read
// from any thread; a slot belongs to one convolver and changes only where that convolver runs.

#include "dsp/impulseresponselayout.h"

#include <cstdint>

class ImpulseResponseSlot
{
public:
    // A slot of `length` samples (8704 for the stored responses) that refers to no response.
    explicit ImpulseResponseSlot(int32_t length) : length(length) {}
    ~ImpulseResponseSlot() = default;

    // samples[index]; 0 while the slot refers to no response or when index lies outside
    // 0 to length - 1 (an unchecked read there would leave the stored block).
    double sample(int32_t index) const
    {
        return samples != nullptr && index >= 0 && index < length ? samples[index] : 0.0;
    }

    int32_t getLength() const { return length; }
    // The referred response, or nullptr before the first selection.
    const double* getSamples() const { return samples; }

    // Points the slot at `response` (constant data that outlives the slot).
    void refer(const double* response) { samples = response; }

private:
    int32_t length;
    const double* samples = nullptr;
};

namespace impulse_responses {

// Number of tones a tone control offers (one per model).
inline constexpr int32_t toneCount = modelCount;
// The tone that tones outside 0 to toneCount - 1 fall back to ("TH7", the tone controls'
// default).
inline constexpr int32_t fallbackTone = 4;

// Stored response k (0 to 107): model k / 4 in rate band k % 4, responseLength samples.
const double* storedResponse(int32_t k);

// The model that a tone selects, after the fallback of out-of-range tones to tone 4.
int32_t modelForTone(int32_t tone);

// The rate band of a sample rate in Hz: the first band whose upper bound is at least the rate;
// -1 above 96 000 Hz, where there is no band.
int32_t rateBand(int32_t sampleRateHz);

} // namespace impulse_responses

// Makes the slot refer to stored response k; one operation for each k from 0 to 107.
template <int32_t k>
void selectIRBlock(ImpulseResponseSlot& slot)
{
    static_assert(k >= 0 && k < impulse_responses::responseCount, "no such stored response");
    slot.refer(impulse_responses::storedResponse(k));
}

// The selection rule of both convolvers: if the rate has a band, the left slot refers to
// response 4 model(toneLeft) + band and then the right slot to 4 model(toneRight) + band, and
// the result is true. Above 96 000 Hz neither slot changes (the responses selected before stay
// in use) and the result is false. The caller then reloads its gain-scaled copy.
bool selectImpulseResponsePair(ImpulseResponseSlot& left, ImpulseResponseSlot& right,
                               int32_t toneLeft, int32_t toneRight, int32_t sampleRateHz);
