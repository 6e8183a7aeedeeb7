// The per-frame chain: channel cases and routing, the input gate, drive asymmetry, stage order,
// switch placement. Each behaviour is shown against a second core whose output must match or
// differ, so the tests do not restate the chain's arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "coretestsupport.h"
#include "core/controlids.h"
#include "dsp/delayline.h"
#include "dsp/partitionedconvolver.h"
#include "plugincoreprobe.h"

namespace {

using namespace coretest;

// Every render in this file runs 4096 frames. The gate test's replacement loop and the drive
// test's per-sample loops rely on this length.
constexpr std::size_t length = 4096;

struct Control {
    uint32_t id;
    double value;
};

// Makes a fresh 48 kHz core and applies the controls in list order. Tests build pairs of such
// cores so that the listed controls are the only difference between two outputs.
std::unique_ptr<PluginCore> coreWith(std::initializer_list<Control> controls)
{
    auto core = makeCore(48000.0);
    for (const Control& c : controls)
        applyControl(*core, c.id, c.value);
    return core;
}

// Two different noise signals, built once and shared by every test, so the left and right inputs
// can be told apart when a routing copies or swaps them.
const std::vector<float> signalA = noise(length, 0.4f, 1);
const std::vector<float> signalB = noise(length, 0.4f, 2);

StereoSignal stereo(const std::vector<float>& left, const std::vector<float>& right) { return {left, right}; }

TEST(Chain, StereoInputRoutingFollowsTheInputChannelControl)
{
    const StereoSignal input = stereo(signalA, signalB);
    const struct {
        int routing;
        StereoSignal equivalent;  // what a "Stereo" core must receive to sound the same
    } cases[] = {
        {0, stereo(signalA, signalB)},
        {1, stereo(signalA, signalA)},
        {2, stereo(signalB, signalB)},
        {3, stereo(signalB, signalA)},
        {7, stereo(signalA, signalB)},  // an index outside the list routes as "Stereo"
    };
    // Each routed output is compared sample for sample with a default core fed the rearranged
    // input. A routing that mixed, dropped or misplaced a side would fail the equality.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routing);
        auto routed = coreWith({{controlID::m_uInputChannel, double(c.routing)}});
        auto plain = coreWith({});
        const StereoSignal got = render(*routed, input, kCFStereo, kCFStereo);
        const StereoSignal want = render(*plain, c.equivalent, kCFStereo, kCFStereo);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.right, want.right);
    }
}

TEST(Chain, MonoInputFeedsBothChainsAndMonoOutputRunsTheLeftChainOnly)
{
    auto stereoOut = coreWith({});
    auto monoOut = coreWith({});
    auto reference = coreWith({});
    // Mono inputs take only the left vector, so the right one is left empty. The reference gets
    // signalA on both sides, which a mono input must match.
    const StereoSignal a = render(*stereoOut, stereo(signalA, {}), kCFMono, kCFStereo);
    const StereoSignal b = render(*monoOut, stereo(signalA, {}), kCFMono, kCFMono);
    const StereoSignal c = render(*reference, stereo(signalA, signalA), kCFStereo, kCFStereo);
    EXPECT_EQ(a.left, c.left);
    EXPECT_EQ(a.right, c.right);
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.right, std::vector<float>(length, 0.0f));  // nothing written to a second output
}

TEST(Chain, MonoOutputChannelCopiesTheLeftResult)
{
    // Only the right chain's volume and gain are moved. If the right chain reached either output,
    // the right side would no longer equal the plain core's left result.
    auto mono = coreWith({{controlID::m_uOutputChannel, 1}, {controlID::m_dVolumeR, 2.0}, {controlID::m_dGainR, 0.9}});
    auto plain = coreWith({});
    const StereoSignal got = render(*mono, stereo(signalA, signalB), kCFStereo, kCFStereo);
    const StereoSignal want = render(*plain, stereo(signalA, signalB), kCFStereo, kCFStereo);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.right, want.left);
}

TEST(Chain, UnsupportedChannelCaseWritesNothing)
{
    auto core = coreWith({});
    float input[2] = {0.5f, -0.5f};
    // Both outputs start at 7 so that any write, even of zero, shows. The same frame is reused for
    // all four cases, so a write in one case would also fail the cases after it.
    float output[2] = {7.0f, 7.0f};
    AudioFrameInfo frame;
    frame.inputFrame = input;
    frame.outputFrame = output;
    for (auto [in, out] : {std::pair{kCFStereo, kCFMono}, std::pair{kCFNone, kCFStereo}, std::pair{kCFMono, kCFNone},
                           std::pair{ChannelFormat(3), ChannelFormat(3)}}) {
        frame.inputFormat = in;
        frame.outputFormat = out;
        EXPECT_FALSE(core->renderFrame(frame));
        EXPECT_EQ(output[0], 7.0f);
        EXPECT_EQ(output[1], 7.0f);
    }
}

