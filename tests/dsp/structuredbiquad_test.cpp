/*
 * Checks one biquad section in each of its selectable structures against the same coefficients.
 * The first test runs an impulse through the section and compares the spectrum of the response
 * with H(z) computed directly. The other tests check that tiny outputs flush to zero while NaN
 * passes through. They also check that an out-of-range structure value passes samples through
 * without touching the state, and that the storage component predicts the next output in some
 * structures and is zero in the rest.
 */
#include "dsp/structuredbiquad.h"

#include "frequency_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Every loop below walks these four enumerators, and each failure message prints one as an int.
const BiquadStructure allStructures[] = {
    BiquadStructure::kDirect, BiquadStructure::kCanonical,
    BiquadStructure::kTransposedDirect, BiquadStructure::kTransposedCanonical,
};

// A resonant low-pass and a section with every coefficient in use (poles at radius 0.9).
const BiquadCoefficients resonant = {0.0039, 0.0078, 0.0039, -1.8153, 0.8310, 1.0, 0.0};
// Here b1 = -0.6 and b2 = 0.81 give a negative discriminant (0.36 - 3.24), so the poles are
// complex with modulus sqrt(0.81) = 0.9.
const BiquadCoefficients general = {0.7, -0.3, 0.25, -0.6, 0.81, 1.0, 0.0};

// Evaluates H at z = e^{jω}, with the denominator written as 1 + b1 z^-1 + b2 z^-2. At ω = 0, z1
// is 1, so for `general` H = 0.65 / 1.21 ≈ 0.537.
std::complex<double> transferFunction(const BiquadCoefficients& c, double omega)
{
    const auto z1 = std::polar(1.0, -omega);
    return (c.a0 + c.a1 * z1 + c.a2 * z1 * z1) / (1.0 + c.b1 * z1 + c.b2 * z1 * z1);
}

// Every structure realises the same H(z); they differ only in rounding.
TEST(StructuredBiquad, EveryStructureRealisesTheTransferFunction)
{
    for (const auto& coefficients : {resonant, general}) {
        for (BiquadStructure structure : allStructures) {
            StructuredBiquad section;
            section.setCoefficients(coefficients);
            section.setStructure(structure);
            // With poles at radius about 0.91 or below, the tail beyond 4096 samples is far below
            // the tolerance, so the truncated response stands in for the infinite one.
            const auto response = dsptest::impulseResponse(
                [&](double x) { return section.processSample(x); }, 4096);
            for (double omega : {0.0, 0.05, 0.3, 1.0, 2.5, std::numbers::pi}) {
                const auto expected = transferFunction(coefficients, omega);
                // The tolerance scales with |H|, so it stays relative near the resonant peak and
                // absolute where H is small.
                EXPECT_NEAR(std::abs(dsptest::spectrumAt(response, omega) - expected), 0.0,
                            1e-9 * (1.0 + std::abs(expected)))
                    << "structure " << static_cast<int>(structure) << ", omega " << omega;
            }
        }
    }
}

TEST(StructuredBiquad, TinyOutputsAreFlushedInEveryStructure)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double input; double expected; };
    // The flush threshold lies between 1.1754943e-38, which is flushed, and 1.175494351e-38, which
    // is kept. The sign of the input does not change this.
    const Case cases[] = {
        {1e-39, 0.0}, {-1e-39, 0.0}, {1.1754943e-38, 0.0}, {4.9e-324, 0.0},
        {1.175494351e-38, 1.175494351e-38}, {-1.175494351e-38, -1.175494351e-38},
        {1e-30, 1e-30}, {0.5, 0.5},
    };
    for (BiquadStructure structure : allStructures) {
        for (const Case& c : cases) {
            // A fresh section for each case keeps the state from one case out of the next.
            StructuredBiquad section; // default coefficients pass the input
            section.setStructure(structure);
            EXPECT_EQ(section.processSample(c.input), c.expected)
                << "structure " << static_cast<int>(structure) << ", input " << c.input;
        }
        StructuredBiquad section;
        section.setStructure(structure);
        // NaN fails every magnitude comparison, so it must reach the output unflushed.
        EXPECT_TRUE(std::isnan(section.processSample(nan)));
    }
}

TEST(StructuredBiquad, UnknownStructurePassesTheInputAndKeepsTheState)
{
    StructuredBiquad section;
    section.setCoefficients(general);
    section.processSample(1.0);
    StructuredBiquad untouched = section;
    // The value 4 lies outside the four enumerators listed above.
    section.setStructure(static_cast<BiquadStructure>(4));
    for (double x : {0.3, -2.0, 7.5})
        EXPECT_EQ(section.processSample(x), x);
    section.setStructure(BiquadStructure::kDirect);
    // The copy was taken after one sample. Matching it after the pass-through samples shows those
    // samples left the state unchanged.
    EXPECT_EQ(section.processSample(0.0), untouched.processSample(0.0));
}

// The storage component is the next output minus its a0 x part, where the structure holds it.
TEST(StructuredBiquad, StorageComponentPredictsTheNextOutput)
{
    for (BiquadStructure structure : allStructures) {
        StructuredBiquad section;
        section.setCoefficients(general);
        section.setStructure(structure);
        for (double x : dsptest::whiteNoise(20))
            section.processSample(x);
        const double storage = section.storageComponent();
        const double next = section.processSample(0.4);
        // Only these two structures expose the stored part of the next output; the other two
        // report 0.
        if (structure == BiquadStructure::kDirect
            || structure == BiquadStructure::kTransposedCanonical)
            EXPECT_NEAR(storage, next - general.a0 * 0.4, 1e-15);
        else
            EXPECT_EQ(storage, 0.0);
    }
}

} // namespace
