// The per-frame amplifier chain. Audio thread only; no allocation, no lock. Bound members that
// the editor may write at any time are read with single relaxed loads.
#include <cmath>
#include <limits>
#include <type_traits>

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

// The gate for both chains' inputs at once (left in lane 0): the same test per lane, written as
// inputGateLevel <= |x| <= the largest double, which NaN and infinities fail.
ChannelPair gateInputs(float left, float right)
{
    const ChannelPair x{left, right};
    const ChannelPair level = channelpair::magnitude(x);
    const ChannelPair passes =
        channelpair::bothMasks(channelpair::greaterOrEqual(level, channelpair::both(inputGateLevel)),
                               channelpair::lessOrEqual(level, channelpair::both(std::numeric_limits<double>::max())));
    return channelpair::keepWhere(passes, x);
}

// The chain's two ways through a section: both channels at once in the lanes of a ChannelPair,
// or one channel alone (its lane of each pair object; the other lane keeps its state).
struct BothLanes {
    using Value = ChannelPair;
    template <class PerLane> static ChannelPair of(PerLane value) { return ChannelPair{value(0), value(1)}; }
    static ChannelPair pick(ChannelPair both) { return both; }
    static ChannelPair process(BiQuadPair& filter, ChannelPair x) { return filter.process(x); }
    static ChannelPair lowPass(StateVariableFilterPair& filter, ChannelPair x) { return filter.lowPass(x); }
    static ChannelPair highPass(StateVariableFilterPair& filter, ChannelPair x) { return filter.highPass(x); }
    static ChannelPair bandReject(StateVariableFilterPair& filter, ChannelPair x) { return filter.bandReject(x); }
    template <class Stage> static ChannelPair processDriven(Stage& stage, ChannelPair y, ChannelPair drive)
    {
        return stage.processDriven(y, drive);
    }
};

struct OneLane {
    using Value = double;
    int lane;
    template <class PerLane> double of(PerLane value) const { return value(lane); }
    double pick(ChannelPair both) const { return both[lane]; }
    double process(BiQuadPair& filter, double x) const { return filter.processLane(lane, x); }
    double lowPass(StateVariableFilterPair& filter, double x) const { return filter.lowPass(lane, x); }
    double highPass(StateVariableFilterPair& filter, double x) const { return filter.highPass(lane, x); }
    double bandReject(StateVariableFilterPair& filter, double x) const { return filter.bandReject(lane, x); }
    template <class Stage> double processDriven(Stage& stage, double y, double drive) const
    {
        return stage.processLaneDriven(lane, y, drive);
    }
};

