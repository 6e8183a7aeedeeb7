#include "core/circuitmodels.h"

#include <cmath>

#include "dsp/designcorner.h"

namespace circuit {

AnalogPrototype inputNetwork(double cornerHz, Voicing voicing)
{
    // R1 and R2 scale with 1/f so that the network keeps its shape when the corner moves;
    // at the product's 100 Hz they are 1 kOhm and 625 Ohm. R3 = 1.5 kOhm is bypassed by C.
    const double c = 1e-6 * capacitanceScale(voicing);
    const double r1 = 100000.0 / cornerHz;
    const double r2 = 62500.0 / cornerHz;
    const double r3 = 1500.0;
    return {0.0, r3 * c * r1, r1, 0.0, r3 * c * (r1 + r2), r1 + r3 + r2};
}

AnalogPrototype gainNetwork(double gain, Voicing voicing)
{
    // 4.7 nF into the 1 MOhm gain pot (wiper at gain) in series with 1.8 kOhm.
    const double c = 4.7e-9 * capacitanceScale(voicing);
    return {0.0, c * (1000000.0 * gain + 1800.0), 0.0, 0.0, 1001800.0 * c, 1.0};
}

AnalogPrototype bassMidNetwork(double mids, double bass, double slope, Voicing voicing)
{
    // C1 = 100 nF, C2 = 47 nF; 10 kOhm mids pot, 250 kOhm bass pot, 38 kOhm plate-side
    // resistance plus the 100 kOhm slope resistor Rs.
    const double scale = capacitanceScale(voicing);
    const double c1 = 1e-7 * scale;
    const double c2 = 4.7e-8 * scale;
    const double rs = 100000.0 * slope;
    const double midBass = 2.5e9 * c1 * c2 * mids * bass;
    const double first = 10000.0 * mids * (c1 + c2) + 250000.0 * bass * c1;
    return {midBass,
            first,
            0.0,
            250000.0 * c1 * c2 * bass * (38000.0 + rs) + midBass,
            (rs + 38000.0) * (c1 + c2) + first,
            1.0};
}

AnalogPrototype trebleNetwork(double treble, double slope, Voicing voicing)
{
    // C = 250 pF into the 250 kOhm treble pot, against Rs and the 38 kOhm source resistance.
    const double c = 2.5e-10 * capacitanceScale(voicing);
    const double rs = 100000.0 * slope;
    return {0.0, c * treble * rs * rs, 0.0, 0.0, c * (250000.0 * (rs + 38000.0) + 38000.0 * rs), rs + 38000.0};
}

namespace {

struct ShelfTerms {
    double a, cosW0, twoSqrtAAlpha;
};

ShelfTerms shelfTerms(double frequencyHz, double gainDb, double sampleRateHz)
{
    const double a = std::pow(10.0, gainDb * 0.025);
    // At w0 = pi both poles sit on the unit circle at z = -1; beyond it they leave it.
    const double shelfHz = designcorner::heldBelowHalfTheRate(frequencyHz, sampleRateHz);
    const double w0 = 6.283185307179586 * shelfHz / sampleRateHz;
    // With shelf slope 1: 2 sqrt(A) alpha = sqrt(A) sin(w0) sqrt(2).
    return {a, std::cos(w0), std::sqrt(a) * std::sin(w0) * 1.4142135623730951};
}

}  // namespace

DigitalCoefficients lowShelf(double frequencyHz, double gainDb, double sampleRateHz)
{
    const auto [a, c, k] = shelfTerms(frequencyHz, gainDb, sampleRateHz);
    return {a * ((a + 1.0) - (a - 1.0) * c + k),
            2.0 * a * ((a - 1.0) - (a + 1.0) * c),
            a * ((a + 1.0) - (a - 1.0) * c - k),
            (a + 1.0) + (a - 1.0) * c + k,
            -2.0 * ((a - 1.0) + (a + 1.0) * c),
            (a + 1.0) + (a - 1.0) * c - k};
}

DigitalCoefficients highShelf(double frequencyHz, double gainDb, double sampleRateHz)
{
    const auto [a, c, k] = shelfTerms(frequencyHz, gainDb, sampleRateHz);
    return {a * ((a + 1.0) + (a - 1.0) * c + k),
            -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
            a * ((a + 1.0) + (a - 1.0) * c - k),
            (a + 1.0) - (a - 1.0) * c + k,
            2.0 * ((a - 1.0) - (a + 1.0) * c),
            (a + 1.0) - (a - 1.0) * c - k};
}

}  // namespace circuit
