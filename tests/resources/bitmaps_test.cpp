// The bitmaps as the GUI layer decodes them from the description's embedded data, and their
// finer drawings from the module's resources.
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

namespace {
// One channel (0 blue .. 3 alpha) of a pixel of an ARGB32 image, premultiplied as stored.
int channel(cairo_surface_t* image, int x, int y, int c)
{
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return row[x * 4 + c];
}

struct FinerDrawingComparison
{
    double averagedAway = 0;  // mean difference of each 2 × 2 block's average from the ordinary pixel
    double enlarged = 0;      // mean difference of the finer pixels from the ordinary drawing enlarged
};

// Both over every channel, in 0..255.
FinerDrawingComparison compareFinerDrawing(cairo_surface_t* ordinary, cairo_surface_t* finer)
{
    cairo_surface_flush(ordinary);
    cairo_surface_flush(finer);
    const int w = cairo_image_surface_get_width(ordinary);
    const int h = cairo_image_surface_get_height(ordinary);
    FinerDrawingComparison result;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int coarse = channel(ordinary, x, y, c);
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int fine = channel(finer, 2 * x + dx, 2 * y + dy, c);
                        sum += fine;
                        result.enlarged += std::abs(fine - coarse);
                    }
                result.averagedAway += std::abs(sum / 4.0 - coarse);
            }
    result.averagedAway /= 4.0 * w * h;
    result.enlarged /= 16.0 * w * h;
    return result;
}
} // namespace

TEST(EditorBitmapsTest, EveryBitmapHasItsOwnDrawingAtTwiceTheResolution)
{
    auto description = restest::loadDescription();
    for (const char* name : {"Knobs", "Red", "Red_Invert", "Morlix_Container", "Morlix_About_V0030", "Button_Strip",
                             "Button", "Toggle_Switch"}) {
        SCOPED_TRACE(name);
        CBitmap* bitmap = description->getBitmap(name);
        ASSERT_TRUE(bitmap && bitmap->hasHighResolution()) << "the module carries " << name << "@2x.png";
        double pixelsPerUnit = 0;
        cairo_surface_t* finer = bitmap->surfaceForScale(2.0, pixelsPerUnit);
        EXPECT_EQ(pixelsPerUnit, 2.0);
        EXPECT_EQ(cairo_image_surface_get_width(finer), 2 * bitmap->getWidth());
        EXPECT_EQ(cairo_image_surface_get_height(finer), 2 * bitmap->getHeight());
        EXPECT_EQ(bitmap->surfaceForScale(1.0, pixelsPerUnit), bitmap->getSurface()) << "at 100 % the ordinary one";
        const FinerDrawingComparison compared = compareFinerDrawing(bitmap->getSurface(), finer);
        // The same drawing: each 2 × 2 block averages to the ordinary pixel, give or take the
        // edges that fall inside a coarse pixel.
        EXPECT_LT(compared.averagedAway, 1.0);
        // Finer than the ordinary drawing enlarged: its edges, letters and lines are drawn at
        // its own resolution (an enlargement would differ from itself by nothing, a smoothed
        // one by about as much as the blocks average away).
        EXPECT_GT(compared.enlarged, 3 * compared.averagedAway);
    }
}

