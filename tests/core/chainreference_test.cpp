// The core's renderBuffer against an independent model of the amplifier (tests/core/reference),
// sample by sample, over a table of configurations: stage orders, voicings, input routings and
// channel cases, the switches, every impulse-response arrangement, several sample rates, controls,
// tones and arrangements that change while audio runs, every factory preset, and each tube-stage
// control of each stage on its own. The table runs in each vector form of the chain and the
// convolvers that this CPU runs.
//
// A core output passes when it lies within its single-precision rounding of the model's value
// plus 1e-9 of the channel's peak: the chain's own arithmetic may be reordered within that, but
// no constant, no routing and no stage may change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "coretestsupport.h"
#include "core/controlids.h"
#include "core/floatingpointmode.h"
#include "plugincoreprobe.h"
#include "reference/referenceamplifier.h"
#include "tests/support/vectorformtests.h"

namespace {

using namespace coretest;

struct Control {
    uint32_t id;
    double value;
};
using Controls = std::vector<Control>;

// A guitar-like stereo signal: plucked strings, a little noise on the right, and a few samples
// that the input gate must silence.
StereoSignal testSignal(double rate, std::size_t length, float level)
{
    const double seconds = double(length) / rate + 0.1;
    std::vector<float> low = pluckedString(rate, 82.41, seconds, level);
    std::vector<float> high = pluckedString(rate, 196.0, seconds, level * 0.6f);
    std::vector<float> mid = pluckedString(rate, 110.0, seconds, level);
    const std::vector<float> hiss = noise(length, level * 0.05f, 11);
    StereoSignal s{std::vector<float>(length), std::vector<float>(length)};
    for (std::size_t i = 0; i < length; ++i) {
        s.left[i] = low[i] + high[i];
        s.right[i] = mid[i] + hiss[i];
    }
    s.left[1000] = std::numeric_limits<float>::quiet_NaN();
    s.right[1500] = 5e-13f;
    s.left[2000] = -std::numeric_limits<float>::infinity();
    return s;
}

// The model runs with denormals flushed, as the core does while it processes a buffer.
class FlushDenormals {
public:
    FlushDenormals() : saved(floatingpoint::enableFlushDenormals()) {}
    ~FlushDenormals() { floatingpoint::restoreMode(saved); }

private:
    uint32_t saved;
};

struct ModelOutput {
    std::vector<double> first, second;
};

void runModel(reference::Amplifier& model, const StereoSignal& in, ChannelFormat inputFormat,
              ChannelFormat outputFormat, std::size_t from, std::size_t to, ModelOutput& out)
{
    FlushDenormals flushed;
    out.first.resize(in.left.size());
    out.second.resize(in.left.size());
    for (std::size_t i = from; i < to; ++i) {
        const float frame[2] = {in.left[i], i < in.right.size() ? in.right[i] : 0.0f};
        const reference::FrameOutput o = model.process(frame, inputFormat, outputFormat);
        out.first[i] = o.written > 0 ? o.first : 0.0;
        out.second[i] = o.written > 1 ? o.second : 0.0;
    }
}

// Worst ratio of |core - model| to its allowance; 1 or less passes.
struct Deviation {
    double ratio = 0.0;
    std::size_t frame = 0;
};

Deviation deviation(const std::vector<float>& got, const std::vector<double>& want)
{
    double peak = 0.0;
    for (double v : want)
        peak = std::max(peak, std::fabs(v));
    Deviation worst;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const double allowance = std::fabs(want[i]) * 6.0e-8 + 1e-9 * peak;  // 2^-24 |x|: half a float step
        const double error = std::fabs(double(got[i]) - want[i]);
        const double ratio = error == 0.0 ? 0.0 : allowance > 0.0 ? error / allowance : HUGE_VAL;
        if (!(ratio <= worst.ratio)) {
            worst.ratio = ratio;
            worst.frame = i;
        }
    }
    return worst;
}

void expectClose(const StereoSignal& got, const ModelOutput& want)
{
    const Deviation left = deviation(got.left, want.first);
    const Deviation right = deviation(got.right, want.second);
    EXPECT_LE(left.ratio, 1.0) << "first output, frame " << left.frame << ": core " << got.left[left.frame]
                               << ", model " << want.first[left.frame];
    EXPECT_LE(right.ratio, 1.0) << "second output, frame " << right.frame << ": core " << got.right[right.frame]
                                << ", model " << want.second[right.frame];
}

