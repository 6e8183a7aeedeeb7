/*
 * Drives kick buttons and text buttons with simulated mouse events on the fixture's frame, then
 * checks the values the listener hears, the frame or colour drawn, and the value left behind. Each
 * test adds fresh controls at fixed rectangles and presses, drags and releases through the
 * fixture's platform. It reads results from the recording listener's values and begin/end entries
 * and from drawn pixels. heard gathers the reported values in order and fails any value reported
 * outside an edit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PluginKernel/ckickbuttonex.h"
#include "PluginKernel/textbuttonex.h"
#include "fixtures/controlfixture.h"
#include "gui/lib/cgradient.h"

using namespace VSTGUI;

namespace {

using ButtonsTest = customviewtest::ControlFixture;

std::vector<float> heard(const guitest::RecordingController& listener)
{
    // The values come back in the order reported, so a press-and-release case must yield 1 before
    // 0.
    std::vector<float> values;
    for (const auto& event : listener.values) {
        EXPECT_TRUE(event.editing) << "reported outside the edit bracket";
        values.push_back(event.value);
    }
    return values;
}

// Both kick buttons in each notify mode, released over the button or outside it: the press
// reports 1, the release reports the minimum wherever it happens.
TEST_F(ButtonsTest, KickButtonsReportOnPressReleaseOrBoth)
{
    struct Case
    {
        int32_t mode;
        CPoint release;
        std::vector<float> expected;
    };
    const CPoint inside(58, 58);
    const CPoint outside(200, 200);
    const Case cases[] = {
        {kNotifyOnPressAndRelease, inside, {1.f, 0.f}}, {kNotifyOnPressAndRelease, outside, {1.f, 0.f}},
        {kNotifyOnRelease, inside, {0.f}},              {kNotifyOnRelease, outside, {0.f}},
        {kNotifyOnPress, inside, {1.f}},                {kNotifyOnPress, outside, {1.f}},
    };
    for (const Case& c : cases) {
        auto* kick = add(new CKickButtonEx(CRect(50, 50, 66, 66), &listener, 5, bitmap("kick.png")));
        kick->notifyMode = c.mode;
        auto* text = add(new TextButtonEx(CRect(50, 100, 110, 120), &listener, 6, "Go"));
        text->notifyMode = c.mode;
        for (CControl* button : {static_cast<CControl*>(kick), static_cast<CControl*>(text)}) {
            listener.clear();
            // The offset moves both points by the button's distance from (50, 50). The press lands
            // at (58, 108) on the text button, and the outside release at (200, 250), still clear
            // of both buttons.
            const CPoint offset = button->getViewSize().getTopLeft() - CPoint(50, 50);
            platform->mouseDown(inside + offset);
            platform->mouseMoved(c.release + offset, kLButton);
            platform->mouseUp(c.release + offset);
            EXPECT_EQ(heard(listener), c.expected) << button->getTag() << " mode " << c.mode;
            EXPECT_EQ(listener.entries("begin").size(), 1u);
            EXPECT_EQ(listener.entries("end").size(), 1u);
            // Whatever the mode and wherever the release happens, both kinds of button end at 0.
            EXPECT_EQ(button->getValue(), 0.f);
        }
        // Removing both views lets the next case's new buttons at the same rectangles be the ones
        // hit.
        frame->removeView(kick);
        frame->removeView(text);
    }
}

TEST_F(ButtonsTest, KickButtonShowsPressedOnlyWithThePointerOverIt)
{
    auto* kick = add(new CKickButtonEx(CRect(50, 50, 66, 66), &listener, 5, bitmap("kick.png")));
    // Extra shift and right-button flags do not stop the left-button press. Frame 1 of the kick
    // strip is drawn while the pointer stays over the button.
    platform->mouseDown(CPoint(58, 58), kLButton | kShift | kRButton);
    EXPECT_EQ(frameAt(58, 58), 1);
    platform->mouseMoved(CPoint(100, 100), kLButton);
    EXPECT_EQ(frameAt(58, 58), 0);
    platform->mouseUp(CPoint(100, 100));
    // A press with only the right button is not handled and starts no edit.
    EXPECT_EQ(platform->mouseDown(CPoint(58, 58), kRButton), kMouseEventNotHandled);
    EXPECT_FALSE(kick->isEditing());
}

TEST_F(ButtonsTest, OnOffTextButtonTogglesOnAReleaseInsideOnly)
{
    auto* button = add(new TextButtonEx(CRect(50, 50, 110, 70), &listener, 6, "Link", CTextButton::kOnOffStyle));
    platform->click(CPoint(60, 60));
    EXPECT_EQ(button->getValue(), 1.f);
    EXPECT_EQ(heard(listener), std::vector<float>{1.f});

    listener.clear();
    // A press released outside the button leaves the value at 1 and reports nothing.
    platform->mouseDown(CPoint(60, 60));
    platform->mouseMoved(CPoint(200, 200), kLButton);
    platform->mouseUp(CPoint(200, 200));
    EXPECT_EQ(button->getValue(), 1.f) << "released outside";
    EXPECT_TRUE(listener.values.empty());

    // A second click inside toggles back and reports 0.
    platform->click(CPoint(60, 60));
    EXPECT_EQ(button->getValue(), 0.f);
    EXPECT_EQ(heard(listener), std::vector<float>{0.f});
}

TEST_F(ButtonsTest, TextButtonIsHighlightedAboveOneHalf)
{
    const CColor plain(10, 20, 30);
    const CColor lit(200, 100, 50);
    auto* button = add(new TextButtonEx(CRect(50, 50, 150, 90), &listener, 6, ""));
    // Each gradient has one colour at both stops, so the sampled pixel at the button's centre
    // shows exactly that colour.
    button->setGradient(owned(CGradient::create(0, 1, plain, plain)));
    button->setGradientHighlighted(owned(CGradient::create(0, 1, lit, lit)));
    for (float value : {0.f, 0.5f, 0.51f, 1.f}) {
        button->setValue(value);
        redraw(button);
        // A value of exactly 0.5 still draws the plain gradient; only values above it draw the
        // highlighted one.
        EXPECT_EQ(pixel(100, 70), value > 0.5f ? lit : plain) << value;
    }
}

} // namespace
