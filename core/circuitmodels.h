#pragma once
// Analog models of the amplifier's passive networks, as the continuous-time transfer functions
//     H(s) = (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0)
// that BiQuad::designBilinear maps to a digital section, and the two cabinet shelves as
// digital coefficients after the Audio EQ Cookbook. Pure functions: no state, no allocation.
// Resistances in ohms, capacitances in farads, frequencies in hertz.

namespace circuit {

struct AnalogPrototype {
    double n2, n1, n0, d2, d1, d0;
};

// Unnormalized digital biquad coefficients (the BiQuad divides by a0).
struct DigitalCoefficients {
    double b0, b1, b2, a0, a1, a2;
};

// Capacitor scaling of the voicing: the bass voicing doubles every capacitance, which moves
// every corner of the networks one octave down.
enum class Voicing { guitar, bass };

inline constexpr double capacitanceScale(Voicing voicing) { return voicing == Voicing::bass ? 2.0 : 1.0; }

// Input network: a first-order shelf. Low frequencies see the divider R1/(R1+R2+R3) (0.32 for
// f = 100 Hz), high frequencies R1/(R1+R2) once C shorts R3.
AnalogPrototype inputNetwork(double cornerHz, Voicing voicing);

// Gain network between the tube stages: a first-order high-pass with pass-band gain
// (1 MOhm * gain + 1.8 kOhm) / 1.0018 MOhm; gain is the control value 0.01..1.
AnalogPrototype gainNetwork(double gain, Voicing voicing);

// Bass-and-mid part of the tone stack: second-order band shaping from the mids, bass and slope
// controls (slope scales the 100 kOhm slope resistor).
AnalogPrototype bassMidNetwork(double mids, double bass, double slope, Voicing voicing);

// Treble part of the tone stack: first-order high-pass through the 250 pF treble capacitor.
AnalogPrototype trebleNetwork(double treble, double slope, Voicing voicing);

// Cookbook shelves with shelf slope 1; gainDb is the shelf gain, A = 10^(gainDb / 40). A shelf
// frequency above 0.475 of the rate is designed at that fraction (dsp/designcorner.h).
DigitalCoefficients lowShelf(double frequencyHz, double gainDb, double sampleRateHz);
DigitalCoefficients highShelf(double frequencyHz, double gainDb, double sampleRateHz);

}  // namespace circuit
