/*
 * Renders through CDrawContext into cairo image surfaces and checks the resulting pixels. It
 * covers text width and sharpness under scaling, film strip frames that must not bleed into their
 * neighbours, and bitmaps with a finer drawing at twice the resolution. It also covers lines on
 * the device grid, broken images and a linear gradient. Canvas ties together the surface, the draw
 * context and the scale transform, and tears them down in reverse order. Tests draw in logical
 * coordinates and read device pixels, so a logical point p lands on device pixel p × scale.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <utility>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cdrawcontext.h"
#include "gui/lib/cgradient.h"
#include "gui/lib/cgraphicspath.h"
#include "gui/lib/sharedpointer.h"
#include "platform/resources.h"
#include "support/pixels.h"

using namespace VSTGUI;

namespace {

// A draw context on a fresh image of `width` × `height` pixels with `scale` applied.
struct Canvas
{
    // The transform stays applied for the canvas's whole life, so everything drawn uses logical
    // coordinates multiplied by scale.
    Canvas(int width, int height, double scale)
    {
        image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(image);
        context = owned(new CDrawContext(cr, CRect(0, 0, width, height)));
        // cairo contexts are reference counted; this drops only the reference cairo_create
        // returned, while the draw context goes on drawing through cr.
        cairo_destroy(cr);
        scaling = std::make_unique<CDrawContext::Transform>(*context, CGraphicsTransform().scale(scale, scale));
    }
    ~Canvas()
    {
        // Teardown runs in reverse order: the transform before the context it was made on, and the
        // context before the surface it draws into.
        scaling.reset();
        context = nullptr;
        cairo_surface_destroy(image);
    }
    // Columns [first, last] that hold any pixel with alpha above zero in row band [top, bottom).
    std::pair<int, int> inkColumns(int top, int bottom)
    {
        // cairo needs a flush before a surface's pixel memory is read directly.
        cairo_surface_flush(image);
        int first = -1, last = -1;
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
            for (int y = top; y < bottom; ++y)
                if (guitest::pixelAt(image, x, y).alpha > 0) {
                    if (first < 0)
                        first = x;
                    last = x;
                    // One inked pixel decides the column, so the rest of the column is skipped.
                    // first keeps the earliest inked column and last the latest; both are -1 when
                    // the band has no ink.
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
    // The first scale is 1.0, so unscaledInk is set before any other scale is compared with it.
    for (double scale : {1.0, 0.65, 0.75, 0.85, 1.25, 1.5}) {
        Canvas canvas(400, 60, scale);
        canvas.context->setFont(kNormalFontSmall);
        canvas.context->setFontColor(kBlackCColor);
        canvas.context->drawString(text, CPoint(4, 20));
        const auto [first, last] = canvas.inkColumns(0, 60);
        ASSERT_GE(first, 0) << "text was drawn at scale " << scale;
        // Ink is counted in device pixels and divided by the scale to compare logical widths. At
        // 1.5, 150 inked columns are 100 logical pixels. The tolerance 2 / scale allows about two
        // device pixels.
        const double ink = (last - first + 1) / scale;
        if (scale == 1.0)
            unscaledInk = ink;
        // Hinting off: the layout is the same, only the outlines are scaled.
        EXPECT_NEAR(ink, unscaledInk, 2.0 / scale) << scale;
        // A 1 × 1 unscaled canvas gives the reference width, because getStringWidth must not
        // depend on the transform.
        Canvas unscaled(1, 1, 1.0);
        unscaled.context->setFont(kNormalFontSmall);
        EXPECT_DOUBLE_EQ(canvas.context->getStringWidth(text), unscaled.context->getStringWidth(text));
    }
    EXPECT_GT(unscaledInk, 50);
}

TEST(Drawing, FilmStripFrameNeverShowsItsNeighboursAtAnyScale)
{
    // Three frames of 64 × 64 are stacked into a 64 × 192 strip. The offset (0, 64) passed to draw
    // selects frame 1.
    auto png = guitest::filmStripPNG(3, 64, 64, guitest::stripFrameColour);
    auto strip = owned(CBitmap::createFromPNGData(png.data(), png.size()));
    ASSERT_TRUE(strip->isLoaded());
    ASSERT_EQ(strip->getHeight(), 192);
    const CColor middle = guitest::stripFrameColour(1); // blue, never red

    for (double scale : {0.65, 0.75, 0.85, 1.0, 1.25, 1.5}) {
        Canvas canvas(200, 200, scale);
        canvas.context->setFillColor(kBlackCColor);
        // Filling 200 / scale logical units covers all 200 × 200 device pixels after scaling, so
        // the red check sees only what the strip adds.
        canvas.context->drawRect(CRect(0, 0, 200 / scale, 200 / scale), kDrawFilled);
        strip->draw(canvas.context, CRect(10, 10, 74, 74), CPoint(0, 64));
        cairo_surface_flush(canvas.image);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(guitest::pixelAt(canvas.image, x, y).red, 0)
                    << "red of frames 0 or 2 at (" << x << ", " << y << ") scale " << scale;
        // The centre of the logical rect from 10 to 74 is 42. At 1.25 it lands on device pixel 52,
        // since 52.5 is truncated.
        const int centre = static_cast<int>(42 * scale);
        EXPECT_EQ(guitest::pixelAt(canvas.image, centre, centre), middle) << scale;
    }
}

TEST(Drawing, AboveScaleOneABitmapsFinerDrawingIsSampledAndNeighboursStillNeverShow)
{
    auto png = guitest::filmStripPNG(3, 64, 64, guitest::stripFrameColour);
    // The finer drawing: the same frames at 128 × 128, told apart by 100 more green.
    auto finerPng = guitest::filmStripPNG(3, 128, 128, [](int frame) {
        CColor colour = guitest::stripFrameColour(frame);
        colour.green = static_cast<uint8_t>(colour.green + 100);
        return colour;
    });
    auto strip = owned(CBitmap::createFromPNGData(png.data(), png.size()));
    ASSERT_TRUE(strip->addHighResolutionPNGData(finerPng.data(), finerPng.size()));
    EXPECT_TRUE(strip->hasHighResolution());
    EXPECT_EQ(strip->getSize(), CPoint(64, 192)) << "the size stays the ordinary drawing's";

    for (double scale : {0.65, 1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        Canvas canvas(300, 300, scale);
        strip->draw(canvas.context, CRect(10, 10, 74, 74), CPoint(0, 64));
        cairo_surface_flush(canvas.image);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(guitest::pixelAt(canvas.image, x, y).red, 0) << "red of frames 0 or 2 at " << x << ", " << y;
        const int centre = static_cast<int>(42 * scale);
        // Frame 1 has green 4 in the ordinary drawing and 104 in the finer one. Above scale 1 the
        // finer drawing is used; at 1 and below, the ordinary one.
        const uint8_t expectedGreen = scale > 1.0 ? 104 : 4;
        EXPECT_EQ(guitest::pixelAt(canvas.image, centre, centre).green, expectedGreen);
        if (scale == 2.0) {
            // One to one: every pixel of the frame is a pixel of the finer drawing.
            EXPECT_EQ(guitest::pixelAt(canvas.image, 20, 20), guitest::pixelAt(canvas.image, 147, 147));
            EXPECT_EQ(guitest::pixelAt(canvas.image, 20, 20).green, 104);
        }
    }
}

TEST(Drawing, AFinerDrawingMustBeTwiceTheSizeAndIsFoundBesideItsBitmapsResource)
{
    auto png = guitest::filmStripPNG(1, 16, 16, guitest::stripFrameColour);
    auto bitmap = owned(CBitmap::createFromPNGData(png.data(), png.size()));
    // Only exactly twice the size is taken. The same size, one dimension off (32 × 30) and three
    // times the size (48 × 48) are all refused.
    for (const auto& [width, height] : {std::pair{16, 16}, std::pair{32, 30}, std::pair{48, 48}}) {
        auto wrong = guitest::filmStripPNG(1, width, height, guitest::stripFrameColour);
        EXPECT_FALSE(bitmap->addHighResolutionPNGData(wrong.data(), wrong.size())) << width << " x " << height;
    }
    const unsigned char notPng[] = {'n', 'o'};
    EXPECT_FALSE(bitmap->addHighResolutionPNGData(notPng, sizeof(notPng)));
    EXPECT_FALSE(bitmap->hasHighResolution());
    // A bitmap made from no data has no drawing of its own, so no finer drawing can be added to
    // it.
    auto empty = owned(CBitmap::createFromPNGData(nullptr, 0));
    auto finer = guitest::filmStripPNG(1, 32, 32, guitest::stripFrameColour);
    EXPECT_FALSE(empty->addHighResolutionPNGData(finer.data(), finer.size())) << "nothing to be finer than";

    // The finer name puts "@2x" before the extension and writes the extension as lower-case .png.
    // A name without an extension gains "@2x.png", and only the last dot starts the extension.
    const std::pair<const char*, const char*> names[] = {
        {"Knobs.png", "Knobs@2x.png"}, {"Knobs", "Knobs@2x.png"}, {"red.PNG", "red@2x.png"}, {"a.b.png", "a.b@2x.png"}};
    for (const auto& [name, finerName] : names)
        EXPECT_EQ(CBitmap::highResolutionResourceName(name), finerName);
    // This program's resource "knobs.png" has no finer drawing beside it.
    auto resource = owned(new CBitmap(CResourceDescription("knobs.png")));
    EXPECT_TRUE(resource->isLoaded());
    EXPECT_FALSE(resource->hasHighResolution());
}

TEST(Drawing, ABitmapFromAResourceIsDrawnPixelForPixelFromItsOwnDrawingAtOneAndItsFinerOneAtTwo)
{
    // "detail.png" has its drawing at twice the resolution beside it, "detail@2x.png", as the
    // bitmaps that controls take from the module's resources may have.
    auto bitmap = owned(new CBitmap(CResourceDescription("detail.png")));
    ASSERT_TRUE(bitmap->isLoaded());
    EXPECT_TRUE(bitmap->hasHighResolution());
    EXPECT_EQ(bitmap->getSize(), CPoint(32, 32));
    for (const auto& [scale, drawingName] : {std::pair{1, "detail.png"}, std::pair{2, "detail@2x.png"}}) {
        SCOPED_TRACE(drawingName);
        const platform::ResourceData resource = platform::findResource(drawingName);
        ASSERT_TRUE(resource);
        auto drawing = owned(CBitmap::createFromPNGData(resource.data, resource.size));
        Canvas canvas(100, 100, scale);
        bitmap->draw(canvas.context, CRect(10, 10, 42, 42));
        // Every pixel of the drawing lands on one device pixel, in place, untouched.
        const int origin = 10 * scale;
        for (int y = 0; y < 32 * scale; ++y)
            for (int x = 0; x < 32 * scale; ++x)
                ASSERT_EQ(guitest::pixelAt(canvas.image, origin + x, origin + y),
                          guitest::pixelAt(drawing->getSurface(), x, y))
                    << "drawing pixel " << x << ", " << y;
    }
}

TEST(Drawing, LinesAndTextAreDrawnAtTheDevicesResolution)
{
    // A one-pixel line at 200 % covers two device rows wholly: not one pixel enlarged and
    // blurred over three or four.
    Canvas lines(40, 40, 2.0);
    lines.context->setFrameColor(kBlackCColor);
    lines.context->setLineWidth(1);
    lines.context->drawLine(CPoint(2, 10), CPoint(18, 10));
    cairo_surface_flush(lines.image);
    // A line at y 10 with width 1 spans logical 9.5 to 10.5, which is device 19 to 21. So rows 19
    // and 20 are fully covered, and the other rows from 14 to 25 stay empty.
    for (int y = 14; y < 26; ++y)
        EXPECT_EQ(guitest::pixelAt(lines.image, 20, y).alpha, (y == 19 || y == 20) ? 255 : 0) << y;

    // Text at 200 % is the text set at twice its size: the outlines are scaled before they
    // are turned into pixels.
    const UTF8String text("Stage 1 Gain L");
    // The scaled canvas draws at (4, 20) at the normal size. The unscaled one draws at the doubled
    // point (8, 40) at twice the font size, so the two images should agree.
    Canvas scaled(400, 80, 2.0);
    scaled.context->setFont(kNormalFontSmall);
    scaled.context->setFontColor(kBlackCColor);
    scaled.context->drawString(text, CPoint(4, 20));
    Canvas large(400, 80, 1.0);
    large.context->setFont(kNormalFontSmall, kNormalFontSmall->getSize() * 2);
    large.context->setFontColor(kBlackCColor);
    large.context->drawString(text, CPoint(8, 40));
    cairo_surface_flush(scaled.image);
    cairo_surface_flush(large.image);
    int ink = 0;
    int differing = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 400; ++x) {
            const int a = guitest::pixelAt(scaled.image, x, y).alpha;
            const int b = guitest::pixelAt(large.image, x, y).alpha;
            ink += a > 0;
            // A pixel counts as differing only when its two alphas are more than 24 apart, and
            // fewer than one in fifty inked pixels may differ.
            differing += std::abs(a - b) > 24;
        }
    EXPECT_GT(ink, 300);
    EXPECT_LT(differing, ink / 50) << "of " << ink << " inked pixels";
}

TEST(Drawing, MissingOrBrokenImagesGiveEmptyBitmapsThatDrawNothing)
{
    const unsigned char notPng[] = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    // Three cases: a missing resource, bytes that are not PNG, and no data at all. Each raw
    // pointer is released with forget at the end of its pass.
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
    // With 101 rows, row 50 is the middle: its centre at 50.5 of 101 is halfway, so its red is
    // about 127 of 255. Rows 0 and 100 come close to the white and black stops.
    Canvas canvas(20, 101, 1.0);
    auto gradient = owned(CGradient::create(0, 1, kWhiteCColor, kBlackCColor));
    auto path = owned(canvas.context->createRoundRectGraphicsPath(CRect(0, 0, 20, 101), 0));
    canvas.context->fillLinearGradient(path, *gradient, CPoint(0, 0), CPoint(0, 101));
    EXPECT_GE(guitest::pixelAt(canvas.image, 10, 0).red, 250);
    EXPECT_NEAR(guitest::pixelAt(canvas.image, 10, 50).red, 127, 3);
    EXPECT_LE(guitest::pixelAt(canvas.image, 10, 100).red, 5);
}

} // namespace
