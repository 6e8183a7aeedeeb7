// The circuit-model designers: analog prototypes of the input, gain and tone-stack networks,
// mapped to digital sections by the bilinear transform; and the two cabinet shelves.
#include "core/plugincore.h"
#include "dsp/biquad.h"

namespace {

// A first-order network (no s^2 terms) is mapped as a first-order section. Through the
// second-order bilinear design its numerator and denominator would both carry the factor
// (1 + z^-1): the transfer function is the same, but the section's recursion keeps a pole at
// exactly z = -1. Nothing damps that mode, so whenever the state does not match the
// coefficients (a redesign while audio runs: a gain or treble move, a program change) it is
// left ringing at half the sample rate for good, and the tube stages after it mix that tone
// with the signal into products at fs/2 - k f.
void designFromPrototype(BiQuad& target, const circuit::AnalogPrototype& p, double sampleRateHz)
{
    if (p.n2 == 0.0 && p.d2 == 0.0) {
        // s = K (1 - z^-1) / (1 + z^-1), multiplied through by (1 + z^-1) once.
        const double k = 2.0 * sampleRateHz;
        target.setCoefficients(0.0, p.n0 - p.n1 * k, p.n1 * k + p.n0, 0.0, p.d0 - p.d1 * k, p.d1 * k + p.d0);
        return;
    }
    target.designBilinear(p.n2, p.n1, p.n0, p.d2, p.d1, p.d0, sampleRateHz);
}

void applyShelf(BiQuadPair& target, int lane, const circuit::DigitalCoefficients& c)
{
    target.setCoefficients(lane, c.b2, c.b1, c.b0, c.a2, c.a1, c.a0);
}

}  // namespace

void PluginCore::designInputFilter(double frequencyHz, double sampleRateHz, BiQuad& target)
{
    designFromPrototype(target, circuit::inputNetwork(frequencyHz, voicing()), sampleRateHz);
}

void PluginCore::designGainFilter(double gain, double sampleRateHz, BiQuad& target)
{
    designFromPrototype(target, circuit::gainNetwork(gain, voicing()), sampleRateHz);
}

void PluginCore::designBassMidFilter(double mids, double bass, double sampleRateHz, BiQuad& target, double slope)
{
    designFromPrototype(target, circuit::bassMidNetwork(mids, bass, slope, voicing()), sampleRateHz);
}

void PluginCore::designTrebleFilter(double treble, double sampleRateHz, BiQuad& target, double slope)
{
    designFromPrototype(target, circuit::trebleNetwork(treble, slope, voicing()), sampleRateHz);
}

void PluginCore::designLowShelf(double frequencyHz, double gainDb, double sampleRateHz, int32_t channel)
{
    if (channel == 0 || channel == 1)
        applyShelf(chain.cabinet.lowShelf, channel, circuit::lowShelf(frequencyHz, gainDb, sampleRateHz));
}

void PluginCore::designHighShelf(double frequencyHz, double gainDb, double sampleRateHz, int32_t channel)
{
    if (channel == 0 || channel == 1)
        applyShelf(chain.cabinet.highShelf, channel, circuit::highShelf(frequencyHz, gainDb, sampleRateHz));
}
