/*
 * A reference model of the two-channel amplifier that the tests can compare against. Each frame,
 * process picks the input samples, and runChain carries each channel through an input network, the
 * first tube stage, a gain network, a tone stack and the second tube stage in one of two orders,
 * then an optional power amp and cabinet filters. Optionally, convolve adds up delayed slices of a
 * stored impulse response. The constructor designs every filter from a Settings snapshot at the
 * host rate. follow then accepts only changes that need no redesign, and takeChannelSettings
 * recomputes gains and kernels while keeping each unit's past frames. settingsOf builds that
 * snapshot from a PluginCore's bound variables.
 */
#include "referenceamplifier.h"

#include <cmath>
#include <stdexcept>
#include <tuple>

#include "core/plugincore.h"
#include "dsp/impulseresponselayout.h"
#include "dsp/impulseresponselibrary.h"
#include "referencenetworks.h"
#include "referenceprimitives.h"
#include "writtencurves.h"

namespace reference {

namespace {

constexpr double inputScale = 1.43;  // after the input network, with the trim
constexpr double gainScale = 1.43;   // after the gain network
// Weights for the treble and bass-mid network outputs, which runChain adds together on both stage
// orders.
constexpr double trebleWeight = 9.0;
constexpr double bassMidWeight = 6.0;
// Corner of the pre-stage low-passes pre1 and pre2, designed at the tube-stage design rate rather
// than the host rate.
constexpr double preStageCutoffHz = 3750.0;
constexpr double inputCornerHz = 100.0;

// The stored response group ("model") that each of the 27 tones selects.
constexpr int32_t modelOfTone[27] = {0, 1, 2, 3, 4, 5, 7, 8, 10, 9, 11, 12, 13, 14,
                                     15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 6, 20};

// Stored response for a tone at a rate. Above 96 kHz there is no band and the convolvers keep
// what they selected at construction: tone 4 at 44.1 kHz.
const double* responseFor(int32_t tone, int32_t rateHz)
{
    // An out-of-range tone falls back to tone 4.
    if (tone < 0 || tone >= 27)
        tone = 4;
    // Rate band: up to 44100 gives 0, up to 48000 gives 1, up to 88200 gives 2, up to 96000 gives
    // 3. For example, 50000 Hz gives band 2.
    int32_t band = rateHz <= 44100 ? 0 : rateHz <= 48000 ? 1 : rateHz <= 88200 ? 2 : rateHz <= 96000 ? 3 : -1;
    if (band < 0) {
        tone = 4;
        band = 0;
    }
    // Each model stores four responses, one per band. Tone 6 maps to model 7, so at 48 kHz it
    // reads response 4 x 7 + 1 = 29.
    return impulse_responses::storedResponse(4 * modelOfTone[tone] + band);
}

// The engines of the arrangements as convolutions over the frames each has been fed: taps
// first..end - 1 of the response, tap k at delay k + shift (engine lag 2B; E behind the 128-sample
// alignment delay, which runs whenever E runs):
//   head 0..127 at k;  A 0..2047 at k + 128;  B 128..2175 at k;  C 0..511 at k + 128;
//   D 128..639 at k;  E 512..8703 at k + 128.
struct UnitLayout {
    // Taps first..end - 1 of the response are used, each delayed by shift extra frames.
    int32_t first, end, shift;
};
enum Unit { head, engineA, engineB, engineC, engineD, engineE, unitCount };
// A unit's kernel has end + shift taps. Engine A gets 2048 + 128 = 2176, and its first 128 are
// zero.
constexpr UnitLayout unitLayouts[unitCount] = {
    {0, 128, 0},   {0, 2048, 128}, {128, 2176, 0},
    {0, 512, 128}, {128, 640, 0},  {512, impulse_responses::responseLength, 128},
};

// The units each arrangement sums: "ZLCrude" the head; "Norm" A; "ZLNorm" head and B; "Full" C
// and E; "ZLFull" head, D and E. None for a mode outside the five (the signal passes unchanged).
std::vector<Unit> unitsOf(int32_t mode)
{
    // The mode is settings.toneMode.
    switch (mode) {
    case 0: return {head};
    case 1: return {engineA};
    case 2: return {head, engineB};
    case 3: return {engineC, engineE};
    case 4: return {head, engineD, engineE};
    default: return {};
    }
}

double gate(float sample)
{
    const double x = sample;
    // Non-finite samples and magnitudes below 1e-12 become zero before the chain, so NaN or
    // infinity never reaches the filter states.
    return std::isfinite(x) && std::fabs(x) >= 1e-12 ? x : 0.0;
}

}  // namespace

// Direct convolution over a ring of the frames fed so far.
struct ConvolutionUnit {
    std::vector<double> kernel;   // kernel[d]: the tap at delay d
    // Each frame is written twice so that the last n frames always lie in one unbroken run ending
    // at position + n.
    std::vector<double> history;  // twice the kernel length, each frame written twice
    std::size_t position = 0;

