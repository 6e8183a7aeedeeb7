#pragma once
// White-box access to a PluginCore's DSP objects for the tests (a friend of PluginCore).
#include "core/plugincore.h"
#include "dsp/biquad.h"
#include "dsp/transfercurvetable.h"

class PluginCoreProbe {
public:
    enum class Section { input, gain, bassMid, treble, lowShelf, highShelf };

    explicit PluginCoreProbe(PluginCore& core) : core(core) {}

    BiQuad& section(Section which, int channel) const
    {
        PluginCore::ChannelDsp& dsp = core.channels[channel];
        switch (which) {
        case Section::input: return dsp.inputFilter;
        case Section::gain: return dsp.gainFilter;
        case Section::bassMid: return dsp.bassMidFilter;
        case Section::treble: return dsp.trebleFilter;
        case Section::lowShelf: return dsp.cabinet.lowShelf;
        case Section::highShelf: break;
        }
        return dsp.cabinet.highShelf;
    }

    TransferCurveTable& shaper(int stage, int channel) const
    {
        PluginCore::ChannelDsp& dsp = core.channels[channel];
        return stage == 1 ? dsp.shaper1 : stage == 2 ? dsp.shaper2 : dsp.shaper3;
    }

    double negativeInputGain(int channel) const { return core.channels[channel].negativeInputGain; }
    double outputGain(int channel) const { return core.channels[channel].outputGain; }
    double powerAmpCompensation(int channel) const { return core.channels[channel].powerAmpCompensation; }
    int32_t wholeHertzRate() const { return core.wholeHertzRate; }
    ImpulseResponseStage& impulseResponses() const { return core.impulseResponses; }

private:
    PluginCore& core;
};