TEST(Chain, InputGateTurnsTinyAndNonFiniteSamplesIntoSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> dirty = signalA;
    std::vector<float> clean = signalA;
    // From sample 100 on, every 97th sample is replaced, cycling through the six bad kinds by (i /
    // 97) % 6. Sample 100 gets infinity, 197 gets minus infinity and 294 gets 1e-13. Zero is in
    // the list too and must come through as zero.
    for (std::size_t i = 100; i < length; i += 97) {
        const float bad[] = {nan, inf, -inf, 1e-13f, -9.9e-13f, 0.0f};
        dirty[i] = bad[(i / 97) % 6];
        clean[i] = 0.0f;
    }
    auto a = coreWith({});
    auto b = coreWith({});
    const StereoSignal got = render(*a, stereo(dirty, dirty), kCFStereo, kCFStereo);
    const StereoSignal want = render(*b, stereo(clean, clean), kCFStereo, kCFStereo);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.right, want.right);
    for (float sample : got.left)
        ASSERT_TRUE(std::isfinite(sample));
}

TEST(Chain, DriveAsymmetryScalesNegativeInputAndTheOutput)
{
    // DirtyKnob 0.1: negative input x 0.91, output x 1.1. DirtyKnob 1.0: x 0.1 and x 2.0.
    // Negative samples scaled by 9.1 into the second core reach both chains alike, so the
    // outputs differ by the output gains alone. Positive samples are never scaled.
    std::vector<float> negative(length), scaled(length);
    for (std::size_t i = 0; i < length; ++i) {
        // Every sample is made zero or negative, so only the negative-input scaling is exercised.
        negative[i] = signalA[i] < 0.0f ? signalA[i] : -signalA[i];
        // The factor 9.1 is 0.91 / (1 - 0.9 × 1.0). The heavy core's 0.1 scale times 9.1 gives the
        // light core's 0.91, so both chains receive identical samples.
        scaled[i] = static_cast<float>(negative[i] * (0.91 / (1.0 - 0.9 * double(1.0f))));
    }
    auto light = coreWith({{controlID::m_dDirtyKnob, 0.1}});
    auto heavy = coreWith({{controlID::m_dDirtyKnob, 1.0}});
    const StereoSignal a = render(*light, stereo(negative, {}), kCFMono, kCFMono);
    const StereoSignal b = render(*heavy, stereo(scaled, {}), kCFMono, kCFMono);
    // The light core's output gain of 1 + 0.1 over the heavy core's 2.0 gives about 0.55, so each
    // light sample should be 0.55 times the heavy one. The 0.1 goes through float, as the 1.0 in
    // the factor above does.
    const double outputRatio = (double(0.1f) + 1.0) / 2.0;
    double peak = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        // The relative part allows for float rounding along two different paths. The absolute part
        // keeps samples near zero from failing on tiny differences.
        EXPECT_NEAR(a.left[i], b.left[i] * outputRatio, 2e-5 * std::fabs(a.left[i]) + 1e-6) << i;
        peak = std::max(peak, double(std::fabs(a.left[i])));
    }
    // Guards against both renders being silent, which would pass every comparison above.
    EXPECT_GT(peak, 0.01);
}

TEST(Chain, StageOrderPerChannelFollowsVintMod)
{
    // Mono input to both chains: with equal controls a chain's output depends only on its order.
    auto vintage = coreWith({});
    // VintMod 3 makes both chains modern. Comparing it with the default first proves that the two
    // orders sound different, so the equalities below can tell them apart.
    auto modern = coreWith({{controlID::m_uVintMod, 3}});
    const StereoSignal v = render(*vintage, stereo(signalA, {}), kCFMono, kCFStereo);
    const StereoSignal m = render(*modern, stereo(signalA, {}), kCFMono, kCFStereo);
    ASSERT_NE(v.left, m.left);

    const struct {
        int order;
        bool leftModern, rightModern;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}, {9, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        // The right copy VintModR has no effect whatever it holds.
        auto core = coreWith({{controlID::m_uVintMod, double(c.order)}, {controlID::m_uVintModR, 1}});
        const StereoSignal got = render(*core, stereo(signalA, {}), kCFMono, kCFStereo);
        EXPECT_EQ(got.left, c.leftModern ? m.left : v.left);
        EXPECT_EQ(got.right, c.rightModern ? m.right : v.right);
    }
}

