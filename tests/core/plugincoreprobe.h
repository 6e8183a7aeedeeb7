#pragma once
// White-box access to a PluginCore's DSP objects for the tests (a friend of PluginCore).
#include "core/plugincore.h"
#include "dsp/biquad.h"
#include "dsp/transfercurvetable.h"

class PluginCoreProbe {
public:
    enum class Section { input, gain, bassMid, treble, lowShelf, highShelf };

    explicit PluginCoreProbe(PluginCore& core) : core(core) {}

    // A copy of one channel's section (its coefficients; cleared memories).
    BiQuad section(Section which, int channel) const
    {
        PluginCore::ChainDsp& chain = core.chain;
        switch (which) {
        case Section::input: return chain.inputFilter.section(channel);
        case Section::gain: return chain.gainFilter.section(channel);
        case Section::bassMid: return chain.bassMidFilter.section(channel);
        case Section::treble: return chain.trebleFilter.section(channel);
        case Section::lowShelf: return chain.cabinet.lowShelf.section(channel);
        case Section::highShelf: break;
        }
        return chain.cabinet.highShelf.section(channel);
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

    // The chain's vector form, chosen when the core was built, and the widest it is built in.
    VectorForm chainForm() const { return core.chainForm; }
    static constexpr VectorForm widestChainForm = PluginCore::widestChainForm;

private:
    PluginCore& core;
};
