#include "dsp/transfercurvetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// A soft-clipping curve with distinct, non-zero slopes on every segment.
std::vector<double> makeCurve(int points)
{
    std::vector<double> curve(static_cast<size_t>(points));
    const double scale = (points - 1) / 2.0;
    for (int k = 0; k < points; ++k)
        curve[k] = std::tanh(1.7 * (k / scale - 1.0) + 0.1);
    return curve;
}

double shape(TransferCurveTable& shaper, double x)
{
    shaper.processSample(x);
    return shaper.getOutput();
}

TEST(TransferCurveTable, InterpolatesInsideAndExtendsTheEndSegments)
{
    const auto t = makeCurve(101);
    TransferCurveTable shaper(101, t.data(), 50.0);
    struct Case { double x; double expected; };
    const Case cases[] = {
        {-1.0, t[0]},
        {1.0, t[100]},
        {0.0, t[50]},
        {0.01, t[50] + (t[51] - t[50]) * 0.5},
        {-0.37, t[31] + (t[32] - t[31]) * 0.5},
        {1.5, t[99] + (t[100] - t[99]) * 26.0},
        {-1.5, t[0] + (t[1] - t[0]) * -25.0},
        {-1.01, t[0] + (t[1] - t[0]) * -0.5},   // -1 < u < 0 uses segment 0
        {-3.0, t[0] + (t[1] - t[0]) * -100.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(shape(shaper, c.x), c.expected, 1e-12) << "x " << c.x;

    const auto small = makeCurve(51);
    shaper.setup(51, small.data(), 25.0);
    EXPECT_EQ(shaper.getOutput(), 0.0);
    EXPECT_NEAR(shape(shaper, 0.02), small[25] + (small[26] - small[25]) * 0.5, 1e-12);
    EXPECT_NEAR(shape(shaper, 2.0), small[49] + (small[50] - small[49]) * 26.0, 1e-12);
    shaper.reset();
    EXPECT_EQ(shaper.getOutput(), 0.0);
}

// Positions beyond the 32-bit range, infinities and NaN must still pick the end segments
// (a plain float-to-int conversion there is undefined, and on x86 yields INT_MIN, which
// would wrongly select the first segment for huge positive inputs).
TEST(TransferCurveTable, ExtremeInputsUseTheEndSegments)
{
    const auto t = makeCurve(101);
    TransferCurveTable shaper(101, t.data(), 50.0);
    const double lastSlope = t[100] - t[99];
    const double firstSlope = t[1] - t[0];
    for (double x : {1e8, 1e12, 1e300}) {
        const double u = (x + 1.0) * 50.0;
        EXPECT_DOUBLE_EQ(shape(shaper, x), t[99] + lastSlope * (u - 99.0)) << "x " << x;
        EXPECT_DOUBLE_EQ(shape(shaper, -x), t[0] + firstSlope * ((1.0 - x) * 50.0)) << "x " << -x;
    }
    EXPECT_EQ(shape(shaper, inf), lastSlope > 0 ? inf : -inf);
    EXPECT_EQ(shape(shaper, -inf), firstSlope > 0 ? -inf : inf);
    EXPECT_TRUE(std::isnan(shape(shaper, nan)));
    EXPECT_TRUE(std::isnan(shape(shaper, -nan)));
    // After a NaN the shaper is fine again: it keeps no state but its output.
    EXPECT_EQ(shape(shaper, 0.0), t[50]);
}

// Curves without a segment have a defined, flat output instead of reads past the table.
TEST(TransferCurveTable, CurvesWithoutASegmentAreFlat)
{
    const double onePoint[] = {0.25};
    const auto t = makeCurve(101);
    struct Case { const char* name; int32_t size; const double* table; double flatValue; };
    const Case cases[] = {
        {"one point", 1, onePoint, 0.25},
        {"no points", 0, t.data(), 0.0},
        {"negative size", -5, t.data(), 0.0},
        {"most negative size", std::numeric_limits<int32_t>::min(), t.data(), 0.0},
        {"no table", 101, nullptr, 0.0},
    };
    for (const Case& c : cases) {
        TransferCurveTable shaper(c.size, c.table, 50.0);
        for (double x : {-2.0, -1.0, 0.0, 0.3, 1.0, 1e300, inf, -inf})
            EXPECT_EQ(shape(shaper, x), c.flatValue) << c.name << ", x " << x;
        EXPECT_TRUE(std::isnan(shape(shaper, nan))) << c.name;
    }
}

} // namespace