TEST(Chain, PowerAmpAndCabinetSwitchesAreReadFromTheLeftControlsOnly)
{
    const StereoSignal input = stereo(signalA, signalB);
    auto plain = coreWith({});
    const StereoSignal base = render(*plain, input, kCFStereo, kCFStereo);

    // The right copies get the values that change the output when set on the left controls. An
    // output equal to the default shows that the copies are not read.
    auto rightCopies = coreWith({{controlID::m_uPAOFFONR, 0}, {controlID::m_uCabONOFFR, 1}});
    const StereoSignal same = render(*rightCopies, input, kCFStereo, kCFStereo);
    EXPECT_EQ(same.left, base.left);
    EXPECT_EQ(same.right, base.right);

    // Each left switch alone must change both channels, since both chains read it.
    for (Control control : {Control{controlID::m_uPAOFFON, 0}, Control{controlID::m_uCabONOFF, 1}}) {
        auto switched = coreWith({control});
        const StereoSignal out = render(*switched, input, kCFStereo, kCFStereo);
        EXPECT_NE(out.left, base.left) << control.id;
        EXPECT_NE(out.right, base.right) << control.id;
    }
}

TEST(Chain, PreStageFilterIsInCircuitOnlyWithGridConduction)
{
    const StereoSignal input = stereo(signalA, {});
    auto render1 = [&](std::initializer_list<Control> controls) {
        auto core = coreWith(controls);
        return render(*core, input, kCFMono, kCFMono).left;
    };
    // Conduction off: the pre/post switch changes nothing.
    EXPECT_EQ(render1({{controlID::m_uLS1GCLPFPreOFFON, 1}}), render1({{controlID::m_uLS1GCLPFPreOFFON, 0}}));
    EXPECT_EQ(render1({{controlID::m_uLS2GCLPFPreOFFON, 1}}), render1({{controlID::m_uLS2GCLPFPreOFFON, 0}}));
    // Conduction on: before and after the stage sound different.
    EXPECT_NE(render1({{controlID::m_uLS1GCondOFFON, 1}, {controlID::m_uLS1GCLPFPreOFFON, 1}}),
              render1({{controlID::m_uLS1GCondOFFON, 1}, {controlID::m_uLS1GCLPFPreOFFON, 0}}));
    EXPECT_NE(render1({{controlID::m_uLS2GCondOFFON, 1}, {controlID::m_uLS2GCLPFPreOFFON, 1}}),
              render1({{controlID::m_uLS2GCondOFFON, 1}, {controlID::m_uLS2GCLPFPreOFFON, 0}}));
}

TEST(Chain, CabinetNotchFollowsEachChannelsOwnSwitch)
{
    const StereoSignal input = stereo(signalA, signalA);
    auto plain = coreWith({});
    // Only the right notch switch is on, and both sides get the same signal, so any change on the
    // left would mean the right switch reaches it.
    auto notchRight = coreWith({{controlID::m_uCabCutOffOnR, 1}});
    const StereoSignal base = render(*plain, input, kCFStereo, kCFStereo);
    const StereoSignal out = render(*notchRight, input, kCFStereo, kCFStereo);
    EXPECT_EQ(out.left, base.left);
    EXPECT_NE(out.right, base.right);
}

TEST(Chain, ImpulseStageModesRunOnlyTheirEngines)
{
    auto core = coreWith({{controlID::m_uTonalModsOFFON, 1}, {controlID::m_uToneMode, 1}});
    // The probe is made before rendering and gives access to the stage's internal engines and
    // delays.
    PluginCoreProbe probe(*core);
    render(*core, stereo(signalA, {}), kCFMono, kCFMono);  // engine A runs
    const ImpulseResponseStage& stage = probe.impulseResponses();
    // Gives twelve values: engine i's left and right outputs at indexes 2i and 2i+1, then the two
    // delays at 10 and 11. So index 0 is engine A, 2 is B and 6 is D.
    auto snapshot = [&] {
        std::vector<double> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(stage.engine(i).getOutputLeft());
            values.push_back(stage.engine(i).getOutputRight());
        }
        values.push_back(stage.delay(0).getOutput());
        values.push_back(stage.delay(1).getOutput());
        return values;
    };
    const std::vector<double> afterA = snapshot();

    // "ZLCrude" (the direct head alone) for a while: no engine or delay moves.
    applyControl(*core, controlID::m_uToneMode, 0);
    render(*core, stereo(signalB, {}), kCFMono, kCFMono);
    // Compares the whole snapshot, so a move in any single engine or delay fails the check.
    EXPECT_EQ(snapshot(), afterA);

    // "Full" in mono: C, E and the left delay move, the right delay keeps its contents.
    applyControl(*core, controlID::m_uToneMode, 3);
    render(*core, stereo(signalB, {}), kCFMono, kCFMono);
    const std::vector<double> afterFull = snapshot();
    EXPECT_EQ(afterFull[0], afterA[0]);    // A
    EXPECT_EQ(afterFull[2], afterA[2]);    // B
    EXPECT_EQ(afterFull[6], afterA[6]);    // D
    EXPECT_NE(afterFull[10], afterA[10]);  // left delay
    EXPECT_EQ(afterFull[11], afterA[11]);  // right delay
}

}  // namespace
