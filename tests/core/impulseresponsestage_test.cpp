// The impulse response of every arrangement of the impulse-response stage against the stored
// responses. At the engines' read-out lag of 2B the direct head and the partitioned engines
// join without a gap or a doubled tap where the layout allows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/impulseresponsestage.h"
#include "dsp/delayline.h"
#include "dsp/impulseresponselibrary.h"

namespace {

constexpr int32_t rate = 44100;  // band 0
constexpr int32_t toneLeft = 4;
constexpr int32_t toneRight = 26;
constexpr int responseFrames = 8704 + 256;

const double* stored(int32_t tone)
{
    return impulse_responses::storedResponse(4 * impulse_responses::modelForTone(tone));
}

// Expected response of an arrangement: delay k of the output holds tap tapAt(k) or nothing.
std::vector<double> expectedResponse(int mode, const double* ir)
{
    std::vector<double> h(responseFrames, 0.0);
    for (int k = 0; k < responseFrames; ++k) {
        auto tap = [&](int index) { return index >= 0 && index < 8704 ? ir[index] : 0.0; };
        switch (mode) {
        case 0: h[k] = k < 128 ? tap(k) : 0.0; break;                        // head only
        case 1: h[k] = k >= 128 && k < 128 + 2048 ? tap(k - 128) : 0.0; break; // A at lag 128
        case 2: h[k] = k < 2176 ? tap(k) : 0.0; break;                       // head + B, seamless
        case 3: h[k] = k >= 128 ? tap(k - 128) : 0.0; break;                 // C + delayed E, seamless
        case 4: h[k] = k < 640 ? tap(k) : tap(k - 128); break;               // head + D, then E again from 512
        }
    }
    return h;
}

double peakOf(const std::vector<double>& v)
{
    double peak = 0.0;
    for (double x : v)
        peak = std::max(peak, std::fabs(x));
    return peak;
}

class Arrangement : public ::testing::TestWithParam<int> {};

TEST_P(Arrangement, StereoImpulseResponseMatchesTheStoredResponses)
{
    const int mode = GetParam();
    ImpulseResponseStage stage(toneLeft, toneRight, rate);
    // Let the engines' block phase be arbitrary: start the impulse mid-block.
    for (int n = 0; n < 37; ++n) {
        double l = 0.0, r = 0.0;
        stage.processStereo(mode, l, r, 1.0, 1.0);
    }
    std::vector<double> left(responseFrames), right(responseFrames);
    for (int n = 0; n < responseFrames; ++n) {
        double l = n == 0 ? 1.0 : 0.0;
        double r = n == 0 ? 0.5 : 0.0;
        stage.processStereo(mode, l, r, 1.0, 2.0);
        left[n] = l;
        right[n] = r;
    }
    const std::vector<double> wantLeft = expectedResponse(mode, stored(toneLeft));
    const std::vector<double> wantRight = expectedResponse(mode, stored(toneRight));
    const double tolerance = 1e-9 * peakOf(wantLeft);
    for (int k = 0; k < responseFrames; ++k) {
        ASSERT_NEAR(left[k], wantLeft[k], tolerance) << "delay " << k;
        ASSERT_NEAR(right[k], wantRight[k], tolerance) << "delay " << k;  // 0.5 x gain 2
    }
}

TEST_P(Arrangement, MonoFormUsesTheLeftPathOnly)
{
    const int mode = GetParam();
    ImpulseResponseStage stage(toneLeft, toneRight, rate);
    std::vector<double> out(responseFrames);
    for (int n = 0; n < responseFrames; ++n) {
        double x = n == 0 ? 1.0 : 0.0;
        stage.processMono(mode, x, 0.5);
        out[n] = x;
    }
    const std::vector<double> want = expectedResponse(mode, stored(toneLeft));
    for (int k = 0; k < responseFrames; ++k)
        ASSERT_NEAR(out[k], 0.5 * want[k], 1e-9) << "delay " << k;
    EXPECT_EQ(stage.delay(1).getOutput(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(AllModes, Arrangement, ::testing::Values(0, 1, 2, 3, 4));

// The pieces of a frame run ahead of processStereo (the stereo chain runs them between its
// sections) leave the output exactly as processStereo alone makes it: in any order, run twice,
// run for another mode than the frame's, or followed by a tone change before the frame.
TEST(PiecesRunAhead, LeaveTheOutputAsProcessStereoAloneMakesIt)
{
    ImpulseResponseStage plain(toneLeft, toneRight, rate);
    ImpulseResponseStage ahead(toneLeft, toneRight, rate);
    struct Schedule {
        std::vector<int> pieces;
        int modeOffset;  // pieces run for mode + modeOffset (mod 5)
        bool toneChange;
    };
    const Schedule schedules[] = {
        {{0, 1, 2}, 0, false}, {{2, 0, 1}, 0, false}, {{1, 1, 2, 0, 2}, 0, false},
        {{}, 0, false},        {{0, 1, 2}, 1, false}, {{0, 2}, 0, true},
    };
    unsigned noise = 1;
    auto next = [&] {
        noise = noise * 1664525u + 1013904223u;
        return static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
    };
    for (int n = 0; n < 5 * 700; ++n) {
        const int mode = n / 700;  // every arrangement in turn, switching mid-block
        const Schedule& schedule = schedules[static_cast<std::size_t>(n) % std::size(schedules)];
        for (int piece : schedule.pieces)
            ahead.prepareStereo((mode + schedule.modeOffset) % 5, piece);
        if (schedule.toneChange && n % 97 == 5) {
            const int32_t tone = n % 27;
            plain.selectTones(tone, 26 - tone, rate);
            ahead.selectTones(tone, 26 - tone, rate);
        }
        const double inLeft = next(), inRight = next();
        double l1 = inLeft, r1 = inRight, l2 = inLeft, r2 = inRight;
        plain.processStereo(mode, l1, r1, 1.0, 0.5);
        ahead.processStereo(mode, l2, r2, 1.0, 0.5);
        ASSERT_EQ(l2, l1) << "frame " << n;
        ASSERT_EQ(r2, r1) << "frame " << n;
    }
}

TEST(ArrangementOutsideTheList, PassesTheSamplesUnchanged)
{
    ImpulseResponseStage stage(toneLeft, toneRight, rate);
    double l = 0.25, r = -0.5, m = 0.75;
    stage.processStereo(5, l, r, 2.0, 2.0);
    stage.processMono(-1, m, 2.0);
    EXPECT_EQ(l, 0.25);
    EXPECT_EQ(r, -0.5);
    EXPECT_EQ(m, 0.75);
}

}  // namespace
