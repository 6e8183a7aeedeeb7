/*
 * Tests CAnimKnob inside an editor built by EditorFixture at several scales. It covers linear and
 * circular dragging, modifier keys, control-click reset, wheel edits, removal during a drag, and
 * the film-strip frame shown for a value. Points are built relative to the knob with at and moved,
 * the platform feeds mouse and wheel events, and the fixture's RecordingController logs each
 * begin, value and end as a string. expectOneBracket checks that a whole gesture sits inside a
 * single begin/end pair.
 */
#include <gtest/gtest.h>

#include "gui/lib/controls/canimknob.h"
#include "support/editorfixture.h"
#include "support/pixels.h"

using namespace VSTGUI;

namespace {

using KnobTest = guitest::EditorFixture;

// The edit bracket around a gesture, with every report inside it.
void expectOneBracket(const guitest::RecordingController& c)
{
    // ASSERT_FALSE returns from this helper on an empty log, so the front and back checks never
    // read an empty vector.
    ASSERT_FALSE(c.log.empty());
    EXPECT_EQ(c.log.front(), "begin 4");
    EXPECT_EQ(c.log.back(), "end 4");
    EXPECT_EQ(c.entries("begin").size(), 1u);
    // Each value report carries its editing flag, and each must have been made between begin and
    // end.
    for (const auto& v : c.values)
        EXPECT_TRUE(v.editing) << "reported outside the edit bracket";
}

TEST_F(KnobTest, LinearDragCoversTheRangeInTwoHundredUnscaledPixelsAtEveryScale)
{
    struct Case
    {
        double scale;
        double right;
        double up;
        int32_t buttons;
        float expected;
    };
    // The full range takes 200 pixels, so from 0.25: 100 right gives 0.75, 50 up gives 0.5, 100
    // right with Shift (tenth speed) gives 0.3, and 100 left with Shift gives 0.2. A 400-pixel
    // drag clamps to 1 or 0.
    const Case cases[] = {
        {1.0, 100, 0, kLButton, 0.75f},           {0.65, 100, 0, kLButton, 0.75f},
        {1.5, 100, 0, kLButton, 0.75f},           {1.5, 0, 50, kLButton, 0.5f},
        {1.0, 100, 0, kLButton | kShift, 0.3f},   {1.25, -100, 0, kLButton | kShift, 0.2f},
        {1.0, 400, 0, kLButton, 1.0f},            {1.0, 0, -400, kLButton, 0.f},
    };
    for (const Case& c : cases) {
        open(c.scale);
        auto* knob = find<CAnimKnob>();
        knob->setValue(0.25f);
        const CPoint start = at(knob, 32, 32);
        // Window y grows downward, so an upward move is passed as a negative y offset.
        platform->drag(start, moved(start, c.right, -c.up), c.buttons, 4);
        EXPECT_NEAR(knob->getValue(), c.expected, 1e-5) << "scale " << c.scale << " right " << c.right << " up " << c.up;
        expectOneBracket(controller);
        // After the release the knob must no longer be editing.
        EXPECT_FALSE(knob->isEditing());
    }
}

TEST_F(KnobTest, PressingShiftMidDragKeepsTheValueAndSlowsTheRest)
{
    open(1.0);
    auto* knob = find<CAnimKnob>();
    knob->setValue(0.25f);
    const CPoint start = at(knob, 32, 32);
    platform->mouseDown(start);
    platform->mouseMoved(moved(start, 50, 0), kLButton);
    // 50 pixels at full speed add 50/200 = 0.25 to the starting 0.25.
    EXPECT_NEAR(knob->getValue(), 0.5f, 1e-6);
    // The change of modifiers is seen with the next move, which still counts at the old
    // speed: the value goes on from where it is, without a jump.
    platform->mouseMoved(moved(start, 60, 0), kLButton | kShift);
    EXPECT_NEAR(knob->getValue(), 0.55f, 1e-6);
    platform->mouseMoved(moved(start, 110, 0), kLButton | kShift);
    EXPECT_NEAR(knob->getValue(), 0.575f, 1e-6) << "50 more pixels at a tenth of the speed";
    // This first move without Shift still counts at the slow speed: 10 pixels add 0.005, giving
    // 0.58. The next 20 pixels at full speed add 0.1, giving 0.68.
    platform->mouseMoved(moved(start, 120, 0), kLButton);
    platform->mouseMoved(moved(start, 140, 0), kLButton);
    EXPECT_NEAR(knob->getValue(), 0.68f, 1e-6) << "released: full speed again";
    platform->mouseUp(moved(start, 140, 0));
}

TEST_F(KnobTest, CircularModesFollowTheAngle)
{
    open(1.0);
    auto* knob = find<CAnimKnob>();
    // All points sit around (32, 32): top straight above it, right straight to its right, and the
    // two bottom points on either side of the gap below it.
    const CPoint top = at(knob, 32, 2);
    const CPoint right = at(knob, 62, 32);
    const CPoint bottomLeft = at(knob, 20, 62);
    const CPoint bottomRight = at(knob, 44, 62);

    editor.knobMode = kCircularMode;
    knob->setValue(0.1f);
    platform->mouseDown(top);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.1f) << "the press itself changes nothing";
    platform->mouseMoved(right, kLButton);
    EXPECT_NEAR(knob->getValue(), 225.f / 270.f, 1e-4) << "three o'clock is 225 of 270 degrees from the start";
    platform->mouseMoved(bottomRight, kLButton);
    EXPECT_GT(knob->getValue(), 0.95f);
    platform->mouseMoved(bottomLeft, kLButton);
    EXPECT_FLOAT_EQ(knob->getValue(), 1.f) << "across the gap from the top end the value holds at the maximum";
    platform->mouseUp(bottomLeft);

