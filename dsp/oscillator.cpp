/*
 * Each step wraps the phase, sets the quadrature phase a quarter cycle ahead, evaluates the
 * waveform at both phases and then advances the phase.
 */
#include "dsp/oscillator.h"

#include <cmath>

namespace {
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
} // namespace

void Oscillator::setFrequency(double frequencyHz, double sampleRate)
{
    phaseIncrement = frequencyHz / sampleRate;
}

OscillatorOutput Oscillator::renderOutputs()
{
    // The phase wraps only here, by one period: 0.95 advanced by 0.1 reads 0.05 on the next call.
    if (phaseIncrement > 0.0 && phase >= 1.0)
        phase -= 1.0;
    else if (phaseIncrement < 0.0 && phase <= 0.0)
        phase += 1.0;

    quadraturePhase = phase + 0.25;
    if (quadraturePhase >= 1.0)
        quadraturePhase -= 1.0;

    const double normal = valueAt(phase);
    const double quadrature = valueAt(quadraturePhase);
    phase += phaseIncrement;
    return {normal, -normal, quadrature, -quadrature};
}

double Oscillator::valueAt(double position) const
{
    switch (waveform) {
    case OscillatorWaveform::kSine: {
        const double x = pi - twoPi * position; // sin(x) == sin(2 pi position)
        const double y = sineB * x + sineC * x * std::abs(x);
        // At position 0.25, x = pi/2 gives y = 2 - 1 = 1, so the correction term is zero and the
        // peak stays exactly 1.
        return sineP * (y * std::abs(y) - y) + y;
    }
    case OscillatorWaveform::kTriangle:
        return 2.0 * std::abs(2.0 * position - 1.0) - 1.0;
    case OscillatorWaveform::kSaw:
        return 2.0 * position - 1.0;
    }
    return 0.0;
}
