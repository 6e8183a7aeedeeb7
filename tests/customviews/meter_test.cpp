/*
 * Tests the meter detector on its own and the CVuMeterEx that draws through it. Detector cases
 * call setup with an update rate, attack and release times in milliseconds, an analog flag, a mode
 * and a decibel flag, then call process once per update and read envelope. MeterExTest's addMeter
 * builds a meter whose detector passes values straight through, so the drawn length follows
 * setValue. litLength and litAt then read the rendered pixels after redraw. Each draw of a meter
 * is one detector update, so the ballistic tests count draws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PluginKernel/cvumeterex.h"
#include "PluginKernel/meterdetector.h"
#include "fixtures/controlfixture.h"

using namespace VSTGUI;

namespace {

// With an attack and release of 0 ms the envelope jumps to each input, so each case sees only the
// mode and the scale.
TEST(MeterDetector, ModesAndScalesWithZeroTimes)
{
    struct Case
    {
        int32_t mode;
        bool decibels;
        float input;
        float expected;
    };
    // Peak takes the absolute value and clamps it to 1. The decibel scale maps −60 dB to 0 and 0
    // dB to 1 linearly, so 0.1 (−20 dB) gives 40/60 = 2/3. Mean square of 0.5 is 0.25, while RMS
    // gives 0.5 back.
    const Case cases[] = {
        {MeterDetector::kPeak, false, 0.3f, 0.3f},
        {MeterDetector::kPeak, false, -0.3f, 0.3f},
        {MeterDetector::kPeak, false, 1.5f, 1.f},
        {MeterDetector::kPeak, true, 1.f, 1.f},
        {MeterDetector::kPeak, true, 0.001f, 0.f}, // −60 dB
        {MeterDetector::kPeak, true, 0.1f, 2.f / 3.f}, // −20 dB
        {MeterDetector::kPeak, true, 0.f, 0.f},
        {MeterDetector::kPeak, true, 1e-5f, 0.f}, // below −60 dB
        {MeterDetector::kMeanSquare, false, 0.5f, 0.25f},
        {MeterDetector::kRootMeanSquare, false, 0.5f, 0.5f},
        {MeterDetector::kRootMeanSquare, true, 0.1f, 2.f / 3.f},
    };
    for (const Case& c : cases) {
        // A fresh detector for each case keeps any envelope from carrying over.
        MeterDetector detector;
        detector.setup(20.f, 0.f, 0.f, true, c.mode, c.decibels);
        EXPECT_NEAR(detector.process(c.input), c.expected, 1e-5) << c.mode << " " << c.decibels << " " << c.input;
    }
    // Besides the returned value, the stored envelope itself holds the squared level.
    MeterDetector meanSquare;
    meanSquare.setup(20.f, 0.f, 0.f, true, MeterDetector::kMeanSquare, false);
    meanSquare.process(0.5f);
    EXPECT_FLOAT_EQ(meanSquare.envelope, 0.25f);
}

// After t milliseconds of updates the distance to the input has shrunk to exp(−k/1000):
// 36.7 % with the analog constant, 1 % (−40 dB) without it.
TEST(MeterDetector, ReleaseFollowsItsTimeConstant)
{
    struct Case
    {
        bool analog;
        double remaining;
    };
    for (const Case& c : {Case{true, std::exp(-1.00239343)}, Case{false, 0.01}}) {
        MeterDetector detector;
        // A release of 500 ms and ten updates at 20 per second cover the same time span.
        detector.setup(20.f, 0.f, 500.f, c.analog, MeterDetector::kPeak, false);
        detector.process(1.f);
        ASSERT_FLOAT_EQ(detector.envelope, 1.f) << "an attack of 0 ms jumps";
        for (int update = 0; update < 10; ++update) // 500 ms at 20 updates per second
            detector.process(0.f);
        EXPECT_NEAR(detector.envelope, c.remaining, 1e-5) << c.analog;
    }
    MeterDetector attack;
    // With a rise time of 100 ms, the second update leaves the same remaining fraction as the
    // analog release case after 500 ms.
    attack.setup(20.f, 100.f, 0.f, true, MeterDetector::kPeak, false);
    attack.process(1.f);
    attack.process(1.f);
    EXPECT_NEAR(attack.envelope, 1. - std::exp(-1.00239343), 1e-5) << "rising: 100 ms are two updates";
    attack.process(0.f);
    EXPECT_EQ(attack.envelope, 0.f) << "a release of 0 ms jumps";
}

class MeterExTest : public customviewtest::ControlFixture
{
protected:
    // A 100 × 100 meter at (0, 0) whose detector passes the value straight through.
    CVuMeterEx* addMeter(int32_t leds, bool inverted, bool analog, int32_t style = CVuMeter::kVertical)
    {
        // Analog meters draw from the 80-frame strip and the others from the lit LED image; both
        // use the unlit image as the off bitmap.
        auto* meter = add(new CVuMeterEx(CRect(0, 0, 100, 100), bitmap(analog ? "strip80.png" : "ledon.png"),
                                         bitmap("ledoff.png"), leds, inverted, analog, style));
        // Zero times make the detector pass each value straight through, so the drawn level equals
        // the value set.
        meter->detector.setup(20.f, 0.f, 0.f, true, MeterDetector::kPeak, false);
        // The analog meter is resized to 8 × 65, matching the frame height of 65 the factory test
        // sees as the default.
        if (analog)
            meter->setViewSize(CRect(0, 0, 8, 65));
        return meter;
    }
    // Lit pixels along the bar's axis (rows or columns counted from the view's edge).
    int litLength(bool horizontal)
    {
        int lit = 0;
        for (int i = 0; i < 100; ++i)
            lit += pixel(horizontal ? i : 50, horizontal ? 50 : i) == customviewtest::kLitColour;
        return lit;
    }
    bool litAt(int x, int y) { return pixel(x, y) == customviewtest::kLitColour; }
};

// At 0.44 with 10 LEDs only whole LEDs are lit, so 4 LEDs give 40 pixels. An upright, non-inverted
// bar lights rows 60–99, so row 60 is lit and row 59 is not.
TEST_F(MeterExTest, LedBarSnapsToWholeLedsFromEitherEnd)
{
    struct Case
    {
        int32_t style;
        bool inverted;
        CPoint firstLit; // at level 0.44: 4 LEDs of 10 are lit
        CPoint firstUnlit;
    };
    const Case cases[] = {
        {CVuMeter::kVertical, false, {50, 60}, {50, 59}}, // grows upward
        {CVuMeter::kVertical, true, {50, 39}, {50, 40}},  // grows downward
        {CVuMeter::kHorizontal, false, {39, 50}, {40, 50}},
        {CVuMeter::kHorizontal, true, {60, 50}, {59, 50}},
    };
    for (const Case& c : cases) {
        CVuMeterEx* meter = addMeter(10, c.inverted, false, c.style);
        meter->setValue(0.44f);
        redraw(meter);
        EXPECT_EQ(litLength(c.style == CVuMeter::kHorizontal), 40) << c.style << " " << c.inverted;
        EXPECT_TRUE(litAt(int(c.firstLit.x), int(c.firstLit.y))) << c.style << " " << c.inverted;
        EXPECT_FALSE(litAt(int(c.firstUnlit.x), int(c.firstUnlit.y))) << c.style << " " << c.inverted;
        // Removing each meter keeps the next case's pixels its own.
        frame->removeView(meter);
    }
}

TEST_F(MeterExTest, TwoLedsMakeALampWithoutBallistics)
{
    // With two LEDs the meter is a lamp: all 100 pixels are lit at 0.5 and above, and none below.
    CVuMeterEx* meter = addMeter(2, false, false);
    meter->detector.setup(20.f, 1000.f, 1000.f, true, MeterDetector::kPeak, false);
    for (float value : {0.49f, 0.5f, 0.2f, 1.f}) {
        meter->setValue(value);
        redraw(meter);
        EXPECT_EQ(litLength(false), value < 0.5f ? 0 : 100) << value;
    }
    // The attack and release of 1000 ms set above would smooth the values; the envelope staying at
    // zero shows the lamp path bypasses the detector.
    EXPECT_EQ(meter->detector.envelope, 0.f);
}

// Each draw lets the shown value fall by at most the decrease step, and the held value is
// what the next draw starts from.
TEST_F(MeterExTest, FallingLevelDecaysByTheDecreaseStepPerDraw)
{
    CVuMeterEx* meter = addMeter(10, false, false);
    meter->setValue(1.f);
    redraw(meter);
    EXPECT_EQ(litLength(false), 100);
    // With a decrease step of 0.1, each draw drops the bar by one LED from 100 pixels.
    meter->setValue(0.f);
    for (int expected : {90, 80, 70}) {
        redraw(meter);
        EXPECT_EQ(litLength(false), expected);
    }
    EXPECT_TRUE(meter->isDirty()) << "still decaying";
}

TEST_F(MeterExTest, EveryDrawIsOneDetectorUpdate)
{
    CVuMeterEx* meter = addMeter(10, false, false);
    // A decrease step of 1 lets the display fall freely, so only the detector shapes the level;
    // ten draws are 500 ms at 20 per second.
    meter->setDecreaseStepValue(1.f);
    meter->detector.setup(20.f, 0.f, 500.f, true, MeterDetector::kPeak, false);
    meter->setValue(1.f);
    redraw(meter);
    meter->setValue(0.f);
    for (int draw = 0; draw < 10; ++draw)
        redraw(meter);
    EXPECT_NEAR(meter->detector.envelope, std::exp(-1.00239343), 1e-5);
}

// Without inversion, level 0.5 across 80 frames gives frame 39, that is 0.5 × 79 truncated, and
// level 1 gives the last frame, 79. An inverted meter shows frame 0 at full level.
TEST_F(MeterExTest, FilmstripShowsTheFrameOfTheLevel)
{
    struct Case
    {
        bool inverted;
        float level;
        int frame;
    };
    const Case cases[] = {
        {false, 0.f, 0}, {false, 0.5f, 39}, {false, 1.f, 79}, {true, 0.f, 51}, {true, 1.f, 0}, {true, 0.5f, 25},
    };
    for (const Case& c : cases) {
        CVuMeterEx* meter = addMeter(80, c.inverted, true);
        // A decrease step of 1 lets the drawn frame reach the level in a single draw.
        meter->setDecreaseStepValue(1.f);
        meter->setValue(c.level);
        redraw(meter);
        // frameAt reads which film-strip frame covers that pixel inside the 8 × 65 view.
        EXPECT_EQ(frameAt(4, 30), c.frame) << c.inverted << " " << c.level;
        frame->removeView(meter);
    }
}

TEST_F(MeterExTest, DegenerateSettingsDrawWithoutFailing)
{
    // No LEDs, a frame height under one pixel, no frames: each draws something defined.
    CVuMeterEx* leds = addMeter(0, false, false);
    leds->setValue(0.7f);
    redraw(leds);
    // With zero LEDs the whole bar is drawn lit at any level.
    EXPECT_EQ(litLength(false), 100) << "no LED is unlit";
    frame->removeView(leds);

    CVuMeterEx* strip = addMeter(80, true, true);
    // A frame height under one pixel and a count of zero frames must both draw.
    for (double height : {0.5, 65.}) {
        strip->frameHeight = height;
        strip->filmstripFrames = 0;
        strip->setValue(0.3f);
        redraw(strip);
    }
    // A meter with no bitmaps draws nothing, and its detector is never updated.
    auto* empty = add(new CVuMeterEx(CRect(0, 0, 10, 10), nullptr, nullptr, 10, false, false));
    redraw(empty);
    EXPECT_EQ(empty->detector.envelope, 0.f) << "nothing drawn, nothing detected";
}

} // namespace
