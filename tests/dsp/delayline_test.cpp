/*
 * Tests DelayLine against an independent feedback-comb reference on noise. It also checks an exact
 * impulse decay, a reset on setup, clamping of out-of-range delays, and rejection of capacities
 * that cannot be allocated.
 */
#include "dsp/delayline.h"

#include "frequency_response.h"

#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <vector>

namespace {

using dsptest::whiteNoise;

// Runs one sample and returns the output that sample produced.
double step(DelayLine& line, double x)
{
    line.processSample(x);
    return line.getOutput();
}

// Independent reference: delayed(t) = x(t - D) + fb delayed(t - D), out = (1 - w) x + w delayed.
std::vector<double> combReference(const std::vector<double>& input, int delay, double feedback,
                                  double wet)
{
    std::vector<double> delayed(input.size(), 0.0);
    std::vector<double> output(input.size());
    for (size_t t = 0; t < input.size(); ++t) {
        // With no delay the delayed path is the input itself, and feedback plays no part.
        if (delay == 0)
            delayed[t] = input[t];
        else if (t >= static_cast<size_t>(delay))
            delayed[t] = input[t - delay] + feedback * delayed[t - delay];
        // The output mixes dry and delayed input with weights that sum to one. Before `delay`
        // samples have passed, the delayed term is still 0.
        output[t] = (1.0 - wet) * input[t] + wet * delayed[t];
    }
    return output;
}

TEST(DelayLine, MatchesTheFeedbackCombReference)
{
    struct Case { int capacity, delay; double feedbackPercent, wetPercent; };
    // A capacity of 4 allows a delay of 8, which is why {4, 8} covers the whole buffer. The
    // out-of-range cases below clamp to the same limit.
    const Case cases[] = {
        {44100, 128, 0.0, 100.0},   // the alignment delay: the input exactly 128 samples late
        {1000, 37, 30.0, 60.0},
        {1000, 1, -50.0, 25.0},
        {4, 8, 50.0, 100.0},        // a delay of the whole buffer
        {100, 0, 70.0, 40.0},       // no delay: the input passes whatever the mix
        {100, 0, 0.0, 0.0},
        {100, 53, 0.0, 0.0},        // dry only
    };
    const auto input = whiteNoise(3000);
    for (const Case& c : cases) {
        DelayLine line(c.capacity, c.delay, c.feedbackPercent, c.wetPercent);
        const auto expected = combReference(input, c.delay, c.feedbackPercent * 0.01,
                                            c.wetPercent * 0.01);
        for (size_t t = 0; t < input.size(); ++t)
            ASSERT_NEAR(step(line, input[t]), expected[t], 1e-12)
                << "delay " << c.delay << ", feedback " << c.feedbackPercent << ", sample " << t;
    }
}

// Delay 50, feedback 0.5, fully wet: the impulse returns as 1 at sample 50, 0.5 at 100 and 0.25 at
// 150. Halving is exact in binary, so EXPECT_EQ holds.
TEST(DelayLine, ImpulseThroughHalfFeedbackHalvesEachRound)
{
    DelayLine line(100, 50, 50.0, 100.0);
    std::vector<double> response;
    for (int t = 0; t < 200; ++t)
        response.push_back(step(line, t == 0 ? 1.0 : 0.0));
    for (int t = 0; t < 200; ++t) {
        const double expected = t == 50 ? 1.0 : t == 100 ? 0.5 : t == 150 ? 0.25 : 0.0;
        EXPECT_EQ(response[t], expected) << "sample " << t;
    }
}

TEST(DelayLine, SetupRestartsFromSilence)
{
    DelayLine line(44100, 128, 0.0, 100.0);
    for (int t = 0; t < 1000; ++t)
        step(line, 1.0);
    // Setup must clear the buffer of the 1000 earlier ones. Otherwise the next 128 outputs would
    // be 1.0 instead of 0.
    line.setup(128, 0.0, 100.0);
    for (int t = 0; t < 128; ++t)
        ASSERT_EQ(step(line, 0.5), 0.0) << "sample " << t;
    EXPECT_EQ(step(line, 0.5), 0.5);
}

// Delays outside 0 ... bufferSize would read outside the buffer; they are held at the limits.
TEST(DelayLine, OutOfRangeDelaysAreHeldAtTheLimits)
{
    struct Case { int capacity, requestedDelay, actingDelay; };
    const int32_t maxDelay = std::numeric_limits<int32_t>::max();
    // Capacity 4 clamps both 9 and INT32_MAX to 8. Negative delays clamp to 0, and capacity 0
    // leaves only delay 0.
    const Case cases[] = {
        {4, 9, 8}, {4, maxDelay, 8}, {4, -1, 0},
        {4, std::numeric_limits<int32_t>::min(), 0}, {0, 5, 0}, {0, 0, 0},
    };
    const auto input = whiteNoise(40);
    for (const Case& c : cases) {
        DelayLine line(c.capacity, c.requestedDelay, 25.0, 100.0);
        const auto expected = combReference(input, c.actingDelay, 0.25, 1.0);
        for (size_t t = 0; t < input.size(); ++t)
            ASSERT_NEAR(step(line, input[t]), expected[t], 1e-12)
                << "capacity " << c.capacity << ", delay " << c.requestedDelay;
        // Setup with the same out-of-range request must clamp again and restart from silence. Its
        // first output is then input[0] for delay 0 and 0 for delay 8.
        line.setup(c.requestedDelay, 25.0, 100.0);
        ASSERT_NEAR(step(line, input[0]), expected[0], 1e-12);
    }
}

TEST(DelayLine, CapacitiesWithoutARepresentableBufferThrow)
{
    // max / 2 + 1 is the smallest capacity whose double no longer fits in int32_t. This matches
    // capacity 4 allowing a delay of 8.
    for (int32_t capacity : {-1, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max() / 2 + 1,
                             std::numeric_limits<int32_t>::max()})
        EXPECT_THROW(DelayLine(capacity, 0, 0.0, 100.0), std::bad_array_new_length)
            << "capacity " << capacity;
}

} // namespace
