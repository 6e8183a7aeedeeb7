/*
 * Checks StateVariableFilter against its analog model and its own rules. With white noise, the low
 * pass, scaled band pass and high pass must add back to the input. An impulse response, taken
 * through the spectrum helpers, must match the prewarped prototype at several frequencies for
 * every design. Edge cases cover zero cutoff, settling on a constant input, and cutoffs at or
 * above half the rate, which must behave exactly like 0.475 of the rate. Further tests pin down
 * which calls keep the integrator state (setFrequency, setFrequencyWithQ), which clear it (setup,
 * setupWithQ, setDefaults), and that setFrequency drops a set Q.
 */
#include "dsp/statevariablefilter.h"

#include "frequency_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using dsptest::whiteNoise;

// A q of exactly 1.0 means "use the constructor without Q" (see makeFilter).
struct Design { double cutoffHz; double sampleRate; double q; };

// The cutoffs run from 50 Hz up to 18 kHz at 44.1 kHz, which is 0.408 of the rate. That stays
// below the 0.475 hold tested further down.
const Design designs[] = {
    {50.0, 44100.0, 1.0}, {1000.0, 44100.0, 0.3}, {1000.0, 48000.0, 5.0},
    {4300.0, 96000.0, 1.0}, {18000.0, 44100.0, 2.0},
};

// The q == 1.0 designs are built without Q but are compared with a prototype using r = 0.5. The
// test therefore requires the two-argument constructor to behave as Q = 1.
StateVariableFilter makeFilter(const Design& d)
{
    return d.q == 1.0 ? StateVariableFilter(d.cutoffHz, d.sampleRate)
                      : StateVariableFilter(d.cutoffHz, d.sampleRate, d.q);
}

TEST(StateVariableFilter, OutputsAddUpToTheInput)
{
    const auto input = whiteNoise(4000);
    for (const Design& d : designs) {
        StateVariableFilter filter = makeFilter(d);
        for (double x : input) {
            // The prototype's denominator is s^2 + 2 r wa s + wa^2, so low + band + high can only
            // equal the input if the returned value is 2r = 1/Q times getBandPass(). At Q 0.3, for
            // instance, that factor is 3.33.
            const double scaledBandPass = filter.processSample(x);
            ASSERT_NEAR(filter.getLowPass() + scaledBandPass + filter.getHighPass(), x, 1e-12)
                << d.cutoffHz << " Hz, Q " << d.q;
            // Band reject is (s^2 + wa^2) / denominator, which is 1 minus the scaled band pass.
            // That single subtraction allows the tighter 1e-15 bound.
            ASSERT_NEAR(filter.getBandReject(), x - scaledBandPass, 1e-15);
        }
    }
}

// The trapezoidal filter is the bilinear image of its analog prototype with the prewarped
// cutoff wa: each output at digital frequency omega equals the prototype at 2 fs tan(omega/2).
TEST(StateVariableFilter, OutputsMatchThePrewarpedAnalogPrototype)
{
    for (const Design& d : designs) {
        StateVariableFilter filter = makeFilter(d);
        // The spectrum is taken from a truncated impulse response of 32768 samples, so every
        // design must have died away within that length.
        const int length = 1 << 15;
        std::array<std::vector<double>, 4> responses; // low, band, reject, high
        for (auto& response : responses)
            response.resize(length);
        for (int n = 0; n < length; ++n) {
            filter.processSample(n == 0 ? 1.0 : 0.0);
            responses[0][n] = filter.getLowPass();
            responses[1][n] = filter.getBandPass();
            responses[2][n] = filter.getBandReject();
            responses[3][n] = filter.getHighPass();
        }
        const double pi = std::numbers::pi;
        // Prewarping makes the prototype's cutoff land exactly on cutoffHz: at omega = 2 pi fc /
        // fs, s = j * 2 fs tan(pi fc / fs) = j wa.
        const double wa = 2.0 * d.sampleRate * std::tan(pi * d.cutoffHz / d.sampleRate);
        // r is the damping, 1 / (2Q). Q 5 gives r = 0.1, and Q 0.3 gives r = 1.67.
        const double r = 0.5 / d.q;
        for (double hertz : {10.0, 200.0, d.cutoffHz, 3000.0, 20000.0}) {
            const double omega = dsptest::hertzToOmega(hertz, d.sampleRate);
            // s is the analog frequency that the bilinear transform maps onto the digital
            // frequency omega.
            const std::complex<double> s(0.0, 2.0 * d.sampleRate * std::tan(omega / 2.0));
            const auto denominator = s * s + 2.0 * r * wa * s + wa * wa;
            // The order matches responses[]: low, band, reject, high.
            const std::complex<double> expected[] = {
                wa * wa / denominator, wa * s / denominator,
                (s * s + wa * wa) / denominator, s * s / denominator,
            };
            for (int output = 0; output < 4; ++output) {
                const auto actual = dsptest::spectrumAt(responses[output], omega);
                // The error bound is relative to the expected magnitude plus one, so it stays
                // meaningful both near the passband peak and deep in the stop band.
                EXPECT_NEAR(std::abs(actual - expected[output]), 0.0,
                            1e-8 * (1.0 + std::abs(expected[output])))
                    << "output " << output << " of " << d.cutoffHz << " Hz, Q " << d.q
                    << " at " << hertz << " Hz";
            }
        }
    }
}