    editor.knobMode = kRelativCircularMode;
    knob->setValue(0.2f);
    platform->mouseDown(top);
    // Twelve o'clock is 135 of 270 degrees, which is 0.5, so turning from top to right adds
    // 225/270 − 0.5 ≈ 0.333 to 0.2.
    platform->mouseMoved(right, kLButton);
    EXPECT_NEAR(knob->getValue(), 0.2f + (225.f / 270.f - 0.5f), 1e-4) << "the turn is added to the old value";
    platform->mouseUp(right);

    editor.knobMode = kLinearMode;
    knob->setValue(0.1f);
    platform->drag(top, right, kLButton | kAlt);
    EXPECT_NEAR(knob->getValue(), 225.f / 270.f, 1e-4) << "Alt swaps linear for circular";
}

TEST_F(KnobTest, ControlClickRestoresTheDefaultExactly)
{
    open(1.5);
    auto* knob = find<CAnimKnob>();
    // 0.2600000f and 0.26f are the same float, so the exact comparison below checks that the reset
    // adds no rounding.
    knob->setDefaultValue(0.2600000f);
    knob->setValue(0.9f);
    platform->click(at(knob, 32, 32), kLButton | kControl);
    EXPECT_EQ(knob->getValue(), 0.26f);
    // A reset from another value is one bracket holding a single value report.
    EXPECT_EQ(controller.log, (std::vector<std::string>{"begin 4", "value 4", "end 4"}));

    controller.clear();
    platform->click(at(knob, 32, 32), kLButton | kControl);
    EXPECT_EQ(controller.log, (std::vector<std::string>{"begin 4", "end 4"})) << "already at the default: nothing reported";

    controller.clear();
    platform->click(at(knob, 32, 32), kLButton | kControl | kShift);
    EXPECT_TRUE(controller.values.empty()) << "other modifiers held: no reset";
}

TEST_F(KnobTest, WheelEditStaysOpenUntilTheWheelRests)
{
    open(1.0);
    auto* knob = find<CAnimKnob>();
    knob->setValue(0.5f);
    const CPoint centre = at(knob, 32, 32);
    // Each unmodified wheel step adds 0.1, so two steps take 0.5 to 0.7; a Shift step down
    // subtracts 0.01, giving 0.69.
    platform->wheel(centre, 1.f);
    platform->wheel(centre, 1.f);
    EXPECT_NEAR(knob->getValue(), 0.7f, 1e-6);
    platform->wheel(centre, -1.f, kShift);
    EXPECT_NEAR(knob->getValue(), 0.69f, 1e-6) << "Shift makes steps ten times finer";
    EXPECT_TRUE(knob->isEditing());
    EXPECT_EQ(controller.entries("begin").size(), 1u);
    // All three steps share one begin and report three values while the edit stays open.
    EXPECT_EQ(controller.values.size(), 3u);

    // The edit ends only after kWheelEditMilliseconds without wheel input, counted on the headless
    // clock.
    Headless::clock().advance(CControl::kWheelEditMilliseconds - 1);
    EXPECT_TRUE(knob->isEditing());
    Headless::clock().advance(1);
    EXPECT_FALSE(knob->isEditing());
    EXPECT_EQ(controller.log.back(), "end 4");
}

