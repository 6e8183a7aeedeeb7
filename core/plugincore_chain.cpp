// The per-frame amplifier chain. Audio thread only; no allocation, no lock. Bound members that
// the editor may write at any time are read with single relaxed loads.
#include <cmath>

#include "PluginKernel/relaxedaccess.h"
#include "core/channelcontrols.h"
#include "core/controlids.h"

namespace {

// Samples below this magnitude enter the chain as silence.
constexpr double inputGateLevel = 1e-12;

// The input gate: silence, NaN and infinities enter as 0. A non-finite sample would otherwise
// poison the recursive filters' states for good, since nothing in the chain ever clears them.
double gateInput(float sample)
{
    const double x = sample;
    return std::isfinite(x) && std::fabs(x) >= inputGateLevel ? x : 0.0;
}

// One tube stage: drive, grid conduction, the 3750 Hz pre-stage low-pass (in circuit only with
// grid conduction on: before the stage when switched to "pre", after it otherwise), then the
// stage's transfer curve.
template <class Stage>
[[gnu::always_inline]] inline double runTubeStage(Stage& stage, StateVariableFilter& preFilter,
                                                   TransferCurveTable& shaper, int32_t conduction,
                                                   int32_t preFilterFirst, double drive, double y)
{
    const bool conducting = conduction == 1;
    if (conducting && preFilterFirst == 1) {
        preFilter.processSample(y);
        y = preFilter.getLowPass();
    }
    stage.processSample(y * drive);
    double z = stage.getOutput();
    if (conducting && preFilterFirst == 0) {
        preFilter.processSample(z);
        z = preFilter.getLowPass();
    }
    shaper.processSample(z);
    return shaper.getOutput();
}

struct InputRouting {
    int left, right;  // input channel each chain takes
};

// "Stereo", "Left", "Right", "Swap"; an index outside the list routes as "Stereo".
InputRouting stereoRouting(int32_t inputChannel)
{
    switch (inputChannel) {
    case 1: return {0, 0};
    case 2: return {1, 1};
    case 3: return {1, 0};
    default: return {0, 1};
    }
}

}  // namespace

// The per-frame switches and levels of one channel, each read once per frame with a single
// relaxed load (the editor may write them at any time).
struct PluginCore::FrameControls {
    double trim, stage1Push, stage2Push, powerAmpPush;
    int32_t stage1Conduction, stage1PreFilter, stage2Conduction, stage2PreFilter, cabCutOn;
};

inline PluginCore::FrameControls PluginCore::frameControls(int channel) const
{
    const ChannelControls& c = controlsOf(channel);
    return {loadRelaxed(this->*c.trim),
            loadRelaxed(this->*c.stage1Push),
            loadRelaxed(this->*c.stage2Push),
            loadRelaxed(this->*c.powerAmpPush),
            loadRelaxed(this->*c.stage1Conduction),
            loadRelaxed(this->*c.stage1PreFilter),
            loadRelaxed(this->*c.stage2Conduction),
            loadRelaxed(this->*c.stage2PreFilter),
            loadRelaxed(this->*c.cabCutOn)};
}

// Input gate already applied. Drive asymmetry, then the input network with trim and scale.
inline double PluginCore::runInputStage(ChannelDsp& dsp, const FrameControls& controls, double x)
{
    if (x < 0.0)
        x *= dsp.negativeInputGain;
    return dsp.inputFilter.processSample(x) * (controls.trim * inputScale);
}

inline double PluginCore::runFirstStage(ChannelDsp& dsp, const FrameControls& controls, double y)
{
    y = runTubeStage(dsp.stage1, dsp.preStage1, dsp.shaper1, controls.stage1Conduction, controls.stage1PreFilter,
                     controls.stage1Push, y);
    return dsp.gainFilter.processSample(y) * gainScale;
}

inline double PluginCore::runToneAndSecondStage(ChannelDsp& dsp, const FrameControls& controls, double y,
                                                bool modernOrder)
{
    if (!modernOrder) {
        // Vintage: tone stack, then the second stage.
        const double treble = dsp.trebleFilter.processSample(y);
        const double bassMid = dsp.bassMidFilter.processSample(y);
        const double u = bassMidWeight * bassMid + trebleWeight * treble;
        return runTubeStage(dsp.stage2, dsp.preStage2, dsp.shaper2, controls.stage2Conduction,
                            controls.stage2PreFilter, controls.stage2Push, u);
    }
    // Modern: the second stage at half drive, then the tone stack on twice its output.
    const double w = 2.0 * runTubeStage(dsp.stage2, dsp.preStage2, dsp.shaper2, controls.stage2Conduction,
                                        controls.stage2PreFilter, controls.stage2Push * 0.5, y);
    const double treble = dsp.trebleFilter.processSample(w);
    const double bassMid = dsp.bassMidFilter.processSample(w);
    return bassMidWeight * bassMid + trebleWeight * treble;
}

