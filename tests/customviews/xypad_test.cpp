/*
 * Exercises the XY pad through fixture mouse events and its static helpers: packing two
 * coordinates into one float, the diamond hit test used in joystick mode, and how presses, drags
 * and outside setValue calls change the stored value. Tests map normalised pad coordinates to
 * pixels with at() and unpack values through CXYPad::calculateXY to check both axes.
 */
#include <gtest/gtest.h>

#include "PluginKernel/cxypadex.h"
#include "fixtures/controlfixture.h"

using namespace VSTGUI;

namespace {

class XYPadExTest : public customviewtest::ControlFixture
{
protected:
    // A 110 × 110 pad at (10, 10) with a 10-pixel handle: pad coordinates (x, y) sit at
    // (15 + 100 x, 15 + 100 y).
    CXYPadEx* addPad()
    {
        auto* pad = add(new CXYPadEx(CRect(10, 10, 120, 120)));
        pad->setRoundRectRadius(10);
        pad->setListener(&listener);
        // The tag appears in every listener log entry. Clearing afterwards drops any reports from
        // the setup calls.
        pad->setTag(131073);
        listener.clear();
        return pad;
    }
    // 15 is the pad origin plus half the handle, so at(0.2, 0.7) is pixel (35, 85).
    static CPoint at(double x, double y) { return {15 + 100 * x, 15 + 100 * y}; }
};

TEST_F(XYPadExTest, PacksXInThousandthsAndTheFlippedYBelowThem)
{
    // x is kept whole and (1 - y) in thousandths is added at a scale of 1e-7: y = 0.75 adds 250 *
    // 1e-7, y = 1 adds nothing and y = 0 adds 1000 * 1e-7.
    EXPECT_FLOAT_EQ(CXYPadEx::packXYValue(0.25f, 0.75f), 0.25f + 250 * 0.0000001f);
    EXPECT_FLOAT_EQ(CXYPadEx::packXYValue(0.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(CXYPadEx::packXYValue(1.f, 0.f), 1.f + 1000 * 0.0000001f);
}

TEST_F(XYPadExTest, DiamondContainsTheCentreButNotTheCorners)
{
    CXYPadEx pad(CRect(0, 0, 10, 10));
    struct Case
    {
        float x, y;
        bool inside;
    };
    // Near the top-left corner the boundary runs along x + y = 0.5. So (0.26, 0.26) sums to 0.52
    // and lies inside, (0.24, 0.24) sums to 0.48 and lies outside, and (1.5, 0.5) is off the pad
    // entirely.
    for (const Case& c : {Case{0.5f, 0.5f, true}, Case{0.5f, 0.02f, true}, Case{0.26f, 0.26f, true},
                          Case{0.f, 0.f, false}, Case{0.9f, 0.9f, false}, Case{0.24f, 0.24f, false},
                          Case{1.5f, 0.5f, false}})
        EXPECT_EQ(CXYPadEx::pointInPolygon(4, pad.joystickPolygonX, pad.joystickPolygonY, c.x, c.y), c.inside)
            << c.x << ", " << c.y;
}

TEST_F(XYPadExTest, PressOpensTheEditWithoutMovingAndDragsPackXAndY)
{
    CXYPadEx* pad = addPad();
    platform->mouseDown(at(0.5, 0.5));
    EXPECT_EQ(pad->getValue(), 0.f) << "the press itself does not move the handle";
    EXPECT_TRUE(pad->isEditing());
    platform->mouseMoved(at(0.2, 0.7), kLButton);
    float x = 0, y = 0;
    CXYPad::calculateXY(pad->getValue(), x, y);
    EXPECT_FLOAT_EQ(x, 0.2f);
    EXPECT_FLOAT_EQ(y, 0.7f);
    platform->mouseUp(at(0.2, 0.7));
    EXPECT_FALSE(pad->isEditing());
    // A press and a single drag must produce exactly one value report between the begin and end of
    // the edit.
    const std::vector<std::string> expected{"begin 131073", "value 131073", "end 131073"};
    EXPECT_EQ(listener.log, expected);
}

TEST_F(XYPadExTest, JoystickStopsAtTheDiamondsEdge)
{
    CXYPadEx* pad = addPad();
    pad->joystickMode = true;
    platform->mouseDown(at(0.5, 0.5));
    EXPECT_FLOAT_EQ(pad->getValue(), CXYPadEx::packXYValue(0.5f, 0.5f)) << "the press moves a joystick";
    platform->mouseMoved(at(0.5, 0.2), kLButton);
    EXPECT_FLOAT_EQ(pad->getValue(), CXYPadEx::packXYValue(0.5f, 0.2f));
    // This move falls in a corner outside the diamond, so the value stays at the last point inside
    // it.
    platform->mouseMoved(at(0.05, 0.05), kLButton);
    EXPECT_FLOAT_EQ(pad->getValue(), CXYPadEx::packXYValue(0.5f, 0.2f)) << "a corner lies outside";
    platform->mouseMoved(at(0.7, 0.5), kLButton);
    EXPECT_FLOAT_EQ(pad->getValue(), CXYPadEx::packXYValue(0.7f, 0.5f));
    platform->mouseUp(at(0.7, 0.5));
    ASSERT_FALSE(listener.values.empty());
    EXPECT_FALSE(listener.values.front().editing) << "the press reports before the edit opens";

    // Set from outside (not editing), the stored y part is read as it stands.
    pad->setValue(CXYPadEx::packXYValue(0.5f, 0.25f));
    float x = 0, s = 0;
    CXYPad::calculateXY(pad->getValue(), x, s);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(s, 0.25f);
    const float before = pad->getValue();
    // A value set from outside is also checked against the diamond, so a corner point leaves the
    // stored value unchanged.
    pad->setValue(CXYPadEx::packXYValue(0.f, 0.f));
    EXPECT_EQ(pad->getValue(), before) << "a corner is refused";
}

} // namespace