// A section whose switches differ between the channels runs each lane on its own.
template <class Section>
ChannelPair laneByLane(ChannelPair y, Section section)
{
    return ChannelPair{section(OneLane{0}, y[0]), section(OneLane{1}, y[1])};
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

// The per-frame switches and levels of both channels (index 0 left, 1 right), each read once per
// frame with a single relaxed load (the editor may write them at any time).
// The levels are built as pairs in registers (left in lane 0): written lane by lane to memory and
// read back as a pair, they would wait for both stores at the head of the chain.
struct PluginCore::FrameControls {
    ChannelPair trim, stage1Push, stage2Push, powerAmpPush;
    int32_t stage1Conduction[2], stage1PreFilter[2], stage2Conduction[2], stage2PreFilter[2], cabCutOn[2];
    bool modernOrder[2];
    bool powerAmpOn, cabinetOn;
    // The impulse-response mode whose input-independent pieces the stereo chain runs between its
    // sections (see prepareImpulsePiece); -1: none.
    int32_t impulseMode = -1;

    // Whether a section's switch is the same for both channels, so both lanes take one way.
    template <class T> static bool same(const T (&values)[2]) { return values[0] == values[1]; }
};

inline PluginCore::FrameControls PluginCore::frameControls() const
{
    FrameControls f;
    f.trim = ChannelPair{loadRelaxed(m_dTrim), loadRelaxed(m_dTrimR)};
    f.stage1Push = ChannelPair{loadRelaxed(m_dLS1Push), loadRelaxed(m_dLS1PushR)};
    f.stage2Push = ChannelPair{loadRelaxed(m_dLS2Push), loadRelaxed(m_dLS2PushR)};
    f.powerAmpPush = ChannelPair{loadRelaxed(m_dPAPush), loadRelaxed(m_dPAPushR)};
    f.stage1Conduction[0] = loadRelaxed(m_uLS1GCondOFFON);
    f.stage1Conduction[1] = loadRelaxed(m_uLS1GCondOFFONR);
    f.stage1PreFilter[0] = loadRelaxed(m_uLS1GCLPFPreOFFON);
    f.stage1PreFilter[1] = loadRelaxed(m_uLS1GCLPFPreOFFONR);
    f.stage2Conduction[0] = loadRelaxed(m_uLS2GCondOFFON);
    f.stage2Conduction[1] = loadRelaxed(m_uLS2GCondOFFONR);
    f.stage2PreFilter[0] = loadRelaxed(m_uLS2GCLPFPreOFFON);
    f.stage2PreFilter[1] = loadRelaxed(m_uLS2GCLPFPreOFFONR);
    f.cabCutOn[0] = loadRelaxed(m_uCabCutOffOn);
    f.cabCutOn[1] = loadRelaxed(m_uCabCutOffOnR);
    // Stage order: the left chain runs modern for "ModVint" and "Modern", the right for
    // "VintMod" and "Modern". One switch serves both power amplifiers, one both cabinet blocks
    // (0 is "ON").
    const int32_t order = loadRelaxed(m_uVintMod);
    f.modernOrder[0] = order == 2 || order == 3;
    f.modernOrder[1] = order == 1 || order == 3;
    f.powerAmpOn = loadRelaxed(m_uPAOFFON) != 0;
    f.cabinetOn = loadRelaxed(m_uCabONOFF) == 0;
    return f;
}

// One preamp tube stage (1 or 2): the drive, grid conduction, the 3750 Hz pre-stage low-pass (in
// circuit only with grid conduction on: before the stage when switched to "pre", after it
// otherwise), then the stage's transfer curve. In the modern order the second stage runs at half
// drive.
template <int Stage, class Lanes>
[[gnu::always_inline]] inline auto PluginCore::runTubeStage(typename Lanes::Value y, const FrameControls& controls, Lanes lanes)
{
    using Value = typename Lanes::Value;
    StateVariableFilterPair& preFilter = Stage == 1 ? chain.preStage1 : chain.preStage2;
    GridConductionStagePair& tube = Stage == 1 ? chain.stage1 : chain.stage2;
    const int32_t(&conduction)[2] = Stage == 1 ? controls.stage1Conduction : controls.stage2Conduction;
    const int32_t(&preFilterFirst)[2] = Stage == 1 ? controls.stage1PreFilter : controls.stage2PreFilter;
    const ChannelPair push = Stage == 1 ? controls.stage1Push : controls.stage2Push;
    auto filterWhere = [&](int32_t position, Value v) -> Value {
        const bool inCircuit[2] = {conduction[0] == 1 && preFilterFirst[0] == position,
                                   conduction[1] == 1 && preFilterFirst[1] == position};
        if constexpr (std::is_same_v<Lanes, OneLane>) {
            return inCircuit[lanes.lane] ? lanes.lowPass(preFilter, v) : v;
        } else {
            if (!FrameControls::same(inCircuit))
                return preFilter.lowPassWhere(channelpair::laneMask(inCircuit[0], inCircuit[1]), v);
            return inCircuit[0] ? lanes.lowPass(preFilter, v) : v;
        }
    };
    // (Times 1 is exact: the other lanes keep their push as it is.)
    const Value drive =
        Stage == 2 ? lanes.pick(push * lanes.of([&](int c) { return controls.modernOrder[c] ? 0.5 : 1.0; }))
                   : lanes.pick(push);
    y = filterWhere(1, y);
    const Value z = filterWhere(0, lanes.processDriven(tube, y, drive));
    if constexpr (std::is_same_v<Lanes, OneLane>) {
        const ChannelDsp& dsp = channels[lanes.lane];
        return (Stage == 1 ? dsp.shaper1 : dsp.shaper2).map(z);
    } else {
        return Stage == 1 ? TransferCurveTable::mapPair(channels[0].shaper1, channels[1].shaper1, z)
                          : TransferCurveTable::mapPair(channels[0].shaper2, channels[1].shaper2, z);
    }
}

// The tone stack and the second tube stage, in the channel's order.
template <class Lanes>
[[gnu::always_inline]] inline auto PluginCore::runToneAndSecondStage(typename Lanes::Value y, const FrameControls& controls, Lanes lanes)
{
    using Value = typename Lanes::Value;
    if constexpr (std::is_same_v<Lanes, BothLanes>) {
        if (!FrameControls::same(controls.modernOrder))
            return laneByLane(y, [&](OneLane one, double x) { return runToneAndSecondStage(x, controls, one); });
    }
    bool modernOrder = controls.modernOrder[0];  // both lanes alike here
    if constexpr (std::is_same_v<Lanes, OneLane>)
        modernOrder = controls.modernOrder[lanes.lane];
    auto toneStack = [&](Value v) -> Value {
        // Both filters take the same input, the treble filter first.
        const Value treble = lanes.process(chain.trebleFilter, v);
        const Value bassMid = lanes.process(chain.bassMidFilter, v);
        return bassMidWeight * bassMid + trebleWeight * treble;
    };
    if (!modernOrder)
        return runTubeStage<2>(toneStack(y), controls, lanes);  // vintage: tone stack, then the stage
    // Modern: the second stage at half drive, then the tone stack on twice its output.
    return toneStack(2.0 * runTubeStage<2>(y, controls, lanes));
}

template <class Lanes>
[[gnu::always_inline]] inline auto PluginCore::runCabinet(typename Lanes::Value y, const FrameControls& controls, Lanes lanes)
{
    CabinetBlock& cabinet = chain.cabinet;
    y = lanes.highPass(cabinet.lowCut, y);
    y = lanes.lowPass(cabinet.highCut1, y);
    y = lanes.lowPass(cabinet.highCut2, y);
    if constexpr (std::is_same_v<Lanes, OneLane>) {
        if (controls.cabCutOn[lanes.lane] != 0)
            y = lanes.bandReject(cabinet.notch, y);
    } else if (!FrameControls::same(controls.cabCutOn)) {
        y = laneByLane(y, [&](OneLane one, double x) {
            return controls.cabCutOn[one.lane] != 0 ? one.bandReject(cabinet.notch, x) : x;
        });
    } else if (controls.cabCutOn[0] != 0) {
        y = lanes.bandReject(cabinet.notch, y);
    }
    y = lanes.process(cabinet.lowShelf, y);
    return lanes.process(cabinet.highShelf, y);
}

// The chain is one long run of dependent arithmetic: each section waits for the one before, and
// the processor has room to spare meanwhile. The impulse-response stage's pieces of the frame that
// do not depend on the frame (sums over earlier frames and spectra) are independent of it, so the
// stereo chain runs them between its sections, where the processor overlaps them with the
// chain's own work; the stage completes the frame after the chain.
template <class Lanes>
[[gnu::always_inline]] inline void PluginCore::prepareImpulsePiece(const FrameControls& controls, int piece)
{
    if constexpr (std::is_same_v<Lanes, BothLanes>) {
        if (controls.impulseMode >= 0)
            impulseResponses.prepareStereo(controls.impulseMode, piece);
    }
}

// One channel's chain, or both side by side, from the gated input to the cabinet block.
template <class Lanes>
[[gnu::always_inline]] inline auto PluginCore::runChain(typename Lanes::Value x, const FrameControls& controls, Lanes lanes)
{
    using Value = typename Lanes::Value;
    // Drive asymmetry: negative input samples are scaled.
    if constexpr (std::is_same_v<Lanes, OneLane>) {
        if (x < 0.0)
            x *= channels[lanes.lane].negativeInputGain;
    } else {
        x = channelpair::select(channelpair::lessThan(x, channelpair::both(0.0)),
                                x * ChannelPair{channels[0].negativeInputGain, channels[1].negativeInputGain}, x);
    }
    // The input network with trim and scale.
    Value y = lanes.process(chain.inputFilter, x) * lanes.pick(controls.trim * inputScale);
    y = runTubeStage<1>(y, controls, lanes);
    prepareImpulsePiece<Lanes>(controls, 0);
    y = lanes.process(chain.gainFilter, y) * gainScale;
    y = runToneAndSecondStage(y, controls, lanes);
    prepareImpulsePiece<Lanes>(controls, 1);
    if (controls.powerAmpOn) {
        const Value push = lanes.pick(controls.powerAmpPush);
        const Value z = lanes.processDriven(chain.powerAmp, y, push);
        const Value compensation = lanes.of([&](int c) { return channels[c].powerAmpCompensation; });
        if constexpr (std::is_same_v<Lanes, OneLane>)
            y = channels[lanes.lane].shaper3.map(z) * compensation;
        else
            y = TransferCurveTable::mapPair(channels[0].shaper3, channels[1].shaper3, z) * compensation;
    }
    prepareImpulsePiece<Lanes>(controls, 2);
    if (controls.cabinetOn)
        y = runCabinet(y, controls, lanes);
    return y;
}

#if defined(__x86_64__)
[[MORLIX_BUILT_FOR_X86_64_V3]] ChannelPair PluginCore::renderStereoChainsAvx2(ChannelPair x,
                                                                               const FrameControls& controls)
{
    return runChain(x, controls, BothLanes{});
}

[[MORLIX_BUILT_FOR_X86_64_V3]] double PluginCore::renderLeftChainAvx2(double x, const FrameControls& controls)
{
    return runChain(x, controls, OneLane{0});
}
#endif

ChannelPair PluginCore::renderStereoChainsBaseline(ChannelPair x, const FrameControls& controls)
{
    return runChain(x, controls, BothLanes{});
}

double PluginCore::renderLeftChainBaseline(double x, const FrameControls& controls)
{
    return runChain(x, controls, OneLane{0});
}

PluginCore::StereoChains PluginCore::stereoChainsFor(VectorForm form)
{
    switch (form) {
#if defined(__x86_64__)
    case VectorForm::x86_64_v3: return &PluginCore::renderStereoChainsAvx2;
#endif
    default: return &PluginCore::renderStereoChainsBaseline;
    }
}

PluginCore::LeftChain PluginCore::leftChainFor(VectorForm form)
{
    switch (form) {
#if defined(__x86_64__)
    case VectorForm::x86_64_v3: return &PluginCore::renderLeftChainAvx2;
#endif
    default: return &PluginCore::renderLeftChainBaseline;
    }
}

bool PluginCore::renderFrame(AudioFrameInfo& frame)
{
    // MIDI is dispatched for the queue's bookkeeping; onMidiEvent ignores it in this core.
    if (frame.midiQueue != nullptr && (frame.currentFrame == 0 || hostEventsInBuffer))
        frame.midiQueue->dispatchEventsAt(frame.currentFrame);

    const bool monoIn = frame.inputFormat == kCFMono;
    const bool stereoIn = frame.inputFormat == kCFStereo;
    const bool monoOut = frame.outputFormat == kCFMono;
    const bool stereoOut = frame.outputFormat == kCFStereo;
    if (!((monoIn && (monoOut || stereoOut)) || (stereoIn && stereoOut)))
        return false;

    const bool impulseStageOn = loadRelaxed(m_uTonalModsOFFON) != 0;
    const int32_t toneMode = loadRelaxed(m_uToneMode);
    FrameControls controls = frameControls();
    if (impulseStageOn && !monoOut)
        controls.impulseMode = toneMode;

    if (monoOut) {
        double left = (this->*renderLeftChain)(gateInput(frame.inputFrame[0]), controls);
        if (impulseStageOn)
            impulseResponses.processMono(toneMode, left, loadRelaxed(m_dToneGainL));
        frame.outputFrame[0] = static_cast<float>((loadRelaxed(m_dVolume) * channels[0].outputGain) * left);
        return true;
    }

    // A mono input feeds both chains.
    const InputRouting routing = stereoIn ? stereoRouting(loadRelaxed(m_uInputChannel)) : InputRouting{0, 0};
    const ChannelPair y = (this->*renderStereoChains)(
        gateInputs(frame.inputFrame[routing.left], frame.inputFrame[routing.right]), controls);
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
