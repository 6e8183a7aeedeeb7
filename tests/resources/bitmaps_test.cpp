// The bitmaps as the GUI layer decodes them from the description's embedded data.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "gui/lib/cbitmap.h"
#include "support/descriptionfixture.h"
#include "support/pixels.h"

using namespace VSTGUI;

namespace {
constexpr int kFrameSize = 64;
constexpr int kFrames = 63;

CColor pixel(CBitmap* bitmap, int x, int y)
{
    return guitest::pixelAt(bitmap->getSurface(), x, y);
}

bool framesEqual(CBitmap* bitmap, int width, int height, int frameA, int frameB)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixel(bitmap, x, frameA * height + y) != pixel(bitmap, x, frameB * height + y))
                return false;
    return true;
}

// Direction of the knob's pointer in frame k, in degrees clockwise from 3 o'clock (y down):
// the centroid of the near-white pixels between the brass insert and the skirt's edge.
double pointerDegrees(CBitmap* strip, int frame)
{
    const double centre = kFrameSize / 2.0;
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y < kFrameSize; ++y)
        for (int x = 0; x < kFrameSize; ++x) {
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            const double r = std::hypot(dx, dy);
            const CColor c = pixel(strip, x, frame * kFrameSize + y);
            if (r > 10 && r < 24 && c.alpha == 255 && std::min({c.red, c.green, c.blue}) > 200) {
                sumX += dx, sumY += dy;
                ++count;
            }
        }
    if (count == 0)
        return NAN;
    const double degrees = std::atan2(sumY, sumX) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// Mean red of the 6 × 6 pixels in the middle of the LED frame that starts at `top`: the
// lens, away from the chrome bezel.
double lensRed(CBitmap* bitmap, int top)
{
    double sum = 0;
    for (int y = top + 5; y < top + 11; ++y)
        for (int x = 5; x < 11; ++x)
            sum += pixel(bitmap, x, y).red;
    return sum / 36;
}
} // namespace

TEST(EditorBitmapsTest, EveryBitmapDecodesAtItsSize)
{
    struct Case
    {
        const char* name;
        CCoord width;
        CCoord height;
    };
    const Case cases[] = {
        {"Knobs", 64, 4032},       {"Red", 16, 32},          {"Red_Invert", 16, 32},
        {"Morlix_Container", 890, 504}, {"Morlix_About_V0030", 890, 504}, {"Button_Strip", 42, 3360},
        {"Button", 25, 70},        {"Toggle_Switch", 42, 84},
    };
    auto description = restest::loadDescription();
    for (const Case& c : cases) {
        CBitmap* bitmap = description->getBitmap(c.name);
        ASSERT_NE(bitmap, nullptr) << c.name;
        EXPECT_TRUE(bitmap->isLoaded()) << c.name;
        EXPECT_EQ(bitmap->getSize(), CPoint(c.width, c.height)) << c.name;
    }
}

TEST(EditorBitmapsTest, KnobFramesTurnThePointerOver270DegreesFrom135AndKeepInsideTheirCell)
{
    auto description = restest::loadDescription();
    CBitmap* strip = description->getBitmap("Knobs");
    ASSERT_TRUE(strip && strip->isLoaded());
    for (int frame = 0; frame < kFrames; ++frame) {
        SCOPED_TRACE(frame);
        // The outermost rows and columns stay transparent: a frame offset one pixel off
        // shows nothing of the neighbouring frame.
        for (int i = 0; i < kFrameSize; ++i) {
            for (int edge : {0, kFrameSize - 1}) {
                EXPECT_EQ(pixel(strip, i, frame * kFrameSize + edge).alpha, 0);
                EXPECT_EQ(pixel(strip, edge, frame * kFrameSize + i).alpha, 0);
            }
        }
        if (frame > 0) {
            EXPECT_FALSE(framesEqual(strip, kFrameSize, kFrameSize, frame - 1, frame));
        }
        const double expected = std::fmod(135.0 + 270.0 * frame / (kFrames - 1), 360.0);
        const double measured = pointerDegrees(strip, frame);
        double error = std::fabs(measured - expected);
        error = std::min(error, 360 - error);
        EXPECT_LT(error, 3.0) << "pointer at " << measured << "°, expected " << expected << "°";
    }
}

TEST(EditorBitmapsTest, SwitchLedIsDimAboveAndLitBelowAndTheInvertedOneSwapsThem)
{
    auto description = restest::loadDescription();
    CBitmap* red = description->getBitmap("Red");
    CBitmap* inverted = description->getBitmap("Red_Invert");
    ASSERT_TRUE(red->isLoaded() && inverted->isLoaded());
    EXPECT_LT(lensRed(red, 0), 128) << "dim above";
    EXPECT_GT(lensRed(red, 16), 200) << "lit below";
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(pixel(inverted, x, y), pixel(red, x, y + 16));
            EXPECT_EQ(pixel(inverted, x, y + 16), pixel(red, x, y));
        }
}
