// reset() of every primitive that carries signal history: after any input, a reset object
// continues exactly (bit for bit) as a new one built with the same settings would.
#include "dsp/biquad.h"
#include "dsp/bipolargridconductionstage.h"
#include "dsp/delayline.h"
#include "dsp/firconvolver.h"
#include "dsp/gridconductionstage.h"
#include "dsp/partitionedconvolver.h"
#include "dsp/statevariablefilter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

namespace {

using Frame = std::array<double, 2>;

// Returns `frames` stereo frames of uniform noise in [-amplitude, amplitude]. The fixed seed gives
// the same sequence on every call, so the history (seed 1) and the probe (seed 2) are reproducible
// and differ from each other.
std::vector<Frame> noise(int frames, double amplitude, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-amplitude, amplitude);
    std::vector<Frame> out(static_cast<std::size_t>(frames));
    // Elements of a braced list are evaluated left to right, so each frame draws its left value
    // before its right value.
    for (Frame& frame : out)
        frame = {value(random), value(random)};
    return out;
}

// Runs `history` through one object, resets it, and runs `probe` through it and through a
// new object; the outputs must be identical.
template <class Make, class Step, class Reset>
void expectResetSoundsNew(Make make, Step step, Reset reset, int historyFrames = 6000)
{
    // Both objects come from the same factory, so after the reset any difference can only come
    // from state the reset left behind.
    auto used = make();
    auto fresh = make();
    // The history is louder than the probe (amplitude 2.0 against 0.8) and has 6000 frames unless
    // a caller passes another length.
    for (const Frame& frame : noise(historyFrames, 2.0, 1))
        step(*used, frame);
    reset(*used);
    int differing = 0;
    for (const Frame& frame : noise(6000, 0.8, 2))
        differing += step(*used, frame) != step(*fresh, frame) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// A generic lambda serves as the reset for every type whose reset is its member reset(). The delay
// line passes its own lambda instead.
const auto callReset = [](auto& object) { object.reset(); };

TEST(Reset, FiltersStartAgainFromSilenceWithTheirDesign)
{
    // The filter has one output, so the second channel is held at 0.0 and only the filter's own
    // output is compared.
    expectResetSoundsNew(
        [] {
            auto filter = std::make_unique<BiQuad>();
            filter->designBilinear(0.0, 1e-3, 0.0, 1e-7, 2e-3, 1.0, 48000.0);
            return filter;
        },
        [](BiQuad& filter, const Frame& x) { return Frame{filter.processSample(x[0]), 0.0}; }, callReset);

    // Both constructor forms are checked, and SCOPED_TRACE names the one that failed.
    for (bool withQ : {false, true}) {
        SCOPED_TRACE(withQ);
        expectResetSoundsNew(
            [withQ] {
                return withQ ? std::make_unique<StateVariableFilter>(533.0, 48000.0, 1.38)
                             : std::make_unique<StateVariableFilter>(3750.0, 48000.0);
            },
            [](StateVariableFilter& filter, const Frame& x) {
                filter.processSample(x[0]);
                // Two state-dependent outputs are compared per frame: the low pass and the band
                // reject.
                return Frame{filter.getLowPass(), filter.getBandReject()};
            },
            callReset);
    }
}

TEST(Reset, TubeStagesForgetTheirBiasShift)
{
    // Conduction on and a slow 5 Hz bias tracker: the longest memory of the chain.
    expectResetSoundsNew(
        [] { return std::make_unique<GridConductionStage>(101, 48000.0, 10.55, 0.42, 0.25, -3.2, 1.0, true, 5.0, 1.26); },
        [](GridConductionStage& stage, const Frame& x) {
            stage.processSample(x[0]);
            return Frame{stage.getOutput(), 0.0};
        },
        callReset);
    expectResetSoundsNew(
        [] {
            return std::make_unique<BipolarGridConductionStage>(51, 48000.0, 5.0, 0.75, 0.45, -3.2, 1.0, true, 5.0,
                                                                1.26);
        },
        [](BipolarGridConductionStage& stage, const Frame& x) {
            stage.processSample(x[0]);
            return Frame{stage.getOutput(), 0.0};
        },
        callReset);
}

TEST(Reset, DelayLineSetupStartsAgainFromSilence)
{
    // The reset here is setup() with the arguments the constructor got after its first one. The
    // test requires that call to leave the line sounding exactly like a new one.
    expectResetSoundsNew([] { return std::make_unique<DelayLine>(48000, 128, 30.0, 100.0); },
                         [](DelayLine& delay, const Frame& x) {
                             delay.processSample(x[0]);
                             return Frame{delay.getOutput(), 0.0};
                         },
                         [](DelayLine& delay) { delay.setup(128, 30.0, 100.0); });
}

TEST(Reset, ConvolversStartAgainFromSilenceWithTheirResponses)
{
    // History lengths that stop in the middle of a block and of a pass over the partitions.
    expectResetSoundsNew([] { return std::make_unique<FirConvolver>(4, 9, 48000, 8704, 128, 0); },
                         [](FirConvolver& convolver, const Frame& x) {
                             // Both channels go in and both come out, so the state of each channel
                             // is checked.
                             convolver.processSample(x[0], x[1]);
                             return Frame{convolver.getOutputLeft(), convolver.getOutputRight()};
                         },
                         callReset, 1000);

    struct Layout
    {
        int segmentLength, partitionSize, segmentStart, historyFrames;
    };
    // None of the history lengths is a multiple of its partition size. For example, 1000 = 15 * 64
    // + 40, 3001 = 46 * 64 + 57 and 5000 = 19 * 256 + 136, so each reset happens partway through a
    // block.
    for (const Layout& layout : {Layout{512, 64, 128, 1000}, Layout{2048, 64, 0, 3001}, Layout{8192, 256, 512, 5000}}) {
        SCOPED_TRACE(layout.segmentLength);
        expectResetSoundsNew(
            [&] {
                return std::make_unique<PartitionedConvolver>(4, 9, 48000, 8704, layout.segmentLength,
                                                              layout.partitionSize, layout.segmentStart);
            },
            [](PartitionedConvolver& convolver, const Frame& x) {
                // The outputs are read before processSample(). The first probe frame therefore
                // compares what each convolver shows right after the reset or construction, before
                // it has taken any probe input.
                const Frame out{convolver.getOutputLeft(), convolver.getOutputRight()};
                convolver.processSample(x[0], x[1]);
                return out;
            },
            callReset, layout.historyFrames);
    }
}

} // namespace
