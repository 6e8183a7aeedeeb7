/*
 * Drives FirConvolver sample by sample and compares its outputs with stored responses, or with
 * brute-force convolution from convolution_reference.h. The impulse and random-input checks run
 * once for each vector form this CPU supports. Further tests cover gain rebuilding the taps, tone
 * and rate selection, silence when built above 96 kHz, reload keeping the ring's frames, and
 * rejection of segments outside the responses.
 */
#include "dsp/firconvolver.h"

#include "convolution_reference.h"
#include "tests/support/vectorformtests.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using impulse_responses::storedResponse;

struct Output
{
    std::vector<double> left, right;
};

// One processSample per frame, with both outputs read straight after it. `right` must be at least
// as long as `left`.
Output run(FirConvolver& convolver, const std::vector<double>& left, const std::vector<double>& right)
{
    Output out;
    for (size_t t = 0; t < left.size(); ++t) {
        convolver.processSample(left[t], right[t]);
        out.left.push_back(convolver.getOutputLeft());
        out.right.push_back(convolver.getOutputRight());
    }
    return out;
}

// t0 must lie inside 0 .. length - 1.
std::vector<double> impulseAt(int t0, int length)
{
    std::vector<double> x(static_cast<size_t>(length), 0.0);
    x[static_cast<size_t>(t0)] = 1.0;
    return x;
}

// The tap sums in each vector form this CPU runs.
class FirConvolverForms : public testsupport::EachVectorForm {};

// A left impulse at time T must reproduce the segment's taps starting exactly at T, with the right
// channel exactly 0. Each output is one tap times 1.0, so the comparisons are exact.
TEST_P(FirConvolverForms, LeftImpulseReproducesTheLeftSegmentWithoutDelay)
{
    struct Case
    {
        int segmentLength, segmentStart, impulseTime;
    };
    // Impulse at the first frame (no delay), and after the ring has wrapped.
    for (const Case c : {Case{128, 0, 0}, Case{128, 0, 300}, Case{64, 100, 70}, Case{1, 8703, 3}}) {
        // Case {1, 8703, 3} is a one-tap segment taken from the last position of the 8704-sample
        // responses.
        FirConvolver convolver(0, 26, 44100, 8704, c.segmentLength, c.segmentStart);
        // The convolver must pick the form the fixture expects, up to the widest stereo
        // dot-product form.
        ASSERT_EQ(convolver.vectorForm(), expectedForm(widestStereoDotProductForm));
        // The 40 extra frames after the segment confirm that the output falls back to exact zeros.
        const int length = c.impulseTime + c.segmentLength + 40;
        const Output out = run(convolver, impulseAt(c.impulseTime, length), std::vector<double>(length, 0.0));
        const double* ir = storedResponse(0) + c.segmentStart;
        for (int t = 0; t < length; ++t) {
            const int n = t - c.impulseTime;
            const double expected = n >= 0 && n < c.segmentLength ? ir[n] : 0.0;
            ASSERT_EQ(out.left[t], expected) << "segment " << c.segmentStart << "+" << c.segmentLength << " t " << t;
            ASSERT_EQ(out.right[t], 0.0);
        }
    }
}

