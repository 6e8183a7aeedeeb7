#pragma once

#include <cstdint>

enum class OscillatorWaveform : int32_t
{
    kTriangle = 0,
    kSine = 1,
    kSaw = 2,
};

// The four outputs of one oscillator step: the waveform, its inverse, the waveform a quarter
// period ahead (quadrature) and that inverted. Each lies in -1 ... +1.
struct OscillatorOutput
{
    double normal;
    double inverted;
    double quadrature;
    double quadratureInverted;
};

// Low-frequency oscillator driven by a phase in 0 ... 1 that advances by a fixed increment per
// step (frequency / sample rate; negative increments run backwards). The sine comes from a
// parabolic approximation refined by one correction step, good to about 1e-3.
// Threading: not shared; run on one thread. Nothing allocates.
class Oscillator
{
public:
    Oscillator() = default;

    void setWaveform(OscillatorWaveform newWaveform) { waveform = newWaveform; }
    // Sets the increment to frequencyHz / sampleRate (cycles per step).
    void setFrequency(double frequencyHz, double sampleRate);
    void setPhase(double newPhase) { phase = newPhase; }
    double getPhase() const { return phase; }

    // The outputs at the current phase; then the phase advances (wrapped on the next call).
    OscillatorOutput renderOutputs();

private:
    double valueAt(double position) const;

    OscillatorWaveform waveform = OscillatorWaveform::kSine;
    double phase = 0.0;
    double phaseIncrement = 0.0;
    double quadraturePhase = 0.25;
    // Sine approximation on x in -pi ... pi: y = B x + C x|x|, then y + P (y|y| - y).
    double sineB = 1.2732395447351628;     // 4 / pi
    double sineC = -0.40528473456935109;   // -4 / pi^2
    double sineP = 0.225;
};
