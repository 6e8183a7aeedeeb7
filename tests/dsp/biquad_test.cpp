#include "dsp/biquad.h"

#include "frequency_response.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using dsptest::impulseResponse;
using dsptest::spectrumAt;

TEST(BiQuad, UndesignedSectionOutputsExactZeros)
{
    BiQuad section;
    for (double x : {1.0, -3.5, 1e300, -1e300, 0.0, 42.0})
        EXPECT_EQ(section.processSample(x), 0.0) << "input " << x;
}

// Analog prototype H(s) = (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0).
struct Prototype
{
    const char* name;
    double n2, n1, n0, d2, d1, d0;

    std::complex<double> at(double analogOmega) const
    {
        const std::complex<double> s(0.0, analogOmega);
        return (n2 * s * s + n1 * s + n0) / (d2 * s * s + d1 * s + d0);
    }
};

// Without prewarping, digital frequency omega lands on the analog frequency 2 fs tan(omega/2):
// H_digital(e^{j omega}) == H_analog(j 2 fs tan(omega / 2)) at every omega.
TEST(BiQuad, BilinearDesignMatchesPrototypeAtWarpedFrequency)
{
    const double w0 = 2.0 * std::numbers::pi * 1000.0;
    const double wLow = 2.0 * std::numbers::pi * 80.0;
    const Prototype prototypes[] = {
        {"low-pass Q 0.7", 0.0, 0.0, w0 * w0, 1.0, w0 / 0.7, w0 * w0},
        {"high-pass Q 2", 1.0, 0.0, 0.0, 1.0, w0 / 2.0, w0 * w0},
        {"band-pass Q 5", 0.0, w0 / 5.0, 0.0, 1.0, w0 / 5.0, w0 * w0},
        {"low 80 Hz", 0.0, 0.0, wLow * wLow, 1.0, wLow / 0.5, wLow * wLow},
        // A tone-stack-like section with every coefficient in use and unscaled magnitudes.
        {"general", 2.2e-6, 4.7e-3, 0.35, 1.1e-6, 6.8e-3, 1.0},
    };
    for (double sampleRate : {44100.0, 96000.0}) {
        for (const Prototype& prototype : prototypes) {
            BiQuad section;
            section.designBilinear(prototype.n2, prototype.n1, prototype.n0,
                                   prototype.d2, prototype.d1, prototype.d0, sampleRate);
            const auto response = impulseResponse(
                [&](double x) { return section.processSample(x); }, 1 << 15);
            for (double hertz : {20.0, 100.0, 997.0, 1000.0, 5000.0, 15000.0, 21000.0}) {
                const double omega = dsptest::hertzToOmega(hertz, sampleRate);
                const auto expected = prototype.at(2.0 * sampleRate * std::tan(omega / 2.0));
                const auto actual = spectrumAt(response, omega);
                EXPECT_NEAR(std::abs(actual - expected), 0.0, 1e-9 * (1.0 + std::abs(expected)))
                    << prototype.name << " at " << hertz << " Hz, fs " << sampleRate;
            }
        }
    }
}

TEST(BiQuad, DesignsThatPassTheInputUnchanged)
{
    const auto input = dsptest::whiteNoise(1000);
    {
        // H(s) = 1 maps to numerator and denominator (1, 2, 1): a double pole at z = -1
        // cancelled by a double zero, so only rounding separates output from input.
        BiQuad section;
        section.designBilinear(0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 48000.0);
        for (double x : input)
            EXPECT_NEAR(section.processSample(x), x, 1e-9);
    }
    // Only the coefficients normalised by a0 act, so any common scale passes exactly.
    for (double scale : {1.0, 2.0, -0.25}) {
        BiQuad section;
        section.setCoefficients(0.0, 0.0, scale, 0.0, 0.0, scale);
        for (double x : input)
            ASSERT_EQ(section.processSample(x), x) << "scale " << scale;
    }
}

TEST(BiQuad, OutputsWithinTheFlushBandBecomeExactZero)
{
    struct Case { double input; double expected; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1e-37, 0.0}, {-1e-37, 0.0}, {5e-38, 0.0}, {DBL_MIN, 0.0}, {-4.9e-324, 0.0},
        {1.0000001e-37, 1.0000001e-37}, {-1.0000001e-37, -1.0000001e-37}, {1.0, 1.0},
    };
    for (const Case& c : cases) {
        BiQuad section;
        section.setCoefficients(0.0, 0.0, 1.0, 0.0, 0.0, 1.0);
        EXPECT_EQ(section.processSample(c.input), c.expected) << "input " << c.input;
    }
    BiQuad section;
    section.setCoefficients(0.0, 0.0, 1.0, 0.0, 0.0, 1.0);
    EXPECT_TRUE(std::isnan(section.processSample(nan)));
}

TEST(BiQuad, FlushedValueIsWhatTheFeedbackPathRemembers)
{
    // y = x + 1e40 * y1: a remembered 1e-37 would come back as 1e3.
    BiQuad section;
    section.setCoefficients(0.0, 0.0, 1.0, 0.0, -1e40, 1.0);
    EXPECT_EQ(section.processSample(1e-37), 0.0);
    EXPECT_EQ(section.processSample(0.0), 0.0);
}

TEST(BiQuad, ResonantImpulseDecaysIntoExactZerosWithoutDenormals)
{
    const double w0 = 2.0 * std::numbers::pi * 2000.0;
    BiQuad section;
    section.designBilinear(0.0, 0.0, w0 * w0, 1.0, w0 / 10.0, w0 * w0, 44100.0);
    const auto response = impulseResponse([&](double x) { return section.processSample(x); },
                                          1 << 15);
    for (double y : response)
        ASSERT_FALSE(y != 0.0 && std::abs(y) < DBL_MIN) << "denormal output " << y;
    // Once the tail has been flushed, both remembered outputs are zero and stay so.
    EXPECT_EQ(response[response.size() - 1], 0.0);
    EXPECT_EQ(response[response.size() - 2], 0.0);
    EXPECT_NE(response[1000], 0.0);
}

// A redesign swaps the coefficients and keeps x1, x2, y1, y2: each probe design below reads
// one of the four memories straight to the output.
TEST(BiQuad, RedesignKeepsTheRunningState)
{
    struct Probe { const char* memory; double b2, b1, a2, a1; int inputsBack; bool readsOutput; };
    const Probe probes[] = {
        {"x1", 0.0, 1.0, 0.0, 0.0, 1, false},
        {"x2", 1.0, 0.0, 0.0, 0.0, 2, false},
        {"y1", 0.0, 0.0, 0.0, -1.0, 1, true},
        {"y2", 0.0, 0.0, -1.0, 0.0, 2, true},
    };
    const double w0 = 2.0 * std::numbers::pi * 3000.0;
    for (const Probe& probe : probes) {
        BiQuad section;
        section.designBilinear(0.0, 0.0, w0 * w0, 1.0, w0, w0 * w0, 48000.0);
        const double inputs[] = {0.3, -0.7, 0.9};
        double outputs[3];
        for (int n = 0; n < 3; ++n)
            outputs[n] = section.processSample(inputs[n]);
        section.setCoefficients(probe.b2, probe.b1, 0.0, probe.a2, probe.a1, 1.0);
        const double expected = probe.readsOutput ? outputs[3 - probe.inputsBack]
                                                  : inputs[3 - probe.inputsBack];
        EXPECT_EQ(section.processSample(0.0), expected) << probe.memory;

        section.reset();
        EXPECT_EQ(section.processSample(0.0), 0.0) << probe.memory << " after reset";
    }
}

} // namespace
