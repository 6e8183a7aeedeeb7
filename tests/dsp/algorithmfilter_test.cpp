#include "dsp/algorithmfilter.h"

#include "frequency_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using A = FilterAlgorithm;
constexpr double fs = 48000.0;
constexpr double fc = 1000.0;
constexpr double nyquist = fs / 2.0;

AlgorithmFilter designed(A algorithm, double q, double db, double sampleRate = fs,
                         double frequencyHz = fc)
{
    AlgorithmFilter filter;
    filter.setSampleRate(sampleRate);
    filter.setParameters(algorithm, frequencyHz, q, db);
    EXPECT_TRUE(filter.calculateCoefficients());
    return filter;
}

// |H| of a whole filter (dry and wet paths included) measured through processSample.
double measuredMagnitude(AlgorithmFilter filter, double hertz)
{
    const auto response =
        dsptest::impulseResponse([&](double x) { return filter.processSample(x); }, 8192);
    return std::abs(dsptest::spectrumAt(response, dsptest::hertzToOmega(hertz, fs)));
}

// |dry + wet H(e^{j omega})| evaluated from the designed coefficients.
double designedMagnitude(const AlgorithmFilter& filter, double hertz)
{
    const BiquadCoefficients& c = filter.getCoefficients();
    const auto z1 = std::polar(1.0, -dsptest::hertzToOmega(hertz, fs));
    const auto h = (c.a0 + c.a1 * z1 + c.a2 * z1 * z1) / (1.0 + c.b1 * z1 + c.b2 * z1 * z1);
    return std::abs(c.dry + c.wet * h);
}

// Analog second-order responses at f, fc = 1000 Hz: what the matched designs aim for.
double analogLowPass(double hertz, double q)
{
    const double r = hertz / fc;
    return 1.0 / std::sqrt((1.0 - r * r) * (1.0 - r * r) + r * r / (q * q));
}
double analogBandPass(double hertz, double q)
{
    return analogLowPass(hertz, q) * (hertz / fc) / q;
}

struct Point { double hertz; double magnitude; };
struct DesignCase { A algorithm; double q; double db; std::vector<Point> points; };

// Magnitudes each design must reach by its definition: unity passbands, -3 dB (Butterworth,
// first order) or -6 dB (Linkwitz-Riley) at fc, |H(fc)| = Q for resonant second order, the
// shelf and peak gains 10^(dB/20), flat all-passes, and the matched designs' anchor points.
TEST(AlgorithmFilter, DesignsReachTheirDefiningMagnitudes)
{
    const double q = 2.0;
    const double halfPower = std::sqrt(0.5);
    const double plus6 = std::pow(10.0, 6.0 / 20.0);
    const double minus9 = std::pow(10.0, -9.0 / 20.0);
    const double resonantPeakDb = 20.0 * std::log10(q * q / std::sqrt(q * q - 0.25));
    const DesignCase cases[] = {
        {A::kOnePoleLowPass, q, 0, {{0, 1}, {fc, halfPower}}},
        {A::kLowPass1, q, 0, {{0, 1}, {fc, halfPower}, {nyquist, 0}}},
        {A::kHighPass1, q, 0, {{0, 0}, {fc, halfPower}, {nyquist, 1}}},
        {A::kLowPass2, q, 0, {{0, 1}, {fc, q}, {nyquist, 0}}},
        {A::kHighPass2, q, 0, {{0, 0}, {fc, q}, {nyquist, 1}}},
        {A::kBandPass2, q, 0, {{0, 0}, {fc, 1}, {nyquist, 0}}},
        {A::kBandStop2, q, 0, {{0, 1}, {fc, 0}, {nyquist, 1}}},
        {A::kButterworthLowPass, q, 0, {{0, 1}, {fc, halfPower}, {nyquist, 0}}},
        {A::kButterworthHighPass, q, 0, {{0, 0}, {fc, halfPower}, {nyquist, 1}}},
        {A::kButterworthBandPass, q, 0, {{0, 0}, {fc, 1}, {nyquist, 0}}},
        {A::kButterworthBandStop, q, 0, {{0, 1}, {fc, 0}, {nyquist, 1}}},
        {A::kResonantLowPassA, q, 0, {{0, std::pow(10.0, -resonantPeakDb / 40.0)}}},
        {A::kResonantLowPassB, q, 0, {{0, 1}}},
        {A::kLowShelf, q, 6, {{0, plus6}, {nyquist, 1}}},
        {A::kLowShelf, q, -9, {{0, minus9}, {nyquist, 1}}},
        {A::kHighShelf, q, 6, {{0, 1}, {nyquist, plus6}}},
        {A::kPeakingVariableQ, q, 6, {{0, 1}, {fc, plus6}, {nyquist, 1}}},
        {A::kPeakingVariableQ, q, -9, {{0, 1}, {fc, minus9}, {nyquist, 1}}},
        {A::kPeakingConstantQ, q, 6, {{0, 1}, {fc, plus6}, {nyquist, 1}}},
        {A::kPeakingConstantQ, q, -9, {{0, 1}, {fc, minus9}, {nyquist, 1}}},
        {A::kLinkwitzRileyLowPass, q, 0, {{0, 1}, {fc, 0.5}, {nyquist, 0}}},
        {A::kLinkwitzRileyHighPass, q, 0, {{0, 0}, {fc, 0.5}, {nyquist, 1}}},
        {A::kAllPass1, q, 0, {{0, 1}, {fc, 1}, {7000, 1}, {nyquist, 1}}},
        {A::kAllPass2, q, 0, {{0, 1}, {fc, 1}, {7000, 1}, {nyquist, 1}}},
        {A::kResonatorA, q, 0, {{fc, 1}}},
        {A::kResonatorB, q, 0, {{0, 0}, {nyquist, 0}}},
        {A::kMatchedLowPassA, q, 0, {{0, 1}, {fc, q}}},
        {A::kMatchedLowPassA, 0.4, 0, {{0, 1}, {fc, 0.4}}},
        {A::kMatchedLowPassB, q, 0, {{0, 1}, {nyquist, analogLowPass(nyquist, q)}}},
        {A::kMatchedBandPassA, q, 0, {{0, 0}, {fc, 1}}},
        {A::kMatchedBandPassB, q, 0, {{0, 0}, {nyquist, analogBandPass(nyquist, q)}}},
        {A::kImpulseInvariantLowPass1, q, 0, {{0, 1}}},
    };
    for (const DesignCase& c : cases) {
        const AlgorithmFilter filter = designed(c.algorithm, c.q, c.db);
        for (const Point& p : c.points)
            EXPECT_NEAR(measuredMagnitude(filter, p.hertz), p.magnitude, 1e-9)
                << "algorithm " << static_cast<int>(c.algorithm) << ", Q " << c.q << ", "
                << c.db << " dB at " << p.hertz << " Hz";
    }
}