TEST_P(FirConvolverForms, MatchesBruteForceOnRandomStereoInput)
{
    for (int segmentStart : {0, 300}) {
        FirConvolver convolver(3, 25, 48000, 8704, 128, segmentStart);
        // 3 * 128 + 17 frames wrap the 128-tap ring several times and end partway through a
        // segment.
        const std::vector<double> left = convtest::randomSignal(3 * 128 + 17, 1);
        const std::vector<double> right = convtest::randomSignal(3 * 128 + 17, 2);
        const Output out = run(convolver, left, right);
        const auto wantLeft = convtest::bruteForce(left, storedResponse(4 * 3 + 1) + segmentStart, 128, 0);
        const auto wantRight = convtest::bruteForce(right, storedResponse(4 * 6 + 1) + segmentStart, 128, 0);
        for (size_t t = 0; t < left.size(); ++t) {
            // Tolerance rather than equality, because the vector sums add the taps in a different
            // order from bruteForce.
            ASSERT_NEAR(out.left[t], wantLeft[t], 1e-14) << t;
            ASSERT_NEAR(out.right[t], wantRight[t], 1e-14) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, FirConvolverForms, testsupport::formsUpTo(widestStereoDotProductForm),
                         testsupport::formTestName);

TEST(FirConvolver, GainRebuildsTheTapsFromTheResponses)
{
    FirConvolver convolver(4, 4, 44100, 8704, 128, 0);
    convolver.setGain(0.0);
    // If the gain scaled the current taps, 0.5 times zero would stay silent. The expected 0.5 *
    // response shows the taps are rebuilt from the stored responses.
    convolver.setGain(0.5);  // from the slots: not 0.5 times the zeroed taps
    const Output out = run(convolver, impulseAt(0, 128), impulseAt(0, 128));
    for (int n = 0; n < 128; ++n) {
        // Response 16 is the one the selection cases expect for tone 4 at 44100 Hz.
        ASSERT_EQ(out.left[n], 0.5 * storedResponse(16)[n]);
        ASSERT_EQ(out.right[n], 0.5 * storedResponse(16)[n]);
    }
}

TEST(FirConvolver, SelectionFollowsTheLibraryRule)
{
    struct Case
    {
        const char* what;
        int toneLeft, toneRight, rateHz;
        int responseLeft, responseRight;  // expected stored responses, both times gain 2
    };
    const Case cases[] = {
        {"out-of-range tones use tone 4", 99, -3, 44100, 16, 16},
        {"independent channels", 0, 26, 44100, 0, 80},
        {"above 96 kHz the previous taps stay, rescaled", 5, 6, 192000, 1, 5},
    };
    for (const Case& c : cases) {
        FirConvolver convolver(0, 1, 48000, 8704, 128, 0);
        // Setting the gain before selecting checks that the gain survives a change of responses.
        convolver.setGain(2.0);
        convolver.selectImpulseResponses(c.toneLeft, c.toneRight, c.rateHz);
        const Output out = run(convolver, impulseAt(0, 128), impulseAt(0, 128));
        for (int n = 0; n < 128; ++n) {
            // In the third case, responses 1 and 5 come from the tones chosen at construction at
            // 48000 Hz. They are kept and rescaled by the gain of 2.
            ASSERT_EQ(out.left[n], 2.0 * storedResponse(c.responseLeft)[n]) << c.what;
            ASSERT_EQ(out.right[n], 2.0 * storedResponse(c.responseRight)[n]) << c.what;
        }
    }
}

TEST(FirConvolver, BuiltAbove96kHzIsSilentUntilABandIsSelected)
{
    FirConvolver convolver(4, 4, 192000, 8704, 128, 0);
    // Built at 192000 Hz, the taps stay zero, so random input must give exact zeros on both
    // channels.
    Output out = run(convolver, convtest::randomSignal(200, 3), convtest::randomSignal(200, 4));
    for (size_t t = 0; t < out.left.size(); ++t) {
        ASSERT_EQ(out.left[t], 0.0);
        ASSERT_EQ(out.right[t], 0.0);
    }
    convolver.selectImpulseResponses(4, 4, 96000);
    convolver.processSample(1.0, 0.0);
    EXPECT_NE(convolver.getOutputLeft(), 0.0);
}

TEST(FirConvolver, ReloadRestartsTheRingButKeepsItsFrames)
{
    constexpr int L = 128;
    FirConvolver convolver(2, 2, 44100, 8704, L, 0);
    // An impulse lands in ring position 10; five silent frames follow (positions 11 to 15).
    for (int t = 0; t < 16; ++t)
        convolver.processSample(t == 10 ? 1.0 : 0.0, 0.0);
    // Reloading to 88200 Hz switches band. The ring's write position restarts at 0, but the frames
    // already written stay.
    convolver.reload(2, 2, 88200);  // new band; writing restarts at position 0

    const double* ir = storedResponse(4 * 2 + 2);
    for (int k = 0; k < 40; ++k) {
        convolver.processSample(0.0, 0.0);
        // Frame k after the reload sits in position k and reads position 10 through tap
        // (k - 10) mod L, until position 10 itself is overwritten at k = 10.
        const double expected = k < 10 ? ir[(k - 10 + L) % L] : 0.0;
        ASSERT_EQ(convolver.getOutputLeft(), expected) << k;
    }
}

TEST(FirConvolver, RejectsSegmentsOutsideTheResponses)
{
    struct Sizes
    {
        int irLength, segmentLength, segmentStart;
    };
    // The cases cover an empty segment, a negative start, a start of 8600 whose 128 taps run past
    // 8704, and an irLength of 8705. They also cover an INT_MAX length and responses shorter than
    // one segment.
    for (const Sizes s : {Sizes{8704, 0, 0}, Sizes{8704, 128, -1}, Sizes{8704, 128, 8600},
                          Sizes{8705, 128, 8577}, Sizes{8704, INT_MAX, 10}, Sizes{100, 128, 0}})
        EXPECT_THROW((FirConvolver{4, 4, 44100, s.irLength, s.segmentLength, s.segmentStart}),
                     std::invalid_argument)
            << s.irLength << " " << s.segmentLength << " " << s.segmentStart;
}

} // namespace
