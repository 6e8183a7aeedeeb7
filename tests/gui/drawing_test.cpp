#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cdrawcontext.h"
#include "gui/lib/cgradient.h"
#include "gui/lib/cgraphicspath.h"
#include "gui/lib/sharedpointer.h"
#include "support/pixels.h"

using namespace VSTGUI;

namespace {

// A draw context on a fresh image of `width` × `height` pixels with `scale` applied.
struct Canvas
{
    Canvas(int width, int height, double scale)
    {
        image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(image);
        context = owned(new CDrawContext(cr, CRect(0, 0, width, height)));
        cairo_destroy(cr);
        scaling = std::make_unique<CDrawContext::Transform>(*context, CGraphicsTransform().scale(scale, scale));
    }
    ~Canvas()
    {
        scaling.reset();
        context = nullptr;
        cairo_surface_destroy(image);
    }
    // Columns [first, last] that hold any pixel with alpha above zero in row band [top, bottom).
    std::pair<int, int> inkColumns(int top, int bottom)
    {
        cairo_surface_flush(image);
        int first = -1, last = -1;
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
            for (int y = top; y < bottom; ++y)
                if (guitest::pixelAt(image, x, y).alpha > 0) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    cairo_surface_t* image;
    SharedPointer<CDrawContext> context;
    std::unique_ptr<CDrawContext::Transform> scaling;
};

TEST(Drawing, TextKeepsItsWidthAtEveryScale)
{
    const UTF8String text("Stage 1 Gain L");
    double unscaledInk = 0;
    for (double scale : {1.0, 0.65, 0.75, 0.85, 1.25, 1.5}) {
        Canvas canvas(400, 60, scale);
        canvas.context->setFont(kNormalFontSmall);
        canvas.context->setFontColor(kBlackCColor);
        canvas.context->drawString(text, CPoint(4, 20));
        const auto [first, last] = canvas.inkColumns(0, 60);
        ASSERT_GE(first, 0) << "text was drawn at scale " << scale;
        const double ink = (last - first + 1) / scale;
        if (scale == 1.0)
            unscaledInk = ink;
        // Hinting off: the layout is the same, only the outlines are scaled.
        EXPECT_NEAR(ink, unscaledInk, 2.0 / scale) << scale;
        Canvas unscaled(1, 1, 1.0);
        unscaled.context->setFont(kNormalFontSmall);
        EXPECT_DOUBLE_EQ(canvas.context->getStringWidth(text), unscaled.context->getStringWidth(text));
    }
    EXPECT_GT(unscaledInk, 50);
}

TEST(Drawing, FilmStripFrameNeverShowsItsNeighboursAtAnyScale)
{
    auto png = guitest::filmStripPNG(3, 64, 64, guitest::stripFrameColour);
    auto strip = owned(CBitmap::createFromPNGData(png.data(), png.size()));
    ASSERT_TRUE(strip->isLoaded());
    ASSERT_EQ(strip->getHeight(), 192);
    const CColor middle = guitest::stripFrameColour(1); // blue, never red

    for (double scale : {0.65, 0.75, 0.85, 1.0, 1.25, 1.5}) {
        Canvas canvas(200, 200, scale);
        canvas.context->setFillColor(kBlackCColor);
        canvas.context->drawRect(CRect(0, 0, 200 / scale, 200 / scale), kDrawFilled);
        strip->draw(canvas.context, CRect(10, 10, 74, 74), CPoint(0, 64));
        cairo_surface_flush(canvas.image);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(guitest::pixelAt(canvas.image, x, y).red, 0)
                    << "red of frames 0 or 2 at (" << x << ", " << y << ") scale " << scale;
        const int centre = static_cast<int>(42 * scale);
        EXPECT_EQ(guitest::pixelAt(canvas.image, centre, centre), middle) << scale;
    }
}

TEST(Drawing, MissingOrBrokenImagesGiveEmptyBitmapsThatDrawNothing)
{
    const unsigned char notPng[] = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    for (CBitmap* bitmap : {new CBitmap(CResourceDescription("no such resource.png")),
                            CBitmap::createFromPNGData(notPng, sizeof(notPng)), CBitmap::createFromPNGData(nullptr, 0)}) {
        EXPECT_FALSE(bitmap->isLoaded());
        EXPECT_EQ(bitmap->getWidth(), 0);
        Canvas canvas(10, 10, 1.0);
        bitmap->draw(canvas.context, CRect(0, 0, 10, 10));
        EXPECT_EQ(guitest::pixelAt(canvas.image, 5, 5).alpha, 0);
        bitmap->forget();
    }
}

TEST(Drawing, LinearGradientRunsFromFirstToLastStop)
{
    Canvas canvas(20, 101, 1.0);
    auto gradient = owned(CGradient::create(0, 1, kWhiteCColor, kBlackCColor));
    auto path = owned(canvas.context->createRoundRectGraphicsPath(CRect(0, 0, 20, 101), 0));
    canvas.context->fillLinearGradient(path, *gradient, CPoint(0, 0), CPoint(0, 101));
    EXPECT_GE(guitest::pixelAt(canvas.image, 10, 0).red, 250);
    EXPECT_NEAR(guitest::pixelAt(canvas.image, 10, 50).red, 127, 3);
    EXPECT_LE(guitest::pixelAt(canvas.image, 10, 100).red, 5);
}

} // namespace