// The resonant low-pass peaks at its stated height 10^(P/20), lowered by half of it for A.
TEST(AlgorithmFilter, ResonantLowPassPeaksAtItsStatedHeight)
{
    const double q = 4.0;
    const double peak = q * q / std::sqrt(q * q - 0.25);
    for (auto [algorithm, expected] : {std::pair{A::kResonantLowPassB, peak},
                                       std::pair{A::kResonantLowPassA, std::sqrt(peak)}}) {
        const auto filter = designed(algorithm, q, 0);
        double highest = 0.0;
        for (double hertz = 500.0; hertz < 1500.0; hertz += 0.25)
            highest = std::max(highest, designedMagnitude(filter, hertz));
        EXPECT_NEAR(highest, expected, 1e-3 * expected);
    }
}

TEST(AlgorithmFilter, KnownCoefficientValues)
{
    const auto lowPass1 = designed(A::kLowPass1, 0.707, 0).getCoefficients();
    EXPECT_NEAR(lowPass1.a0, 0.0615117, 1e-7);
    EXPECT_NEAR(lowPass1.a1, 0.0615117, 1e-7);
    EXPECT_NEAR(lowPass1.b1, -0.8769764, 1e-7);
    const auto butterworth = designed(A::kButterworthLowPass, 0.707, 0).getCoefficients();
    EXPECT_NEAR(butterworth.a0, 0.0039161, 1e-7);
    EXPECT_NEAR(butterworth.b1, -1.8153410, 1e-7);
    EXPECT_NEAR(butterworth.b2, 0.8310055, 1e-7);
}

TEST(AlgorithmFilter, EdgeCasesOfTheDesigns)
{
    // A 0 dB low shelf leaves only the dry path: the input passes exactly.
    auto flatShelf = designed(A::kLowShelf, 0.707, 0);
    EXPECT_EQ(flatShelf.getCoefficients().wet, 0.0);
    for (double x : dsptest::whiteNoise(50))
        ASSERT_EQ(flatShelf.processSample(x), x);

    // Without resonance (Q up to 0.707) the two resonant low-passes are the same design.
    for (double q : {0.3, 0.5, 0.707}) {
        const auto a = designed(A::kResonantLowPassA, q, 0).getCoefficients();
        const auto b = designed(A::kResonantLowPassB, q, 0).getCoefficients();
        EXPECT_EQ(a.a0, b.a0);
        EXPECT_EQ(a.b1, b.b1);
        EXPECT_EQ(a.b2, b.b2);
    }

    // 0 dB takes the boost branch of the constant-Q peak: a flat section with a2 = b2.
    const auto flatPeak = designed(A::kPeakingConstantQ, 2.0, 0).getCoefficients();
    EXPECT_EQ(flatPeak.a0, 1.0);
    EXPECT_EQ(flatPeak.a2, flatPeak.b2);
    // A NaN gain takes the cut branch, where every coefficient carries the NaN.
    AlgorithmFilter nanPeak;
    nanPeak.setParameters(A::kPeakingConstantQ, fc, 2.0, std::numeric_limits<double>::quiet_NaN());
    nanPeak.calculateCoefficients();
    EXPECT_TRUE(std::isnan(nanPeak.getCoefficients().a1));
}