TEST(StateVariableFilter, ZeroCutoffSendsEverythingToHighPass)
{
    // With zero cutoff, wa = 0 and the prototype's high pass is s^2 / s^2 = 1. The outputs are
    // checked for exact equality, not just closeness.
    StateVariableFilter filter(0.0, 48000.0);
    for (double x : whiteNoise(100)) {
        filter.processSample(x);
        ASSERT_EQ(filter.getHighPass(), x);
        ASSERT_EQ(filter.getBandReject(), x);
        ASSERT_EQ(filter.getLowPass(), 0.0);
        ASSERT_EQ(filter.getBandPass(), 0.0);
    }
}

TEST(StateVariableFilter, ConstantInputSettlesInTheLowPass)
{
    StateVariableFilter filter(1000.0, 44100.0);
    for (int n = 0; n < 5000; ++n)
        filter.processSample(1.0);
    // At DC (s = 0) the prototype gives low pass 1, band pass 0, high pass 0, and band reject wa^2
    // / wa^2 = 1.
    EXPECT_NEAR(filter.getLowPass(), 1.0, 1e-12);
    EXPECT_NEAR(filter.getBandPass(), 0.0, 1e-12);
    EXPECT_NEAR(filter.getHighPass(), 0.0, 1e-12);
    EXPECT_NEAR(filter.getBandReject(), 1.0, 1e-12);
}

// Runs `filter` and `reference` side by side and expects identical low-pass outputs.
void expectSameOutputs(StateVariableFilter filter, StateVariableFilter reference, double tolerance)
{
    // Both filters are taken by value, so the callers' copies keep their state. Each step compares
    // the low and high pass outputs.
    for (double x : whiteNoise(500, 7)) {
        filter.processSample(x);
        reference.processSample(x);
        ASSERT_NEAR(filter.getLowPass(), reference.getLowPass(), tolerance);
        ASSERT_NEAR(filter.getHighPass(), reference.getHighPass(), tolerance);
    }
}

TEST(StateVariableFilter, FrequencyChangesKeepStateAndSetupsClearIt)
{
    StateVariableFilter running(800.0, 44100.0, 3.0);
    for (double x : whiteNoise(300, 3))
        running.processSample(x);

    // The copy carries the running filter's state. Setting the same frequency and Q must then
    // change nothing, at zero tolerance, so setFrequencyWithQ keeps the state.
    StateVariableFilter swept = running;
    swept.setFrequencyWithQ(800.0, 44100.0, 3.0);
    expectSameOutputs(swept, running, 0.0);

    StateVariableFilter restarted = running;
    // setupWithQ must make the copy match a newly built filter exactly, so it clears the state the
    // copy brought along.
    restarted.setupWithQ(800.0, 44100.0, 3.0);
    expectSameOutputs(restarted, StateVariableFilter(800.0, 44100.0, 3.0), 0.0);

    StateVariableFilter plain(800.0, 44100.0);
    for (double x : whiteNoise(300, 3))
        plain.processSample(x);
    StateVariableFilter plainSwept = plain;
    plainSwept.setFrequency(800.0, 44100.0);
    // The same rule applies without Q: setFrequency keeps the state, and setup clears it.
    expectSameOutputs(plainSwept, plain, 0.0);
    StateVariableFilter plainRestarted = plain;
    plainRestarted.setup(800.0, 44100.0);
    expectSameOutputs(plainRestarted, StateVariableFilter(800.0, 44100.0), 0.0);
}

