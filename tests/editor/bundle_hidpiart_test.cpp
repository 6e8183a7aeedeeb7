// The built bundle's editor drawn for a screen at 200 %: the art keeps its place and size (the
// render at 2, brought down to 1, is the render at 1 but for the text's finer outlines) and
// shows the bitmaps' drawings at twice the resolution (detail that the render at 1, enlarged,
// lacks). Skipped without an X display.
#include <gtest/gtest.h>

#include "support/bundlescalefixture.h"  // after gtest (Xlib's macros)

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Steinberg;
using namespace editortest;

namespace {

using BundleHiDpiArtTest = BundleScaleFixture;

// An RGB picture held as one number per channel, to compute with.
struct Picture
{
    int width = 0, height = 0;
    std::vector<double> values;  // (y * width + x) * 3 + channel
    double at(int x, int y, int channel) const { return values[(static_cast<std::size_t>(y) * width + x) * 3 + channel]; }
    double& at(int x, int y, int channel) { return values[(static_cast<std::size_t>(y) * width + x) * 3 + channel]; }
};

Picture pictureOf(const Image& image)
{
    Picture p{image.width(), image.height(), {}};
    p.values.resize(static_cast<std::size_t>(p.width) * p.height * 3);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int c = 0; c < 3; ++c)
                p.at(x, y, c) = (image.at(x, y) >> (16 - 8 * c)) & 0xff;
    return p;
}

// Each 2 × 2 block of pixels as their mean: what a screen at 100 % would show of a render at 2.
Picture halved(const Picture& p)
{
    Picture half{p.width / 2, p.height / 2, {}};
    half.values.resize(static_cast<std::size_t>(half.width) * half.height * 3);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 3; ++c)
                half.at(x, y, c) = (p.at(2 * x, 2 * y, c) + p.at(2 * x + 1, 2 * y, c) + p.at(2 * x, 2 * y + 1, c) +
                                    p.at(2 * x + 1, 2 * y + 1, c)) / 4;
    return half;
}

// Twice the size, each new pixel interpolated between its neighbours at 1 (bilinear): the
// render at 1 enlarged, as a screen scaling it up would show it.
Picture doubled(const Picture& p)
{
    Picture twice{p.width * 2, p.height * 2, {}};
    twice.values.resize(static_cast<std::size_t>(twice.width) * twice.height * 3);
    const auto clampTo = [](double v, int last) { return v < 0 ? 0.0 : (v > last ? double(last) : v); };
    for (int y = 0; y < twice.height; ++y)
        for (int x = 0; x < twice.width; ++x) {
            const double sx = clampTo((x + 0.5) / 2 - 0.5, p.width - 1);
            const double sy = clampTo((y + 0.5) / 2 - 0.5, p.height - 1);
            const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
            const int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
            const double fx = sx - x0, fy = sy - y0;
            for (int c = 0; c < 3; ++c)
                twice.at(x, y, c) = (p.at(x0, y0, c) * (1 - fx) + p.at(x1, y0, c) * fx) * (1 - fy) +
                                    (p.at(x0, y1, c) * (1 - fx) + p.at(x1, y1, c) * fx) * fy;
        }
    return twice;
}

struct Area
{
    int left, top, right, bottom;  // at 100 %
    Area times(int k) const { return {left * k, top * k, right * k, bottom * k}; }
};

// Mean difference per channel of two pictures of one size over `area`, in levels of 255.
double meanDifference(const Picture& a, const Picture& b, const Area& area)
{
    double sum = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(a.at(x, y, c) - b.at(x, y, c));
    return sum / (3.0 * (area.right - area.left) * (area.bottom - area.top));
}

// Detail: the mean difference between each pixel and its right and lower neighbours.
double detail(const Picture& p, const Area& area)
{
    double sum = 0;
    for (int y = area.top; y < area.bottom - 1; ++y)
        for (int x = area.left; x < area.right - 1; ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(p.at(x + 1, y, c) - p.at(x, y, c)) + std::abs(p.at(x, y + 1, c) - p.at(x, y, c));
    return sum / (3.0 * (area.right - area.left - 1) * (area.bottom - area.top - 1));
}

constexpr Area kWholeEditor{0, 0, 890, 525};
// The banner above the control plate: bitmap art only, no control and no text of a view.
constexpr Area kBanner{60, 30, 830, 160};

TEST_F(BundleHiDpiArtTest, AtTwiceTheScaleTheArtKeepsPlaceAndSizeAndShowsItsFinerDrawing)
{
    if (!open({.contentScales = {1.f}}))
        GTEST_SKIP() << "no X display";
    const Picture atOne = pictureOf(Image(capture("bundle_hidpiart_1x.png")));
    ASSERT_EQ(session->setContentScale(2.f), kResultOk);
    const Picture atTwo = pictureOf(Image(capture("bundle_hidpiart_2x.png")));
    ASSERT_EQ(atOne.width, 890);
    ASSERT_EQ(atTwo.width, 1780);

    // Brought down to 1, the render at 2 is the render at 1, within a few levels (text and
    // lines keep their finer outlines): art drawn at twice its size, or out of place, is tens
    // of levels off.
    EXPECT_LT(meanDifference(halved(atTwo), atOne, kWholeEditor), 4.0);
    // The banner shows the bitmap's own finer drawing: far more detail than the render at 1
    // enlarged, which is all that sampling the ordinary drawing at 2 gives.
    EXPECT_GT(detail(atTwo, kBanner.times(2)), 1.5 * detail(doubled(atOne), kBanner.times(2)));
}

} // namespace