// A corner at or beyond half the rate has no digital image: the designs' tangents meet their
// pole, their sines change sign, and the sections run away or divide by zero. Such corners are
// designed at 0.475 of the rate, for every algorithm: the same coefficients as a corner set
// there, with both poles inside the unit circle (Jury's conditions on 1 + b1 z^-1 + b2 z^-2).
TEST(AlgorithmFilter, CornersFromHalfTheRateUpAreHeldBelowIt)
{
    for (int code = 0; code <= 28; ++code) {
        const auto algorithm = static_cast<A>(code);
        const BiquadCoefficients held = designed(algorithm, 2.0, 6.0, fs, 0.475 * fs).getCoefficients();
        for (double fraction : {0.5, 0.75, 1.0, 1.5}) {
            const BiquadCoefficients c = designed(algorithm, 2.0, 6.0, fs, fraction * fs).getCoefficients();
            const double actual[] = {c.a0, c.a1, c.a2, c.b1, c.b2, c.wet, c.dry};
            const double expected[] = {held.a0, held.a1, held.a2, held.b1, held.b2, held.wet, held.dry};
            for (int i = 0; i < 7; ++i)
                ASSERT_EQ(actual[i], expected[i]) << "algorithm " << code << " at " << fraction << " fs, coefficient " << i;
            EXPECT_LT(std::fabs(c.b2), 1.0) << "algorithm " << code << " at " << fraction << " fs";
            EXPECT_LT(std::fabs(c.b1), 1.0 + c.b2) << "algorithm " << code << " at " << fraction << " fs";
        }
    }
}

TEST(AlgorithmFilter, UnknownAlgorithmLeavesTheSectionAsItWas)
{
    AlgorithmFilter filter = designed(A::kButterworthLowPass, 0.707, 0);
    const BiquadCoefficients before = filter.getSection().getCoefficients();
    filter.setParameters(static_cast<A>(29), fc, 0.707, 3.0);
    EXPECT_FALSE(filter.calculateCoefficients());
    const BiquadCoefficients& section = filter.getSection().getCoefficients();
    EXPECT_EQ(section.a0, before.a0);
    EXPECT_EQ(section.b1, before.b1);
    EXPECT_EQ(section.b2, before.b2);
    const BiquadCoefficients& own = filter.getCoefficients();
    const double reset[] = {1, 0, 0, 0, 0, 1, 0};
    const double actual[] = {own.a0, own.a1, own.a2, own.b1, own.b2, own.wet, own.dry};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(actual[i], reset[i]) << "coefficient " << i;
}

// Impulse invariance: h[n] = T h(nT) for the analog low-pass w0^2 / (s^2 + (w0/Q) s + w0^2),
// a response that starts positive (its DC gain is +1). Below Q = 0.5 the poles are real, and
// at Q = 0.5 they coincide; the design follows the same analog response there.
TEST(AlgorithmFilter, ImpulseInvariantLowPassSamplesTheAnalogImpulseResponse)
{
    const double w0 = 2.0 * std::numbers::pi * fc;
    auto analogImpulse = [&](double q, double t) {
        const double d = 0.5 / q;
        const double decay = std::exp(-d * w0 * t);
        if (d < 1.0) {
            const double w = std::sqrt(1.0 - d * d);
            return w0 / w * decay * std::sin(w * w0 * t);
        }
        if (d == 1.0)
            return w0 * w0 * t * decay;
        const double v = std::sqrt(d * d - 1.0);
        return w0 / v * decay * std::sinh(v * w0 * t);
    };
    for (double q : {4.0, 0.707, 0.5, 0.3}) {
        AlgorithmFilter filter = designed(A::kImpulseInvariantLowPass2, q, 0);
        for (int n = 0; n < 200; ++n) {
            const double expected = analogImpulse(q, n / fs) / fs;
            ASSERT_NEAR(filter.processSample(n == 0 ? 1.0 : 0.0), expected, 1e-12)
                << "Q " << q << ", sample " << n;
        }
    }
}

TEST(AlgorithmFilter, StructuresGiveTheSameFilter)
{
    const auto input = dsptest::whiteNoise(2000);
    AlgorithmFilter reference = designed(A::kPeakingConstantQ, 3.0, 8.0);
    std::vector<double> expected;
    for (double x : input)
        expected.push_back(reference.processSample(x));
    for (BiquadStructure structure : {BiquadStructure::kCanonical,
                                      BiquadStructure::kTransposedDirect,
                                      BiquadStructure::kTransposedCanonical}) {
        AlgorithmFilter filter = designed(A::kPeakingConstantQ, 3.0, 8.0);
        filter.setStructure(structure);
        for (size_t n = 0; n < input.size(); ++n)
            ASSERT_NEAR(filter.processSample(input[n]), expected[n], 1e-12);
    }
}

} // namespace
