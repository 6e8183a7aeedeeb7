/*
 * Checks how tone indices and a sample rate pick stored impulse responses for a left and right
 * slot. selectImpulseResponsePair maps each tone to a stored model, maps the rate to one of four
 * bands, and points the slot at response 4 * model + band. Out-of-range tones fall back to tone 4.
 * Rates above 96 kHz make it return false and leave both slots as they were. A slot only refers to
 * the stored samples, and reading outside them yields 0.
 */
#include "dsp/impulseresponselibrary.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using impulse_responses::storedResponse;

// One selection and the stored response index each slot should then refer to.
struct Selection
{
    int32_t toneLeft, toneRight, rateHz;
    int32_t responseLeft, responseRight;
};

TEST(ImpulseResponseLibrary, SelectsResponseByToneAndRateBand)
{
    // Worked example: tone 26 at 96000 Hz is model 20 in band 3, so 4 * 20 + 3 = 83. Band upper
    // bounds are 44100, 48000, 88200 and 96000 Hz.
    const Selection cases[] = {
        {4, 4, 44100, 16, 16},            // the default tone
        {25, 25, 48000, 25, 25},          // model 6, band 1
        {26, 26, 96000, 83, 83},          // model 20, band 3
        {8, 9, 44100, 40, 36},            // tones 8 and 9 swap models 10 and 9
        {0, 26, 44100, 0, 80},            // left and right select independently
        {-1, 27, 44100, 16, 16},          // out of range: tone 4
        {INT32_MIN, INT32_MAX, 48000, 17, 17},
        {0, 0, 32000, 0, 0},              // band bounds: each bound belongs to its band
        {0, 0, 44101, 1, 1},
        {0, 0, 48001, 2, 2},
        {0, 0, 88200, 2, 2},
        {0, 0, 88201, 3, 3},
        {0, 0, 0, 0, 0},                  // no rate below band 0
        {0, 0, -44100, 0, 0},
    };
    for (const Selection& c : cases) {
        ImpulseResponseSlot left(impulse_responses::responseLength);
        ImpulseResponseSlot right(impulse_responses::responseLength);
        // Slots are compared by pointer, so each must refer to the stored array itself.
        EXPECT_TRUE(selectImpulseResponsePair(left, right, c.toneLeft, c.toneRight, c.rateHz));
        EXPECT_EQ(left.getSamples(), storedResponse(c.responseLeft))
            << c.toneLeft << " at " << c.rateHz << " Hz";
        EXPECT_EQ(right.getSamples(), storedResponse(c.responseRight))
            << c.toneRight << " at " << c.rateHz << " Hz";
    }
}

TEST(ImpulseResponseLibrary, EveryToneMapsToItsModelInEveryBand)
{
    // Tone (entry of the tone list) to stored model.
    const int32_t model[27] = {0,  1,  2,  3,  4,  5,  7,  8,  10, 9,  11, 12, 13, 14,
                               15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 6,  20};
    const int32_t rates[4] = {44100, 48000, 88200, 96000};
    for (int32_t tone = 0; tone < 27; ++tone)
        for (int32_t band = 0; band < 4; ++band) {
            ImpulseResponseSlot left(8704), right(8704);
            // Pairing tone with 26 - tone puts every tone through both the left and the right
            // slot.
            selectImpulseResponsePair(left, right, tone, 26 - tone, rates[band]);
            EXPECT_EQ(left.getSamples(), storedResponse(4 * model[tone] + band)) << tone;
            EXPECT_EQ(right.getSamples(), storedResponse(4 * model[26 - tone] + band)) << tone;
        }
}

TEST(ImpulseResponseLibrary, RatesAbove96kHzKeepThePreviousResponses)
{
    ImpulseResponseSlot left(8704), right(8704);
    // Models 0 and 1 in band 3 give responses 3 and 7, which the rejected calls must leave in
    // place.
    ASSERT_TRUE(selectImpulseResponsePair(left, right, 0, 1, 96000));
    for (int32_t rate : {96001, 192000, INT32_MAX}) {
        EXPECT_FALSE(selectImpulseResponsePair(left, right, 5, 6, rate));
        EXPECT_EQ(left.getSamples(), storedResponse(3));
        EXPECT_EQ(right.getSamples(), storedResponse(7));
    }

    ImpulseResponseSlot neverSelected(8704), alsoNever(8704);
    // Fresh slots stay pointing at nothing when the first selection is rejected.
    EXPECT_FALSE(selectImpulseResponsePair(neverSelected, alsoNever, 0, 0, 192000));
    EXPECT_EQ(neverSelected.getSamples(), nullptr);
}

TEST(ImpulseResponseLibrary, SlotReadsItsResponseAndZeroOutsideIt)
{
    ImpulseResponseSlot slot(8704);
    EXPECT_EQ(slot.getLength(), 8704);
    EXPECT_EQ(slot.sample(0), 0.0);  // refers to nothing yet

    // Picks stored response 83 directly, with no tone or rate lookup.
    selectIRBlock<83>(slot);
    ASSERT_EQ(slot.getSamples(), storedResponse(83));
    for (int32_t index : {0, 5, 8189, 8703})
        EXPECT_EQ(slot.sample(index), storedResponse(83)[index]) << index;
    // Outside the response: 0 rather than a read into the neighbouring response.
    for (int32_t index : {-1, 8704, INT32_MAX, INT32_MIN})
        EXPECT_EQ(slot.sample(index), 0.0) << index;
}

} // namespace
