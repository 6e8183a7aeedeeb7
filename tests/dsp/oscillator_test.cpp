/*
 * Checks the oscillator's per-call rendering. Each renderOutputs call returns the normal,
 * inverted, quadrature and inverted-quadrature values for the current phase. It then advances the
 * phase by frequency over sample rate. The phase is wrapped into [0, 1) only at the start of the
 * next call. The quadrature output reads the phase a quarter period later.
 */
#include "dsp/oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(Oscillator, SawOutputsAndPhaseWrap)
{
    Oscillator oscillator;
    oscillator.setWaveform(OscillatorWaveform::kSaw);
    oscillator.setFrequency(9600.0, 48000.0); // increment 0.2
    oscillator.setPhase(0.9);
    // Saw is 2 * phase - 1: 0.9 gives 0.8, and 0.9 + 0.25 wraps to 0.15, giving -0.7.
    const OscillatorOutput first = oscillator.renderOutputs();
    EXPECT_NEAR(first.normal, 0.8, 1e-12);
    EXPECT_NEAR(first.inverted, -0.8, 1e-12);
    EXPECT_NEAR(first.quadrature, -0.7, 1e-12);          // quadrature phase 0.15
    EXPECT_NEAR(first.quadratureInverted, 0.7, 1e-12);
    // getPhase still shows 0.9 + 0.2 unwrapped; the wrap to 0.1 happens inside the next render.
    EXPECT_NEAR(oscillator.getPhase(), 1.1, 1e-12);        // wrapped on the next call
    const OscillatorOutput second = oscillator.renderOutputs();
    EXPECT_NEAR(second.normal, -0.8, 1e-12);               // phase 0.1
    EXPECT_NEAR(second.quadrature, -0.3, 1e-12);           // quadrature phase 0.35
}

TEST(Oscillator, BackwardsPhaseWrapsUpwards)
{
    Oscillator oscillator;
    oscillator.setWaveform(OscillatorWaveform::kSaw);
    oscillator.setFrequency(-4800.0, 48000.0); // increment -0.1
    oscillator.setPhase(0.05);
    // A negative increment takes the phase below zero, and the next call wraps it up to 0.95,
    // giving a saw value of 0.9.
    oscillator.renderOutputs();                             // phase now -0.05
    EXPECT_NEAR(oscillator.renderOutputs().normal, 2.0 * 0.95 - 1.0, 1e-12);
}

// The sine approximation follows sin(2 pi phase), its quadrature cos(2 pi phase); the
// triangle runs from +1 at phase 0 down to -1 at phase 0.5.
TEST(Oscillator, WaveformsOverOnePeriod)
{
    // No waveform is set, so this renders the default sine.
    Oscillator sine;
    sine.setFrequency(1.0, 1000.0);
    Oscillator triangle;
    triangle.setWaveform(OscillatorWaveform::kTriangle);
    triangle.setFrequency(1.0, 1000.0);
    for (int n = 0; n < 1000; ++n) {
        const double phase = n / 1000.0;
        const double angle = 2.0 * std::numbers::pi * phase;
        const OscillatorOutput s = sine.renderOutputs();
        ASSERT_NEAR(s.normal, std::sin(angle), 1.1e-3) << "phase " << phase;
        ASSERT_NEAR(s.quadrature, std::cos(angle), 1.1e-3) << "phase " << phase;
        const double expectedTriangle = 2.0 * std::abs(2.0 * phase - 1.0) - 1.0;
        ASSERT_NEAR(triangle.renderOutputs().normal, expectedTriangle, 1e-12);
    }
}

TEST(Oscillator, UnknownWaveformIsSilent)
{
    Oscillator oscillator;
    // Value 3 is outside the listed waveforms; all outputs are 0, yet the phase still advances by
    // 0.1.
    oscillator.setWaveform(static_cast<OscillatorWaveform>(3));
    oscillator.setFrequency(100.0, 1000.0);
    oscillator.setPhase(0.3);
    const OscillatorOutput out = oscillator.renderOutputs();
    EXPECT_EQ(out.normal, 0.0);
    EXPECT_EQ(out.quadrature, 0.0);
    EXPECT_NEAR(oscillator.getPhase(), 0.4, 1e-12);
}

} // namespace