TEST_F(KnobTest, TakenOutOfTheTreeMidDragTheKnobEndsItsEdit)
{
    // The release can no longer reach a knob that leaves the tree (the editor closes or
    // rebuilds under the held button): the listener hears the end then, and nothing ends
    // twice afterwards, also when a wheel edit was open before the press.
    for (const bool wheelFirst : {false, true}) {
        SCOPED_TRACE(wheelFirst ? "wheel edit open at the press" : "drag only");
        open(1.0);
        auto* knob = find<CAnimKnob>();
        const CPoint start = at(knob, 32, 32);
        if (wheelFirst)
            platform->wheel(start, 1.f);
        platform->mouseDown(start);
        platform->mouseMoved(moved(start, 20, 0), kLButton);
        ASSERT_TRUE(knob->isEditing());
        // Ends are later compared with this count of begins, so each begin must be matched by
        // exactly one end.
        const std::size_t begun = controller.entries("begin").size();
        // The shared pointer keeps the knob alive after removeAll, so it can still be asked
        // whether it is editing.
        SharedPointer<CAnimKnob> kept(knob);
        frame->removeAll();
        EXPECT_FALSE(kept->isEditing());
        EXPECT_EQ(controller.log.back(), "end 4");
        EXPECT_EQ(controller.entries("end").size(), begun);
        // A late release and a lapsed wheel timer must both find nothing left to end.
        platform->mouseUp(moved(start, 20, 0));
        Headless::clock().advance(CControl::kWheelEditMilliseconds);
        EXPECT_EQ(controller.entries("end").size(), begun) << "nothing ends twice";
    }
}

TEST_F(KnobTest, FilmStripShowsTheFrameOfTheValueWithoutBleedingAtEveryScale)
{
    struct Case
    {
        float value;
        int frame;
    };
    for (double scale : {0.65, 0.75, 0.85, 1.0, 1.25, 1.5}) {
        open(scale);
        auto* knob = find<CAnimKnob>();
        // With 63 frames, numbered 0 to 62, a value picks frame floor(value × 62), so 0.5 gives
        // 31. Each frame is 64 pixels tall, so the offset is the frame number × 64.
        for (const Case& c : {Case{0.f, 0}, Case{0.5f, 31}, Case{1.f, 62}}) {
            knob->setValue(c.value);
            EXPECT_EQ(knob->frameOffset().y, c.frame * 64.) << c.value;
            // Invalidating first makes the snapshot show the newly chosen frame.
            knob->invalid();
            cairo_surface_t* image = platform->snapshot();
            const CColor expected = guitest::stripFrameColour(c.frame);
            const CRect r = windowRect(knob);
            // Pixels fully inside the knob show the frame's colour; edge pixels blend it
            // with the background, never with a neighbouring frame's colour channel.
            for (int y = static_cast<int>(std::floor(r.top)); y < static_cast<int>(std::ceil(r.bottom)); ++y) {
                for (int x = static_cast<int>(std::floor(r.left)); x < static_cast<int>(std::ceil(r.right)); ++x) {
                    const CColor pixel = guitest::pixelAt(image, x, y);
                    // A pixel counts as inside only when its whole square lies within the knob's
                    // window rectangle; the rest are partly covered edge pixels.
                    const bool inside = x >= r.left && x + 1 <= r.right && y >= r.top && y + 1 <= r.bottom;
                    if (inside)
                        ASSERT_EQ(pixel, expected) << "scale " << scale << " frame " << c.frame << " at " << x << "," << y;
                    else if (c.frame % 2 == 0)
                        ASSERT_LT(pixel.blue, 0x45) << "blue of an odd frame at the edge, scale " << scale;
                    else
                        ASSERT_LT(pixel.red, 0x25) << "red of an even frame at the edge, scale " << scale;
                }
            }
        }
    }
}

TEST_F(KnobTest, FrameOffsetCountsFromTheOtherEndWhenInverseAndSurvivesDegenerateStrips)
{
    open(1.0);
    auto* knob = find<CAnimKnob>();
    // In inverse mode frames count from the last one, so value 0 shows frame 62.
    knob->setInverseBitmap(true);
    knob->setValue(0.f);
    EXPECT_EQ(knob->frameOffset().y, 62 * 64.);
    knob->setValue(0.3f);
    EXPECT_EQ(knob->frameOffset().y, 43 * 64.) << "floor(0.7 × 62) = 43";
    knob->setInverseBitmap(false);

    struct Case
    {
        double frameHeight;
        int32_t frames;
        float value;
        double offset;
    };
    const Case cases[] = {
        {0.5, 63, 1.f, 31.0}, // under a pixel: no snapping, and no division by zero
        {0.0, 63, 1.f, 0.0},  // no frame height: first frame
        {64, 0, 1.f, 0.0},    // no frames
        {64, 1, 1.f, 0.0},    // a single frame
    };
    for (const Case& c : cases) {
        // Each case sets the height and count before the value, so the offset is computed for the
        // new strip.
        knob->setHeightOfOneImage(c.frameHeight);
        knob->setNumSubPixmaps(c.frames);
        knob->setValue(c.value);
        EXPECT_EQ(knob->frameOffset().y, c.offset) << c.frameHeight << " " << c.frames;
    }
    knob->setValue(std::nanf(""));
    EXPECT_EQ(knob->getValue(), 1.f) << "a value that is not a number is ignored";
}

} // namespace