inline double PluginCore::runPowerAmp(ChannelDsp& dsp, const FrameControls& controls, double y)
{
    dsp.powerAmp.processSample(y * controls.powerAmpPush);
    dsp.shaper3.processSample(dsp.powerAmp.getOutput());
    return dsp.shaper3.getOutput() * dsp.powerAmpCompensation;
}

inline double PluginCore::runCabinet(ChannelDsp& dsp, const FrameControls& controls, double y)
{
    CabinetBlock& cabinet = dsp.cabinet;
    cabinet.lowCut.processSample(y);
    y = cabinet.lowCut.getHighPass();
    cabinet.highCut1.processSample(y);
    y = cabinet.highCut1.getLowPass();
    cabinet.highCut2.processSample(y);
    y = cabinet.highCut2.getLowPass();
    if (controls.cabCutOn != 0) {
        cabinet.notch.processSample(y);
        y = cabinet.notch.getBandReject();
    }
    y = cabinet.lowShelf.processSample(y);
    return cabinet.highShelf.processSample(y);
}

template <int Count>
void PluginCore::renderChains(double (&y)[2], const bool (&modern)[2])
{
    FrameControls controls[Count];
    for (int c = 0; c < Count; ++c)
        controls[c] = frameControls(c);
    for (int c = 0; c < Count; ++c)
        y[c] = runInputStage(channels[c], controls[c], y[c]);
    for (int c = 0; c < Count; ++c)
        y[c] = runFirstStage(channels[c], controls[c], y[c]);
    for (int c = 0; c < Count; ++c)
        y[c] = runToneAndSecondStage(channels[c], controls[c], y[c], modern[c]);
    // One switch serves both power amplifiers, one both cabinet blocks (0 is "ON").
    if (loadRelaxed(m_uPAOFFON) != 0)
        for (int c = 0; c < Count; ++c)
            y[c] = runPowerAmp(channels[c], controls[c], y[c]);
    if (loadRelaxed(m_uCabONOFF) == 0)
        for (int c = 0; c < Count; ++c)
            y[c] = runCabinet(channels[c], controls[c], y[c]);
}

bool PluginCore::renderFrame(AudioFrameInfo& frame)
{
    // MIDI is dispatched for the queue's bookkeeping; onMidiEvent ignores it in this core.
    if (frame.midiQueue != nullptr)
        frame.midiQueue->dispatchEventsAt(frame.currentFrame);

    const bool monoIn = frame.inputFormat == kCFMono;
    const bool stereoIn = frame.inputFormat == kCFStereo;
    const bool monoOut = frame.outputFormat == kCFMono;
    const bool stereoOut = frame.outputFormat == kCFStereo;
    if (!((monoIn && (monoOut || stereoOut)) || (stereoIn && stereoOut)))
        return false;

    // Stage order of both chains: the left runs modern for "ModVint" and "Modern", the right
    // for "VintMod" and "Modern".
    const int32_t order = loadRelaxed(m_uVintMod);
    const bool leftModern = order == 2 || order == 3;
    const bool rightModern = order == 1 || order == 3;
    const bool impulseStageOn = loadRelaxed(m_uTonalModsOFFON) != 0;
    const int32_t toneMode = loadRelaxed(m_uToneMode);

    const bool modern[2] = {leftModern, rightModern};
    if (monoOut) {
        double y[2] = {gateInput(frame.inputFrame[0]), 0.0};
        renderChains<1>(y, modern);
        double left = y[0];
        if (impulseStageOn)
            impulseResponses.processMono(toneMode, left, loadRelaxed(m_dToneGainL));
        frame.outputFrame[0] = static_cast<float>((loadRelaxed(m_dVolume) * channels[0].outputGain) * left);
        return true;
    }

    // A mono input feeds both chains.
    const InputRouting routing = stereoIn ? stereoRouting(loadRelaxed(m_uInputChannel)) : InputRouting{0, 0};
    double y[2] = {gateInput(frame.inputFrame[routing.left]), gateInput(frame.inputFrame[routing.right])};
    renderChains<2>(y, modern);
    double left = y[0];
    double right = y[1];
    if (impulseStageOn)
        impulseResponses.processStereo(toneMode, left, right, loadRelaxed(m_dToneGainL), loadRelaxed(m_dToneGainR));

    frame.outputFrame[0] = static_cast<float>((loadRelaxed(m_dVolume) * channels[0].outputGain) * left);
    if (loadRelaxed(m_uOutputChannel) == 0)
        frame.outputFrame[1] = static_cast<float>((loadRelaxed(m_dVolumeR) * channels[1].outputGain) * right);
    else
        frame.outputFrame[1] = frame.outputFrame[0];
    return true;
}