std::unique_ptr<PluginCore> coreWith(double rate, const Controls& controls)
{
    auto core = makeCore(rate);
    for (const Control& c : controls)
        applyControl(*core, c.id, c.value);
    return core;
}

// Controls that change from a frame on, while audio runs.
struct Change {
    std::size_t frame;
    Controls controls;
};

// Renders through renderBuffer and through the model; expects them to agree and returns the
// core's output. Each change is applied to the core between two host buffers, as a parameter
// sync applies it, and followed by the model from the same frame on.
StereoSignal renderBoth(PluginCore& core, double rate, const StereoSignal& input, ChannelFormat inputFormat,
                        ChannelFormat outputFormat, uint32_t blockSize = 256, const std::vector<Change>& changes = {})
{
    reference::Amplifier model(reference::settingsOf(core), rate);
    const std::size_t length = input.left.size();
    StereoSignal got{std::vector<float>(length), std::vector<float>(length)};
    ModelOutput want;
    std::size_t start = 0;
    for (std::size_t next = 0; next <= changes.size(); ++next) {
        const std::size_t end = next < changes.size() ? changes[next].frame : length;
        const StereoSignal slice{{input.left.begin() + start, input.left.begin() + end},
                                 {input.right.begin() + start, input.right.begin() + end}};
        const StereoSignal out = render(core, slice, inputFormat, outputFormat, blockSize);
        std::copy(out.left.begin(), out.left.end(), got.left.begin() + start);
        std::copy(out.right.begin(), out.right.end(), got.right.begin() + start);
        runModel(model, input, inputFormat, outputFormat, start, end, want);
        if (next < changes.size()) {
            for (const Control& c : changes[next].controls)
                applyControl(core, c.id, c.value);
            model.follow(reference::settingsOf(core));
        }
        start = end;
    }
    expectClose(got, want);
    return got;
}