TEST(StateVariableFilter, SetFrequencyDropsTheQualityFactor)
{
    StateVariableFilter filter(400.0, 44100.0, 2.0);
    // The filter was built with Q 2, but after setFrequency it must match the two-argument
    // constructor. Without a Q argument, the Q is not kept.
    filter.setFrequency(400.0, 44100.0);
    expectSameOutputs(filter, StateVariableFilter(400.0, 44100.0), 0.0);
}

// A cutoff at half the rate puts the prewarp's tangent on its pole, and past it the tangent
// turns negative and the filter runs away. Such cutoffs are designed at 0.475 of the rate: the
// same filter as one set there, whose impulse response dies away in every output.
TEST(StateVariableFilter, CutoffsFromHalfTheRateUpAreHeldBelowIt)
{
    // Each design is at or above half its rate. For example, 4000 Hz at 8000 Hz is exactly half,
    // and 3000 Hz at 1000 Hz is three times the rate. Each must behave like 0.475 of the rate,
    // such as 3800 Hz at 8000 Hz.
    const Design beyond[] = {
        {4000.0, 8000.0, 1.0}, {7000.0, 8000.0, 1.0}, {5522.0, 11025.0, 1.0}, {7000.0, 12000.0, 4.0},
        {3750.0, 4000.0, 1.0}, {3000.0, 1000.0, 0.25}, {5.0, 1.0, 1.0},
    };
    for (const Design& d : beyond) {
        StateVariableFilter filter = makeFilter(d);
        StateVariableFilter held = makeFilter({0.475 * d.sampleRate, d.sampleRate, d.q});
        // The cutoff set while running is held as well.
        StateVariableFilter swept(100.0, d.sampleRate, d.q);
        // The swept filter starts at 100 Hz, so only setFrequencyWithQ can bring it to the held
        // cutoff.
        swept.setFrequencyWithQ(d.cutoffHz, d.sampleRate, d.q);
        double tail = 0.0;
        for (int n = 0; n < 4000; ++n) {
            const double x = n == 0 ? 1.0 : 0.0;
            filter.processSample(x);
            held.processSample(x);
            swept.processSample(x);
            const double outputs[] = {filter.getLowPass(), filter.getBandPass(), filter.getBandReject(),
                                      filter.getHighPass()};
            // Equality is exact, so the clamp must produce the same coefficients as a design made
            // at 0.475 of the rate.
            ASSERT_EQ(filter.getLowPass(), held.getLowPass()) << d.cutoffHz << " Hz at " << d.sampleRate;
            ASSERT_EQ(filter.getHighPass(), held.getHighPass()) << d.cutoffHz << " Hz at " << d.sampleRate;
            ASSERT_EQ(swept.getLowPass(), held.getLowPass()) << d.cutoffHz << " Hz at " << d.sampleRate;
            // tail keeps the largest magnitude of any of the four outputs over samples 3000 to
            // 3999.
            for (double output : outputs)
                tail = n >= 3000 ? std::max(tail, std::fabs(output)) : tail;
        }
        // A tail under 1e-12 shows the impulse response has decayed, so the held filter is stable.
        EXPECT_LT(tail, 1e-12) << d.cutoffHz << " Hz at " << d.sampleRate << " Hz, Q " << d.q;
    }
}

TEST(StateVariableFilter, StoredDefaultsEqualTheComputed440HzDesign)
{
    StateVariableFilter stored(1000.0, 48000.0, 4.0);
    // Processing a sample first leaves state behind, so the test also requires setDefaults to
    // clear the state, not only to reload the coefficients.
    stored.processSample(1.0);
    stored.setDefaults();
    // The small tolerance, instead of zero, allows the stored coefficients to differ from the
    // computed 440 Hz at 44.1 kHz design by rounding.
    expectSameOutputs(stored, StateVariableFilter(440.0, 44100.0), 1e-14);
}

} // namespace