    // The kernel is zero-filled, so delays the layout does not cover contribute nothing. Since
    // each unit's layout never changes, resize keeps the existing frames on later calls and only
    // zero-fills on the first.
    void place(const double* ir, const UnitLayout& layout)
    {
        kernel.assign(static_cast<std::size_t>(layout.end + layout.shift), 0.0);
        for (int32_t k = layout.first; k < layout.end; ++k)
            kernel[static_cast<std::size_t>(k + layout.shift)] = ir[k];
        history.resize(2 * kernel.size(), 0.0);
    }

    // Example with n = 4 and position 1: newest points to history[5], the current frame.
    // history[4] holds the frame written at position 0 and mirrored to 4, while history[3] and
    // history[2] hold mirrored copies from the previous lap. Until a slot is first written it
    // reads as zero.
    double step(double x)
    {
        const std::size_t n = kernel.size();
        history[position] = x;
        history[position + n] = x;
        // history[position + n - d] holds the frame of d frames ago.
        const double* newest = history.data() + position + n;
        double sum = 0.0;
        for (std::size_t d = 0; d < n; ++d)
            sum += kernel[d] * newest[-static_cast<std::ptrdiff_t>(d)];
        // The ring wraps after n frames, which keeps position + n inside the 2n-long history.
        position = position + 1 == n ? 0 : position + 1;
        return sum;
    }
};

struct Amplifier::Channel {
    Section input, gain, bassMid, treble, lowShelf, highShelf;
    StateVariable pre1, pre2, lowCut, highCut1, highCut2, notch;
    GridStage stage1, stage2, powerAmp;
    // These are set by takeChannelSettings from the dirty knob and the power-amp push.
    double negativeInputGain = 1.0, outputGain = 1.0, powerAmpCompensation = 1.0;
    std::array<ConvolutionUnit, unitCount> units;
};

// The whole-hertz rate is used unchanged. The constructor and setGridCutoff both design through
// this function, so the pre-stage low-passes and bias trackers come out identical whether set at
// construction or later.
double Amplifier::tubeStageDesignRate(int32_t wholeHertzRate)
{
    return wholeHertzRate;
}

namespace {

// The stage is switched on only when conduction is exactly 1. The ratio is the reciprocal of the
// compression constant, so 4 gives 0.25. twoSided is true only for the power amp.
void configureStage(GridStage& stage, const TubeStageSettings& s, bool twoSided, double designRate)
{
    stage.twoSided = twoSided;
    stage.on = s.conduction == 1;
    stage.tubeGain = s.tubeGain;
    stage.threshold = s.threshold;
    stage.ratio = 1.0 / s.compressionConstant;
    stage.offsetBoost = s.offsetBoost;
    stage.makeupGain = s.makeupGain;
    stage.bias.design(s.gridCutoffHz, designRate);
}

// Drive, grid conduction with its pre-stage low-pass (in circuit only while conducting), then
// the transfer curve.
template <std::size_t N>
double tubeStage(GridStage& stage, StateVariable& pre, const std::array<double, N>& curve, double scale,
                 const TubeStageSettings& s, double drive, double y)
{
    // While the stage is not conducting, the pre-stage low-pass is skipped and its state stays
    // frozen. preFilterFirst 1 filters before the grid stage and 0 filters after it.
    const bool conducting = s.conduction == 1;
    if (conducting && s.preFilterFirst == 1) {
        pre.step(y);
        y = pre.lowPass;
    }
    double z = stage.step(y * drive);
    if (conducting && s.preFilterFirst == 0) {
        pre.step(z);
        z = pre.lowPass;
    }
    return shape(curve.data(), static_cast<int32_t>(N), scale, z);
}

}  // namespace

Amplifier::Amplifier(const Settings& s, double hostRateHz)
    : settings(s), rate(static_cast<int32_t>(hostRateHz)), channels(2)
{
    const double fs = rate;
    const double tubeRate = tubeStageDesignRate(rate);
    // The voicing constant is 2 when guitarType is 1 and 1 otherwise, and it is passed to all four
    // analog networks.
    const double c = settings.guitarType == 1 ? 2.0 : 1.0;
    for (int i = 0; i < 2; ++i) {
        const ChannelSettings& k = settings.channels[i];
        Channel& ch = channels[i];
        setAnalog(ch.input, networks::input(inputCornerHz, c), fs);
        setAnalog(ch.gain, networks::gain(k.gain, c), fs);
        setAnalog(ch.bassMid, networks::bassMid(k.mids, k.bass, k.slope, c), fs);
        setAnalog(ch.treble, networks::treble(k.treble, k.slope, c), fs);
        networks::lowShelf(ch.lowShelf, k.lowShelfFreq, k.lowShelfGainDb, fs);
        networks::highShelf(ch.highShelf, k.highShelfFreq, k.highShelfGainDb, fs);
        // The pre-stage low-passes and tube stages are designed at tubeRate, while the networks
        // and cabinet filters are designed at fs.
        ch.pre1.design(preStageCutoffHz, tubeRate);
        ch.pre2.design(preStageCutoffHz, tubeRate);
        ch.lowCut.design(k.cabLowFreq, fs);
        ch.highCut1.design(k.cabHiFreq, fs);
        ch.highCut2.design(k.cabHiFreq, fs);
        ch.notch.design(k.cabCutFreq, fs, k.cabCutQ);
        configureStage(ch.stage1, k.stage1, false, tubeRate);
        configureStage(ch.stage2, k.stage2, false, tubeRate);
        configureStage(ch.powerAmp, k.powerAmp, true, tubeRate);
        // At construction this sets the gains and places the kernels on still-empty units, which
        // zero-fills their histories.
        takeChannelSettings(i);
    }
}

Amplifier::~Amplifier() = default;

void Amplifier::takeChannelSettings(int c)
{
    Channel& ch = channels[c];
    const ChannelSettings& k = settings.channels[c];
    // With dirtyKnob 0.5, negative input is scaled by 0.55 and the output by 1.5.
    ch.negativeInputGain = 1.0 - 0.9 * k.dirtyKnob;
    ch.outputGain = k.dirtyKnob + 1.0;
    // Undoes the level change from the push drive in runChain: a push of 4 gives 0.5.
    ch.powerAmpCompensation = 1.0 / std::sqrt(k.powerAmp.push);
    const double* ir = responseFor(k.tone, rate);
    for (int unit = 0; unit < unitCount; ++unit)
        ch.units[unit].place(ir, unitLayouts[unit]);  // the frames a unit was fed so far stay
}

namespace {

// What the model designs from the settings: filters, cabinet and tube stages but their drives.
auto designedPart(const TubeStageSettings& s)
{
    // Push and preFilterFirst are left out, so follow accepts changes to them.
    return std::tie(s.conduction, s.threshold, s.compressionConstant, s.tubeGain, s.offsetBoost, s.makeupGain,
                    s.gridCutoffHz);
}

bool sameDesigns(const ChannelSettings& a, const ChannelSettings& b)
{
    // volume, trim, dirtyKnob, cabCutOn, toneGain and tone are not compared, so these can change
    // while the model runs.
    return std::tie(a.gain, a.bass, a.mids, a.treble, a.slope, a.cabLowFreq, a.cabHiFreq, a.cabCutFreq, a.cabCutQ,
                    a.lowShelfFreq, a.lowShelfGainDb, a.highShelfFreq, a.highShelfGainDb)
               == std::tie(b.gain, b.bass, b.mids, b.treble, b.slope, b.cabLowFreq, b.cabHiFreq, b.cabCutFreq,
                           b.cabCutQ, b.lowShelfFreq, b.lowShelfGainDb, b.highShelfFreq, b.highShelfGainDb)
        && designedPart(a.stage1) == designedPart(b.stage1) && designedPart(a.stage2) == designedPart(b.stage2)
        && designedPart(a.powerAmp) == designedPart(b.powerAmp);
}

}  // namespace

void Amplifier::follow(const Settings& next)
{
    // The check runs before anything is copied, so a throw leaves the current settings unchanged.
    // guitarType is never copied, because it must already be equal.
    if (next.guitarType != settings.guitarType || !sameDesigns(next.channels[0], settings.channels[0])
        || !sameDesigns(next.channels[1], settings.channels[1]))
        throw std::logic_error("the model cannot follow a redesign while it runs");
    for (int c = 0; c < 2; ++c) {
        settings.channels[c] = next.channels[c];
        // Recomputes the input and output gains and the power-amp compensation, and places kernels
        // for a possibly new tone over the kept history.
        takeChannelSettings(c);
    }
    settings.stageOrder = next.stageOrder;
    settings.inputChannel = next.inputChannel;
    settings.outputChannel = next.outputChannel;
    settings.powerAmpOn = next.powerAmpOn;
    settings.cabinetOff = next.cabinetOff;
    settings.impulseStageOn = next.impulseStageOn;
    settings.toneMode = next.toneMode;
}

void Amplifier::setGridCutoff(int stage, double cutoffHz)
{
    // An even stage index selects the left channel and an odd one the right. Indices 0-1 select
    // stage1, 2-3 stage2, and 4 and above the power amp. For example, 3 gives the right channel's
    // stage2.
    Channel& ch = channels[stage % 2];
    GridStage& target = stage < 2 ? ch.stage1 : stage < 4 ? ch.stage2 : ch.powerAmp;
    // The tracker keeps its state: only the design moves.
    target.bias.design(cutoffHz, tubeStageDesignRate(rate));
}

double Amplifier::runChain(int c, double x, bool modern)
{
    Channel& ch = channels[c];
    const ChannelSettings& k = settings.channels[c];
    // Only negative half-waves are scaled, which makes the input asymmetric before the input
    // network.
    if (x < 0.0)
        x = x * ch.negativeInputGain;
    double y = ch.input.step(x) * (k.trim * inputScale);
    y = tubeStage(ch.stage1, ch.pre1, writtencurves::firstStage, 50.0, k.stage1, k.stage1.push, y);
    y = ch.gain.step(y) * gainScale;
    // Vintage order puts the weighted tone stack ahead of the second stage. Modern order drives
    // the second stage at half push, doubles its output, and then applies the tone stack.
    if (!modern) {
        const double treble = ch.treble.step(y);
        const double bassMid = ch.bassMid.step(y);
        const double u = bassMidWeight * bassMid + trebleWeight * treble;
        y = tubeStage(ch.stage2, ch.pre2, writtencurves::secondStage, 50.0, k.stage2, k.stage2.push, u);
    } else {
        const double w =
            2.0 * tubeStage(ch.stage2, ch.pre2, writtencurves::secondStage, 50.0, k.stage2, k.stage2.push * 0.5, y);
        const double treble = ch.treble.step(w);
        const double bassMid = ch.bassMid.step(w);
        y = bassMidWeight * bassMid + trebleWeight * treble;
    }
    if (settings.powerAmpOn != 0) {
        const double z = ch.powerAmp.step(y * k.powerAmp.push);
        // The power-amp curve has 51 points at scale 25.
        y = shape(writtencurves::powerAmp.data(), 51, 25.0, z) * ch.powerAmpCompensation;
    }
    // cabinetOff 0 means the cabinet is in circuit. The chain is a high-pass at cabLowFreq, then
    // two low-passes in series at cabHiFreq, then the optional notch and the two shelves.
    if (settings.cabinetOff == 0) {
        ch.lowCut.step(y);
        ch.highCut1.step(ch.lowCut.highPass);
        ch.highCut2.step(ch.highCut1.lowPass);
        y = ch.highCut2.lowPass;
        if (k.cabCutOn != 0) {
            ch.notch.step(y);
            y = ch.notch.bandReject;
        }
        y = ch.lowShelf.step(y);
        y = ch.highShelf.step(y);
    }
    return y;
}

double Amplifier::convolve(int c, double x)
{
    const std::vector<Unit> units = unitsOf(settings.toneMode);
    // A mode outside the five returns the input unchanged, with toneGain not applied either.
    if (units.empty())
        return x;
    double sum = 0.0;
    for (Unit unit : units)
        sum += channels[c].units[unit].step(x);
    return sum * settings.channels[c].toneGain;
}

FrameOutput Amplifier::process(const float* input, ChannelFormat inputFormat, ChannelFormat outputFormat)
{
    const bool monoIn = inputFormat == kCFMono;
    const bool stereoIn = inputFormat == kCFStereo;
    const bool monoOut = outputFormat == kCFMono;
    const bool stereoOut = outputFormat == kCFStereo;
    // Only mono to mono, mono to stereo and stereo to stereo are handled. Any other pairing
    // returns a value-initialised FrameOutput without advancing any state.
    if (!((monoIn && (monoOut || stereoOut)) || (stereoIn && stereoOut)))
        return {};

    const int32_t order = settings.stageOrder;
    // stageOrder 0 is vintage on both channels. 1 makes only the right channel modern, 2 only the
    // left, and 3 both.
    const bool leftModern = order == 2 || order == 3;
    const bool rightModern = order == 1 || order == 3;
    const bool convolving = settings.impulseStageOn != 0;
    const ChannelSettings& left = settings.channels[0];
    const ChannelSettings& right = settings.channels[1];

    // Mono output runs only the left chain on input[0] and reports one channel.
    if (monoOut) {
        double y = runChain(0, gate(input[0]), leftModern);
        if (convolving)
            y = convolve(0, y);
        return {(left.volume * channels[0].outputGain) * y, 0.0, 1};
    }

    // With mono input both chains read input[0]. With stereo input, inputChannel 1 feeds both
    // chains from the left, 2 from the right, 3 swaps them, and any other value keeps them
    // straight.
    int inLeft = 0, inRight = 0;
    if (stereoIn) {
        switch (settings.inputChannel) {
        case 1: inLeft = 0, inRight = 0; break;
        case 2: inLeft = 1, inRight = 1; break;
        case 3: inLeft = 1, inRight = 0; break;
        default: inLeft = 0, inRight = 1; break;
        }
    }
    double yl = runChain(0, gate(input[inLeft]), leftModern);
    double yr = runChain(1, gate(input[inRight]), rightModern);
    if (convolving) {
        yl = convolve(0, yl);
        yr = convolve(1, yr);
    }
    const double first = (left.volume * channels[0].outputGain) * yl;
    // A nonzero outputChannel copies the left result to both outputs. The right chain still runs,
    // so its state keeps advancing.
    const double second = settings.outputChannel == 0 ? (right.volume * channels[1].outputGain) * yr : first;
    return {first, second, 2};
}

Settings settingsOf(const PluginCore& core)
{
    Settings s;
    s.stageOrder = core.m_uVintMod;
    s.guitarType = core.m_uGuitarType;
    s.inputChannel = core.m_uInputChannel;
    s.outputChannel = core.m_uOutputChannel;
    s.powerAmpOn = core.m_uPAOFFON;
    s.cabinetOff = core.m_uCabONOFF;
    s.impulseStageOn = core.m_uTonalModsOFFON;
    s.toneMode = core.m_uToneMode;

    ChannelSettings& l = s.channels[0];
    l.volume = core.m_dVolume, l.trim = core.m_dTrim, l.dirtyKnob = core.m_dDirtyKnob;
    l.gain = core.m_dGain, l.bass = core.m_dBass, l.mids = core.m_dMids, l.treble = core.m_dTreble;
    l.slope = core.m_dSlopeShift;
    // Each braced list follows TubeStageSettings member order: conduction, threshold, compression
    // constant, tube gain, offset boost, makeup gain, grid cutoff, pre-filter order, push.
    l.stage1 = {core.m_uLS1GCondOFFON, core.m_dLS1GCTh, core.m_dLS1CompConst, core.m_dLS1TubeGain,
                core.m_dLS1OffsetBoost, core.m_dLS1MakeupGain, core.m_dLS1GridLPFc, core.m_uLS1GCLPFPreOFFON,
                core.m_dLS1Push};
    l.stage2 = {core.m_uLS2GCondOFFON, core.m_dLS2GCTh, core.m_dLS2CompConst, core.m_dLS2TubeGain,
                core.m_dLS2OffsetBoost, core.m_dLS2MakeupGain, core.m_dLS2GridLPFc, core.m_uLS2GCLPFPreOFFON,
                core.m_dLS2Push};
    // The power amp's pre-filter order is fixed at 0, since runChain drives it without a pre-stage
    // low-pass.
    l.powerAmp = {core.m_uPAGCondOFFON, core.m_dPAGCTh, core.m_dPACompConst, core.m_dPATubeGain, core.m_dPAOffsetBoost,
                  core.m_dPAMakeupGain, core.m_dPAGridLPFc, 0, core.m_dPAPush};
    l.cabLowFreq = core.m_dCabLowFreq, l.cabHiFreq = core.m_dCabHiFreq;
    l.cabCutFreq = core.m_dCabCutFreq, l.cabCutQ = core.m_dCabCutQ, l.cabCutOn = core.m_uCabCutOffOn;
    l.lowShelfFreq = core.m_dCabLowShelfFreq, l.lowShelfGainDb = core.m_dCabLowShelfGaindB;
    l.highShelfFreq = core.m_dCabHighShelfFreq, l.highShelfGainDb = core.m_dCabHighShelfGaindB;
    l.toneGain = core.m_dToneGainL, l.tone = core.m_uToneL;

    ChannelSettings& r = s.channels[1];
    r.volume = core.m_dVolumeR, r.trim = core.m_dTrimR, r.dirtyKnob = core.m_dDirtyKnobR;
    r.gain = core.m_dGainR, r.bass = core.m_dBassR, r.mids = core.m_dMidsR, r.treble = core.m_dTrebleR;
    r.slope = core.m_dSlopeShiftR;
    r.stage1 = {core.m_uLS1GCondOFFONR, core.m_dLS1GCThR, core.m_dLS1CompConstR, core.m_dLS1TubeGainR,
                core.m_dLS1OffsetBoostR, core.m_dLS1MakeupGainR, core.m_dLS1GridLPFcR, core.m_uLS1GCLPFPreOFFONR,
                core.m_dLS1PushR};
    r.stage2 = {core.m_uLS2GCondOFFONR, core.m_dLS2GCThR, core.m_dLS2CompConstR, core.m_dLS2TubeGainR,
                core.m_dLS2OffsetBoostR, core.m_dLS2MakeupGainR, core.m_dLS2GridLPFcR, core.m_uLS2GCLPFPreOFFONR,
                core.m_dLS2PushR};
    r.powerAmp = {core.m_uPAGCondOFFONR, core.m_dPAGCThR, core.m_dPACompConstR, core.m_dPATubeGainR,
                  core.m_dPAOffsetBoostR, core.m_dPAMakeupGainR, core.m_dPAGridLPFcR, 0, core.m_dPAPushR};
    r.cabLowFreq = core.m_dCabLowFreqR, r.cabHiFreq = core.m_dCabHiFreqR;
    r.cabCutFreq = core.m_dCabCutFreqR, r.cabCutQ = core.m_dCabCutQR, r.cabCutOn = core.m_uCabCutOffOnR;
    r.lowShelfFreq = core.m_dCabLowShelfFreqR, r.lowShelfGainDb = core.m_dCabLowShelfGaindBR;
    r.highShelfFreq = core.m_dCabHighShelfFreqR, r.highShelfGainDb = core.m_dCabHighShelfGaindBR;
    r.toneGain = core.m_dToneGainR, r.tone = core.m_uToneR;
    return s;
}

}  // namespace reference
