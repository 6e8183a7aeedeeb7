#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PluginKernel/canimknobex.h"
#include "fixtures/controlfixture.h"

using namespace VSTGUI;

namespace {

class AnimKnobExTest : public customviewtest::ControlFixture
{
protected:
    // A 40 × 40 knob at (100, 100) over the three-frame strip.
    CAnimKnobEx* addKnob(bool switchMode = false, CCoord frameHeight = 40)
    {
        return add(new CAnimKnobEx(CRect(100, 100, 140, 140), &listener, 7, 3, frameHeight, bitmap("strip3.png"),
                                   CPoint(), switchMode));
    }
    // The point at `radians` (0 at three o'clock, clockwise) on a circle around the knob's centre.
    static CPoint onDial(double radians) { return {120 + 15 * std::cos(radians), 120 + 15 * std::sin(radians)}; }
};

TEST_F(AnimKnobExTest, LinearDragCoversTheRangeInTwoHundredPixelsOrZoomTimesMore)
{
    struct Case
    {
        int32_t knobMode;
        int32_t modifiers;
        float expected;
    };
    // Alt swaps linear and circular dragging; relative circular mode drags as circular.
    for (const Case& c : {Case{kLinearMode, 0, 0.7f}, Case{kLinearMode, kShift, 0.25f},
                          Case{kCircularMode, kAlt, 0.7f}, Case{kRelativCircularMode, kAlt | kShift, 0.25f}}) {
        editor.knobMode = c.knobMode;
        CAnimKnobEx* knob = addKnob();
        knob->setZoomFactor(10.f);
        knob->setValue(0.2f);
        platform->mouseDown(CPoint(120, 120), kLButton | c.modifiers);
        platform->mouseMoved(CPoint(220, 120), kLButton | c.modifiers);
        platform->mouseUp(CPoint(220, 120));
        EXPECT_NEAR(knob->getValue(), c.expected, 1e-6) << c.knobMode << " " << c.modifiers;
        frame->removeView(knob);
    }
    // Up counts like right; left and down lower the value.
    editor.knobMode = kLinearMode;
    CAnimKnobEx* knob = addKnob();
    knob->setValue(0.5f);
    platform->drag(CPoint(120, 120), CPoint(100, 60));
    EXPECT_NEAR(knob->getValue(), 0.5f + (-20 + 60) / 200.f, 1e-6);
}

TEST_F(AnimKnobExTest, ZoomPressedMidDragKeepsTheValueAndSlowsTheRest)
{
    editor.knobMode = kLinearMode;
    CAnimKnobEx* knob = addKnob();
    knob->setZoomFactor(10.f);
    knob->setValue(0.2f);
    platform->mouseDown(CPoint(120, 120));
    platform->mouseMoved(CPoint(170, 120), kLButton);
    EXPECT_NEAR(knob->getValue(), 0.45f, 1e-6);
    // The event that brings the modifier still moves at the old speed...
    platform->mouseMoved(CPoint(171, 120), kLButton | kShift);
    EXPECT_NEAR(knob->getValue(), 0.455f, 1e-6);
    // ...and the rest of the drag at a tenth of it.
    platform->mouseMoved(CPoint(271, 120), kLButton | kShift);
    EXPECT_NEAR(knob->getValue(), 0.505f, 1e-6);
    platform->mouseUp(CPoint(271, 120));
    EXPECT_FALSE(knob->isEditing());
    EXPECT_EQ(listener.entries("begin").size(), 1u);
    EXPECT_EQ(listener.entries("end").size(), 1u);
}

TEST_F(AnimKnobExTest, CircularDragAcrossTheGapHoldsTheMaximumUntilThePointerComesBack)
{
    editor.knobMode = kCircularMode;
    CAnimKnobEx* knob = addKnob();
    constexpr double pi = std::numbers::pi;
    // The scale runs clockwise from 135° (bottom left) to 45° (bottom right).
    platform->mouseDown(onDial(pi / 4 - 0.1));
    platform->mouseMoved(onDial(pi / 4 - 0.05), kLButton);
    EXPECT_GT(knob->getValue(), 0.95f);
    for (double angle : {pi / 2, 3 * pi / 4 + 0.1}) {
        platform->mouseMoved(onDial(angle), kLButton);
        EXPECT_EQ(knob->getValue(), 1.f) << "held at the top at " << angle;
    }
    platform->mouseMoved(onDial(0), kLButton);
    EXPECT_NEAR(knob->getValue(), (2 * pi - 3 * pi / 4) / (3 * pi / 2), 1e-3) << "back within half the range";
    platform->mouseUp(onDial(0));
}

TEST_F(AnimKnobExTest, SwitchModeSnapsTheValueDownToWholeStepsAndDrawsThatFrame)
{
    struct Case
    {
        float value;
        float shown;
        int frame;
    };
    CAnimKnobEx* knob = addKnob(true);
    knob->switchSteps = 2.f;
    for (const Case& c : {Case{0.49f, 0.f, 0}, Case{0.5f, 0.5f, 1}, Case{0.74f, 0.5f, 1}, Case{1.f, 1.f, 2}}) {
        knob->setValue(c.value);
        redraw(knob);
        EXPECT_EQ(knob->getValue(), c.shown) << c.value;
        EXPECT_EQ(frameAt(120, 120), c.frame) << c.value;
    }
    // Without switch mode the value stays and the frame follows it.
    CAnimKnobEx* plain = addKnob(false);
    plain->setValue(0.74f);
    redraw(plain);
    EXPECT_EQ(plain->getValue(), 0.74f);
    EXPECT_EQ(frameAt(120, 120), 1);
}

TEST_F(AnimKnobExTest, SwitchWithoutStepsOrFramesUnderAPixelStillDraws)
{
    // A one-entry list gives zero steps: dividing by them would store NaN in the value.
    CAnimKnobEx* knob = addKnob(true);
    knob->switchSteps = 0.f;
    knob->setValue(0.6f);
    redraw(knob);
    EXPECT_EQ(knob->getValue(), 0.6f);
    // A frame height under one pixel cannot snap (the remainder would divide by zero).
    CAnimKnobEx* thin = addKnob(false, 0.5);
    thin->setValue(1.f);
    redraw(thin);
    EXPECT_EQ(thin->getValue(), 1.f);
}

} // namespace
