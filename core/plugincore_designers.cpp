// The circuit-model designers: analog prototypes of the input, gain and tone-stack networks,
// mapped to digital sections by the bilinear transform; and the two cabinet shelves.
#include "core/plugincore.h"
#include "dsp/biquad.h"

namespace {

void designFromPrototype(BiQuad& target, const circuit::AnalogPrototype& p, double sampleRateHz)
{
    target.designBilinear(p.n2, p.n1, p.n0, p.d2, p.d1, p.d0, sampleRateHz);
}

void applyShelf(BiQuad& target, const circuit::DigitalCoefficients& c)
{
    target.setCoefficients(c.b2, c.b1, c.b0, c.a2, c.a1, c.a0);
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
        applyShelf(*channels[channel].cabinet.lowShelf, circuit::lowShelf(frequencyHz, gainDb, sampleRateHz));
}

void PluginCore::designHighShelf(double frequencyHz, double gainDb, double sampleRateHz, int32_t channel)
{
    if (channel == 0 || channel == 1)
        applyShelf(*channels[channel].cabinet.highShelf, circuit::highShelf(frequencyHz, gainDb, sampleRateHz));
}
