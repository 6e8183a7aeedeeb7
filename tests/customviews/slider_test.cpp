/*
 * Drives slider and knob controls through simulated mouse presses, drags and releases from the
 * control fixture, then checks their values, listener reports and edit state. Each case builds a
 * fresh control in the shared frame and removes it afterwards, so the next case can press the same
 * point without hitting an earlier control. The cases are table-driven structs, and each failed
 * expectation streams the case's name or flag.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PluginKernel/canimknobex.h"
#include "PluginKernel/csliderex.h"
#include "fixtures/controlfixture.h"

using namespace VSTGUI;

namespace {

class SliderExTest : public customviewtest::ControlFixture
{
protected:
    // A 110 × 10 track at (50, 50) whose 10-pixel handle travels 100 pixels.
    CHorizontalSliderEx* addHorizontal()
    {
        // Tag 3 with positions 0 to 100. At value 0 the handle starts at x 50, so a press at (55,
        // 55) lands on it.
        return add(new CHorizontalSliderEx(CRect(50, 50, 160, 60), &listener, 3, 0, 100, bitmap("handle.png"),
                                           bitmap("track.png"), CPoint(), CSlider::kLeft));
    }
};

TEST_F(SliderExTest, AlternateModifiersMakeControlTheZoomModifier)
{
    struct Case
    {
        bool alternate;
        float expected;
    };
    // Without the alternate flag, Control drags at full speed: 50 of 100 pixels gives 0.5. With
    // it, Control applies the zoom factor 10, so 50 / 100 / 10 = 0.05.
    for (const Case& c : {Case{false, 0.5f}, Case{true, 0.05f}}) {
        CHorizontalSliderEx* slider = addHorizontal();
        slider->setZoomFactor(10.f);
        slider->useAlternateModifiers = c.alternate;
        slider->setValue(0.f);
        // Grab the handle, then hold Control for 50 pixels of drag.
        platform->mouseDown(CPoint(55, 55));
        platform->mouseMoved(CPoint(56, 55), kLButton | kControl);
        platform->mouseMoved(CPoint(106, 55), kLButton | kControl);
        platform->mouseUp(CPoint(106, 55));
        EXPECT_NEAR(slider->getValue(), c.expected, 1e-5) << c.alternate;
        // The release must close the edit that the drag opened.
        EXPECT_FALSE(slider->isEditing());
        frame->removeView(slider);
    }
}

TEST_F(SliderExTest, CopiesKeepTheirClassAndSettings)
{
    CHorizontalSliderEx* slider = addHorizontal();
    slider->useAlternateModifiers = true;
    // newCopy must return the derived class, not a plain slider, and must carry the alternate flag
    // and the handle geometry across.
    auto copy = owned(slider->newCopy());
    auto* typed = dynamic_cast<CHorizontalSliderEx*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->useAlternateModifiers);
    EXPECT_EQ(typed->handleRect(), slider->handleRect());

    // A vertical slider with no listener and no bitmaps still copies as its own class.
    auto vertical = owned(new CVerticalSliderEx(CRect(0, 0, 10, 110), nullptr, 1, 0, 100, nullptr, nullptr, CPoint(),
                                                CSlider::kBottom));
    EXPECT_NE(dynamic_cast<CVerticalSliderEx*>(owned(vertical->newCopy()).get()), nullptr);
}

// Control-click (or Alt-click with the alternate set) returns knobs and sliders to their
// default; at the default the press is still consumed, but nothing is reported.
TEST_F(SliderExTest, DefaultValueClickOnKnobsAndSliders)
{
    using Make = std::function<CControl*(bool alternate)>;
    const Make knob = [&](bool alternate) {
        auto* k = add(new CAnimKnobEx(CRect(50, 50, 90, 90), &listener, 3, 3, 40, bitmap("strip3.png"), CPoint(), false));
        k->useAlternateModifiers = alternate;
        return k;
    };
    const Make horizontal = [&](bool alternate) {
        CHorizontalSliderEx* s = addHorizontal();
        s->useAlternateModifiers = alternate;
        return s;
    };
    const Make vertical = [&](bool alternate) {
        auto* s = add(new CVerticalSliderEx(CRect(50, 50, 60, 160), &listener, 3, 0, 100, bitmap("handle.png"),
                                            bitmap("track.png"), CPoint(), CSlider::kBottom));
        s->useAlternateModifiers = alternate;
        return s;
    };
    struct Case
    {
        const char* name;
        const Make* make;
        bool alternate;
        int32_t modifiers;
        float start;
        float expected;
        std::size_t reports;
    };
    // The rows cover each control kind under both modifier schemes. In the alternate rows Alt
    // resets, while Control plus Shift leaves 0.9 untouched and reports nothing.
    const Case cases[] = {
        {"knob", &knob, false, kControl, 0.9f, 0.25f, 1},
        {"knob at default", &knob, false, kControl, 0.25f, 0.25f, 0},
        {"knob, alternate Alt", &knob, true, kAlt, 0.9f, 0.25f, 1},
        {"knob, alternate Control", &knob, true, kControl | kShift, 0.9f, 0.9f, 0},
        {"horizontal", &horizontal, false, kControl, 0.9f, 0.25f, 1},
        {"horizontal at default", &horizontal, false, kControl, 0.25f, 0.25f, 0},
        {"horizontal, alternate Alt", &horizontal, true, kAlt, 0.9f, 0.25f, 1},
        {"vertical", &vertical, false, kControl, 0.9f, 0.25f, 1},
        {"vertical, alternate Alt", &vertical, true, kAlt, 0.9f, 0.25f, 1},
    };
    for (const Case& c : cases) {
        CControl* control = (*c.make)(c.alternate);
        control->setDefaultValue(0.25f);
        control->setValue(c.start);
        // Clearing after setup leaves only the reports that the press itself causes.
        listener.clear();
        // The point (55, 55) lies inside the knob, the horizontal track and the vertical track
        // alike.
        const CMouseEventResult result = platform->mouseDown(CPoint(55, 55), kLButton | c.modifiers);
        platform->mouseUp(CPoint(55, 55));
        EXPECT_FLOAT_EQ(control->getValue(), c.expected) << c.name;
        EXPECT_EQ(listener.values.size(), c.reports) << c.name;
        // Only rows that end at the default check the press result. A reset, or a press already at
        // the default, must ask for no further moved or up events.
        if (c.expected == 0.25f) {
            EXPECT_EQ(result, kMouseDownEventHandledButDontNeedMovedOrUpEvents) << c.name;
        }
        EXPECT_FALSE(control->isEditing()) << c.name;
        frame->removeView(control);
    }
}

} // namespace