Controls operator+(Controls a, const Controls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Grid conduction in all six stages with the high-gain drive of the heavy factory programs.
const Controls highGain = {
    {m_dGain, 0.190546},    {m_dGainR, 0.18197},       {m_dBass, 1.0},           {m_dTreble, 0.644},
    {m_dBassR, 1.0},        {m_dTrebleR, 0.6845},      {m_dLS2CompConst, 7.0},   {m_dLS2TubeGain, 17.0},
    {m_dLS1CompConstR, 7.0}, {m_dLS1TubeGainR, 17.0},  {m_uLS1GCondOFFON, 1},    {m_uLS2GCondOFFON, 1},
    {m_uPAGCondOFFON, 1},   {m_uLS1GCondOFFONR, 1},    {m_uLS2GCondOFFONR, 1},   {m_uPAGCondOFFONR, 1},
};

const Controls tonalMods = {{m_uTonalModsOFFON, 1}, {m_uToneL, 13}, {m_uToneR, 25}, {m_dToneGainL, 0.7},
                            {m_dToneGainR, 1.3}};

// Every setting of the right channel apart from the left one's, for the cases where the right
// chain's output must not reach the output.
const Controls channelsApart = {{m_dDirtyKnob, 0.2}, {m_dDirtyKnobR, 0.9}, {m_dVolume, 0.8}, {m_dVolumeR, 1.9},
                                {m_dTrimR, 2.5},     {m_dGainR, 0.4},      {m_dTrebleR, 0.1}, {m_dPAPushR, 3.0}};

struct ChainCase {
    const char* name;
    double rate;
    ChannelFormat input, output;
    Controls controls;
    std::vector<Change> changes = {};
};

const ChainCase chainCases[] = {
    {"initial settings", 48000.0, kCFStereo, kCFStereo, {}},
    {"initial settings at 44.1 kHz", 44100.0, kCFStereo, kCFStereo, {}},
    {"high gain at 44.1 kHz", 44100.0, kCFStereo, kCFStereo, highGain},
    {"high gain at 48 kHz", 48000.0, kCFStereo, kCFStereo, highGain},
    {"high gain at 88.2 kHz", 88200.0, kCFStereo, kCFStereo, highGain},
    {"high gain at 96 kHz", 96000.0, kCFStereo, kCFStereo, highGain},
    {"high gain at 22.05 kHz", 22050.0, kCFStereo, kCFStereo, highGain},
    {"high gain at 192 kHz", 192000.0, kCFStereo, kCFStereo, highGain},
    {"high gain at a fractional rate", 44100.75, kCFStereo, kCFStereo, highGain},
    {"left vintage, right modern", 48000.0, kCFStereo, kCFStereo, highGain + Controls{{m_uVintMod, 1}}},
    {"left modern, right vintage", 48000.0, kCFStereo, kCFStereo, highGain + Controls{{m_uVintMod, 2}}},
    {"both modern", 48000.0, kCFStereo, kCFStereo, highGain + Controls{{m_uVintMod, 3}}},
    {"both modern, right copy ignored", 48000.0, kCFStereo, kCFStereo, {{m_uVintMod, 3}, {m_uVintModR, 1}}},
    {"bass voicing", 48000.0, kCFStereo, kCFStereo, {{m_uGuitarType, 1}, {m_uVintMod, 2}}},
    {"bass voicing, high gain", 44100.0, kCFStereo, kCFStereo, highGain + Controls{{m_uGuitarType, 1}}},
    {"input left to both", 48000.0, kCFStereo, kCFStereo, {{m_uInputChannel, 1}, {m_dGainR, 0.3}}},
    {"input right to both", 48000.0, kCFStereo, kCFStereo, {{m_uInputChannel, 2}, {m_dGain, 0.3}}},
    {"inputs swapped", 48000.0, kCFStereo, kCFStereo, highGain + Controls{{m_uInputChannel, 3}}},
    {"mono in, stereo out", 48000.0, kCFMono, kCFStereo, highGain + Controls{{m_uVintMod, 1}}},
    {"mono in, mono out", 48000.0, kCFMono, kCFMono, highGain + Controls{{m_uVintMod, 2}}},
    {"stereo in, mono out is silent", 48000.0, kCFStereo, kCFMono, {}},
    {"mono output channel", 48000.0, kCFStereo, kCFStereo, {{m_uOutputChannel, 1}, {m_dVolumeR, 1.7}}},
    {"power amplifiers off", 48000.0, kCFStereo, kCFStereo, highGain + Controls{{m_uPAOFFON, 0}}},
    {"power amplifier right copy ignored", 48000.0, kCFStereo, kCFStereo, {{m_uPAOFFONR, 0}, {m_uCabONOFFR, 1}}},
    {"cabinets off", 48000.0, kCFStereo, kCFStereo, highGain + Controls{{m_uCabONOFF, 1}}},
    {"power amplifiers and cabinets off", 96000.0, kCFStereo, kCFStereo,
     highGain + Controls{{m_uPAOFFON, 0}, {m_uCabONOFF, 1}}},
    {"cabinet settings", 48000.0, kCFStereo, kCFStereo,
     {{m_uCabCutOffOn, 1}, {m_uCabCutOffOnR, 1}, {m_dCabCutFreq, 900}, {m_dCabCutQR, 0.7}, {m_dCabLowFreq, 150},
      {m_dCabHiFreqR, 6500}, {m_dCabLowShelfGaindB, 6}, {m_dCabLowShelfFreqR, 300}, {m_dCabLowShelfGaindBR, -5},
      {m_dCabHighShelfFreq, 800}, {m_dCabHighShelfGaindB, -4}, {m_dCabHighShelfGaindBR, 12}}},
    {"tone stack, trims, drives and levels", 48000.0, kCFStereo, kCFStereo,
     {{m_dBass, 0.9}, {m_dMids, 0.2}, {m_dTreble, 0.8}, {m_dSlopeShift, 2.5}, {m_dBassR, 0.15}, {m_dMidsR, 1.0},
      {m_dTrebleR, 0.1}, {m_dSlopeShiftR, 0.3}, {m_dTrim, 2.0}, {m_dTrimR, 0.5}, {m_dLS1Push, 2.5},
      {m_dLS2PushR, 7.0}, {m_dPAPush, 0.4}, {m_dPAPushR, 3.0}, {m_dVolume, 1.2}, {m_dVolumeR, 0.05},
      {m_dDirtyKnob, 0.6}, {m_dDirtyKnobR, 0.3}, {m_dGain, 0.5}}},
    {"pre-stage filters before and after", 48000.0, kCFStereo, kCFStereo,
     highGain + Controls{{m_uLS1GCLPFPreOFFON, 1}, {m_uLS2GCLPFPreOFFON, 0}, {m_uLS1GCLPFPreOFFONR, 0},
                         {m_uLS2GCLPFPreOFFONR, 1}}},
    {"pre-stage switches without conduction", 48000.0, kCFStereo, kCFStereo,
     {{m_uLS1GCLPFPreOFFON, 1}, {m_uLS2GCLPFPreOFFONR, 0}}},
    {"ZLCrude", 48000.0, kCFStereo, kCFStereo, highGain + tonalMods + Controls{{m_uToneMode, 0}}},
    {"Norm", 48000.0, kCFStereo, kCFStereo, highGain + tonalMods + Controls{{m_uToneMode, 1}}},
    {"ZLNorm", 48000.0, kCFStereo, kCFStereo, highGain + tonalMods + Controls{{m_uToneMode, 2}}},
    {"Full", 48000.0, kCFStereo, kCFStereo, highGain + tonalMods + Controls{{m_uToneMode, 3}}},
    {"ZLFull", 48000.0, kCFStereo, kCFStereo, highGain + tonalMods + Controls{{m_uToneMode, 4}}},
    {"ZLFull at 44.1 kHz", 44100.0, kCFStereo, kCFStereo, tonalMods + Controls{{m_uToneMode, 4}}},
    {"ZLFull at 96 kHz", 96000.0, kCFStereo, kCFStereo, highGain + tonalMods + Controls{{m_uToneMode, 4}}},
    {"Full at 88.2 kHz, mono", 88200.0, kCFMono, kCFMono, tonalMods + Controls{{m_uToneMode, 3}}},
    {"ZLNorm at 192 kHz keeps the first responses", 192000.0, kCFStereo, kCFStereo,
     tonalMods + Controls{{m_uToneMode, 2}}},
    {"Norm, mono in, mono output channel", 48000.0, kCFMono, kCFStereo,
     tonalMods + Controls{{m_uToneMode, 1}, {m_uOutputChannel, 1}}},
    // Mono outputs take the left chain's level, drive asymmetry and tone gain only.
    {"mono in, mono out, channels apart", 48000.0, kCFMono, kCFMono,
     highGain + tonalMods + channelsApart + Controls{{m_uToneMode, 4}}},
    {"mono output channel, channels apart", 48000.0, kCFStereo, kCFStereo,
     highGain + tonalMods + channelsApart + Controls{{m_uToneMode, 2}, {m_uOutputChannel, 1}}},
    {"mono in, mono output channel, channels apart", 44100.0, kCFMono, kCFStereo,
     channelsApart + Controls{{m_uOutputChannel, 1}, {m_uVintMod, 1}}},
    // Changes while audio runs (each starts a host buffer; on the 256-frame grid and off it).
    {"levels, drives, switches and routings change", 48000.0, kCFStereo, kCFStereo, highGain,
     {{2500, {{m_dTrim, 2.0}, {m_dVolumeR, 0.3}, {m_dLS1Push, 3.0}, {m_dPAPush, 2.5}, {m_dDirtyKnobR, 0.7}}},
      {5000, {{m_uVintMod, 1}, {m_uCabONOFF, 1}, {m_uInputChannel, 3}, {m_uLS2GCLPFPreOFFON, 1}}},
      {7680, {{m_uPAOFFON, 0}, {m_uCabONOFF, 0}, {m_uOutputChannel, 1}, {m_dLS2PushR, 0.5}, {m_uCabCutOffOnR, 1}}}}},
    {"arrangement changes", 48000.0, kCFStereo, kCFStereo, highGain + tonalMods + Controls{{m_uToneMode, 0}},
     {{1800, {{m_uToneMode, 2}}},
      {3000, {{m_uToneMode, 4}}},
      {4600, {{m_uToneMode, 3}, {m_dToneGainR, 0.4}}},
      {6000, {{m_uTonalModsOFFON, 0}}},
      {7000, {{m_uTonalModsOFFON, 1}, {m_uToneMode, 1}}},
      {8300, {{m_uToneMode, 4}}},
      {9100, {{m_uToneMode, 0}}}}},
    {"arrangement changes, mono", 96000.0, kCFMono, kCFMono, tonalMods + Controls{{m_uToneMode, 3}},
     {{3333, {{m_uToneMode, 0}}}, {5000, {{m_uToneMode, 4}, {m_dToneGainL, 1.5}}}, {8000, {{m_uToneMode, 3}}}}},
    {"tones change under the direct head", 44100.0, kCFStereo, kCFStereo,
     highGain + tonalMods + Controls{{m_uToneMode, 0}},
     {{3000, {{m_uToneL, 2}}}, {3001, {{m_uToneR, 20}, {m_uToneL, 26}}}, {7000, {{m_uToneL, 13}, {m_uToneR, 0}}}}},
};

void PrintTo(const ChainCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChainConfiguration : public testsupport::CasesInEachVectorForm<ChainCase> {};

TEST_P(ChainConfiguration, RendersWhatTheModelRenders)
{
    const ChainCase& c = testCase();
    auto core = coreWith(c.rate, c.controls);
    ASSERT_EQ(PluginCoreProbe(*core).chainForm(), expectedForm(PluginCoreProbe::widestChainForm));
    ASSERT_EQ(PluginCoreProbe(*core).impulseResponses().direct().vectorForm(),
              expectedForm(widestStereoDotProductForm));
    const StereoSignal input = testSignal(c.rate, 10240, 0.5f);
    const StereoSignal out = renderBoth(*core, c.rate, input, c.input, c.output, 256, c.changes);
    if (c.input == kCFStereo && c.output == kCFMono)
        return;
    double energy = 0.0;
    for (float v : out.left)
        energy += double(v) * v;
    EXPECT_GT(energy, 1e-3);  // the comparison was not between two silences
}

INSTANTIATE_TEST_SUITE_P(AgainstModel, ChainConfiguration,
                         ::testing::Combine(::testing::ValuesIn(chainCases),
                                            testsupport::formsUpTo(vectorforms::widestForm)),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = std::get<0>(info.param).name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name + "_" + testsupport::formName(std::get<1>(info.param));
                         });

// The form the chain takes when no test limits it; on an emulated CPU, the one the run expects.
TEST(ChainAgainstModel, ChainTakesTheFormThisRunExpects)
{
    const VectorForm expected = testsupport::expectedWidestForm();
    PluginCore core;
    const VectorForm chosen = PluginCoreProbe(core).chainForm();
    std::cout << "amplifier chain: " << vectorforms::nameOf(chosen) << "\n";
    EXPECT_EQ(chosen, std::min(expected, PluginCoreProbe::widestChainForm));
}

TEST(ChainAgainstModel, EveryFactoryPresetAtTwoRates)
{
    const std::size_t presetCount = PluginCore().presets.size();
    for (double rate : {48000.0, 88200.0}) {
        const StereoSignal input = testSignal(rate, 9216, 0.4f);
        for (uint32_t index = 0; index < presetCount; ++index) {
            auto core = makeCore(rate);
            for (const PresetValue& entry : core->presetAt(index)->presetParameters)
                core->writeParameterValue(entry.controlID, entry.actualValue);
            core->syncBoundVariables();
            SCOPED_TRACE(core->presetAt(index)->name + " at " + std::to_string(rate));
            renderBoth(*core, rate, input, kCFStereo, kCFStereo, 173);
        }
    }
}

// The seven controls of one tube stage, with the values the test moves them to.
struct StageControl {
    const char* name;
    uint32_t offset;  // from the stage's first id
    double value;
};
const StageControl stageControls[] = {
    {"conduction", 0, 0.0}, {"threshold", 1, 0.3},   {"compression", 2, 2.0}, {"tube gain", 3, 30.0},
    {"offset boost", 4, 8.0}, {"grid cutoff", 5, 40.0}, {"makeup", 6, 2.2},
};

TEST(ChainAgainstModel, EveryTubeStageControlReachesItsOwnStage)
{
    // All six stages conducting; each control moved on its own must change its own channel,
    // leave the other channel exactly as it was, and agree with the model.
    const double rate = 48000.0;
    const StereoSignal input = testSignal(rate, 9600, 0.5f);
    auto baseCore = coreWith(rate, highGain);
    const StereoSignal base = renderBoth(*baseCore, rate, input, kCFStereo, kCFStereo);

    const struct {
        const char* name;
        uint32_t firstId;
        int channel;
    } stages[] = {{"stage 1 left", m_uLS1GCondOFFON, 0},  {"stage 2 left", m_uLS2GCondOFFON, 0},
                  {"power amp left", m_uPAGCondOFFON, 0}, {"stage 1 right", m_uLS1GCondOFFONR, 1},
                  {"stage 2 right", m_uLS2GCondOFFONR, 1}, {"power amp right", m_uPAGCondOFFONR, 1}};
    for (const auto& stage : stages) {
        for (const StageControl& control : stageControls) {
            SCOPED_TRACE(std::string(stage.name) + ", " + control.name);
            auto core = coreWith(rate, highGain + Controls{{stage.firstId + control.offset, control.value}});
            const StereoSignal out = renderBoth(*core, rate, input, kCFStereo, kCFStereo);
            const auto& own = stage.channel == 0 ? out.left : out.right;
            const auto& ownBase = stage.channel == 0 ? base.left : base.right;
            const auto& other = stage.channel == 0 ? out.right : out.left;
            const auto& otherBase = stage.channel == 0 ? base.right : base.left;
            EXPECT_NE(own, ownBase);
            EXPECT_EQ(other, otherBase);
        }
    }
}

TEST(ChainAgainstModel, GridCutoffAppliesAtTheSyncAfterAnEditAndSurvivesAReset)
{
    // The bias tracker's cutoff goes through a cache: an editor edit writes the member at once,
    // but the tracker is redesigned only when the next parameter sync (the first buffer after a
    // reset, then every fourth) finds the member different from the cutoff last applied. A
    // reset in between keeps the last applied cutoff.
    const double rate = 48000.0;
    const uint32_t block = 256;
    const StereoSignal input = testSignal(rate, 12 * block, 0.5f);
    auto core = coreWith(rate, highGain + Controls{{m_dLS2GridLPFc, 12.0}});
    reference::Settings settings = reference::settingsOf(*core);

    core->writeParameterValue(m_dLS2GridLPFc, 40.0);  // what the editor's controller stores
    core->onGuiParameterChange(m_dLS2GridLPFc, 40.0);
    ResetParameters reset;
    reset.sampleRate = rate;
    core->resetForSampleRate(reset);

    // The model starts at 12 Hz and moves to 40 Hz at the sync of the first buffer. An edit to
    // 25 Hz after that buffer waits for the next sync, the fifth buffer.
    reference::Amplifier model(settings, rate);
    ModelOutput want;
    StereoSignal got{std::vector<float>(input.left.size()), std::vector<float>(input.left.size())};
    for (std::size_t start = 0; start < input.left.size(); start += block) {
        if (start == 0)
            model.setGridCutoff(2, float(40.0));
        if (start == block) {
            core->writeParameterValue(m_dLS2GridLPFc, 25.0);
            core->onGuiParameterChange(m_dLS2GridLPFc, 25.0);
        }
        if (start == 4 * block)
            model.setGridCutoff(2, float(25.0));
        const StereoSignal slice{{input.left.begin() + start, input.left.begin() + start + block},
                                 {input.right.begin() + start, input.right.begin() + start + block}};
        const StereoSignal out = render(*core, slice, kCFStereo, kCFStereo, block);
        std::copy(out.left.begin(), out.left.end(), got.left.begin() + start);
        std::copy(out.right.begin(), out.right.end(), got.right.begin() + start);
        runModel(model, input, kCFStereo, kCFStereo, start, start + block, want);
    }
    expectClose(got, want);

    // Without the moves the output would differ: the model tells the three cutoffs apart.
    reference::Amplifier unmoved(settings, rate);
    ModelOutput stayed;
    runModel(unmoved, input, kCFStereo, kCFStereo, 0, input.left.size(), stayed);
    EXPECT_NE(stayed.first[4 * block - 1], want.first[4 * block - 1]);
    reference::Amplifier movedOnce(settings, rate);
    movedOnce.setGridCutoff(2, float(40.0));
    ModelOutput once;
    runModel(movedOnce, input, kCFStereo, kCFStereo, 0, input.left.size(), once);
    EXPECT_EQ(once.first[4 * block - 1], want.first[4 * block - 1]);
    EXPECT_NE(once.first.back(), want.first.back());
}

}  // namespace
