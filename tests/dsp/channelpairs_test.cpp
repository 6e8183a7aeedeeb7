// The two-channel forms of the filters, tube stages and curves against their single-channel
// primitives, lane by lane: each lane must follow its own primitive (with its own settings) within
// rounding, a lane-only step must leave the other lane untouched, and both ways through a pair
// (both lanes at once, one lane) must agree exactly.

#include "dsp/biquadpair.h"
#include "dsp/bipolargridconductionstage.h"
#include "dsp/gridconductionstage.h"
#include "dsp/gridconductionstagepair.h"
#include "dsp/statevariablefilterpair.h"
#include "dsp/transfercurvetable.h"

#include "frequency_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using dsptest::whiteNoise;

// |got - want| within `relative` of the larger of |want| and `floor` (the signal level, so that
// rounding carried along by a recursion is measured against the signal, not a zero crossing).
void expectClose(double got, double want, double relative, double floor, const char* what, int n)
{
    const double allowance = relative * std::max(std::fabs(want), floor);
    ASSERT_LE(std::fabs(got - want), allowance) << what << " at sample " << n << ": " << got << " vs " << want;
}

// A stereo test signal: noise with a sine below it, the two channels different, then a silent
// stretch in which recursive filters decay towards their flush band.
std::vector<ChannelPair> stereoSignal(int length, double level)
{
    const auto left = whiteNoise(length, 3), right = whiteNoise(length, 4);
    std::vector<ChannelPair> signal(static_cast<size_t>(length));
    for (int n = 0; n < length; ++n) {
        const double sine = std::sin(0.013 * n);
        const double fade = n < length / 2 ? 1.0 : 0.0;
        signal[n] = ChannelPair{level * fade * (0.3 * left[n] + sine), level * fade * (0.5 * right[n] - 0.7 * sine)};
    }
    return signal;
}

// Steps: 0 both lanes, 1 left only, 2 right only, in a pattern that mixes all three.
int stepKind(int n)
{
    return n % 7 == 3 ? 1 : n % 11 == 5 ? 2 : 0;
}

TEST(BiQuadPair, EachLaneFollowsItsOwnBiQuad)
{
    // A 1 kHz low-pass (Q 0.7) on the left, a treble shelf on the right (prototypes in s).
    BiQuadPair pair;
    BiQuad left, right;
    const double rate = 48000.0, w = 2 * 3.14159 * 1000.0;
    pair.designBilinear(0, 0.0, 0.0, 1.0, 1.0 / (w * w), 1.0 / (w * 0.7), 1.0, rate);
    left.designBilinear(0.0, 0.0, 1.0, 1.0 / (w * w), 1.0 / (w * 0.7), 1.0, rate);
    pair.setCoefficients(1, 0.2, -0.5, 1.1, 0.3, -0.9, 1.0);
    right.setCoefficients(0.2, -0.5, 1.1, 0.3, -0.9, 1.0);

    const auto signal = stereoSignal(20000, 0.8);
    int flushedLeft = 0;
    for (int n = 0; n < static_cast<int>(signal.size()); ++n) {
        const ChannelPair x = signal[n];
        const int kind = stepKind(n);
        double gotLeft = 0.0, gotRight = 0.0;
        if (kind == 0) {
            const ChannelPair y = pair.process(x);
            gotLeft = y[0];
            gotRight = y[1];
        } else {
            (kind == 1 ? gotLeft : gotRight) = pair.processLane(kind - 1, x[kind - 1]);
        }
        if (kind != 2) {
            const double want = left.processSample(x[0]);
            expectClose(gotLeft, want, 1e-11, 1.0, "left", n);
            flushedLeft += gotLeft == 0.0 && n > 15000;
        }
        if (kind != 1)
            expectClose(gotRight, right.processSample(x[1]), 1e-11, 1.0, "right", n);
    }
    EXPECT_GT(flushedLeft, 1000);  // the decay ends in exact zeros, as BiQuad's does

    // The designed coefficients come back as a single section.
    const BiQuad copy = pair.section(1);
    EXPECT_EQ(copy.coefficients().b0, 1.1);
    EXPECT_EQ(copy.coefficients().a1, -0.9);
}

TEST(BiQuadPair, BothWaysThroughThePairAgreeExactly)
{
    BiQuadPair together, laneByLane;
    for (BiQuadPair* pair : {&together, &laneByLane}) {
        pair->setCoefficients(0, 0.1, 0.2, 0.3, 0.25, -1.2, 1.0);
        pair->setCoefficients(1, -0.3, 0.0, 0.6, 0.5, -0.4, 2.0);
    }
    for (const ChannelPair x : stereoSignal(3000, 1.0)) {
        const ChannelPair y = together.process(x);
        ASSERT_EQ(y[0], laneByLane.processLane(0, x[0]));
        ASSERT_EQ(y[1], laneByLane.processLane(1, x[1]));
    }
}

struct SvfDesign
{
    double cutoffHz, q;
};

TEST(StateVariableFilterPair, EachLaneFollowsItsOwnFilterInEveryOutput)
{
    const double rate = 44100.0;
    const SvfDesign designs[][2] = {{{85.0, 1.0}, {4300.0, 1.0}}, {{533.0, 1.38}, {400.0, 2.0}}, {{5.0, 1.0}, {3750.0, 1.0}}};
    for (const auto& d : designs) {
        StateVariableFilterPair pair(1000.0, rate);
        pair.setupWithQ(0, d[0].cutoffHz, rate, d[0].q);
        pair.setupWithQ(1, d[1].cutoffHz, rate, d[1].q);
        StateVariableFilter left(d[0].cutoffHz, rate, d[0].q), right(d[1].cutoffHz, rate, d[1].q);
        const auto signal = stereoSignal(8000, 0.9);
        for (int n = 0; n < static_cast<int>(signal.size()); ++n) {
            const ChannelPair x = signal[n];
            const int output = n % 3;  // low-pass, high-pass, band-reject in turn
            const int kind = stepKind(n);
            ChannelPair got{};
            if (kind == 0) {
                got = output == 0 ? pair.lowPass(x) : output == 1 ? pair.highPass(x) : pair.bandReject(x);
            } else {
                const int lane = kind - 1;
                got[lane] = output == 0 ? pair.lowPass(lane, x[lane])
                          : output == 1 ? pair.highPass(lane, x[lane])
                                        : pair.bandReject(lane, x[lane]);
            }
            StateVariableFilter* filters[2] = {&left, &right};
            for (int lane = 0; lane < 2; ++lane) {
                if (kind != 0 && kind - 1 != lane)
                    continue;
                StateVariableFilter& f = *filters[lane];
                f.processSample(x[lane]);
                const double want = output == 0 ? f.getLowPass() : output == 1 ? f.getHighPass() : f.getBandReject();
                expectClose(got[lane], want, 1e-11, 1.0, lane == 0 ? "left" : "right", n);
            }
        }
        // A redesign keeps the states, a setup clears them: after setup both lanes restart alike.
        pair.setFrequency(0, 200.0, rate);
        left.setFrequency(200.0, rate);
        expectClose(pair.lowPass(0, 0.25), (left.processSample(0.25), left.getLowPass()), 1e-11, 1.0, "kept", 0);
        pair.setup(1, 200.0, rate);
        StateVariableFilter fresh(200.0, rate);
        fresh.processSample(0.25);
        expectClose(pair.lowPass(1, 0.25), fresh.getLowPass(), 1e-15, 0.0, "restarted", 0);
    }
}

// Settings as the core's stages use them, different on the two lanes.
template <class Stage>
Stage stage(double tubeGain, double threshold, double ratio, double offsetBoost, bool on, double makeup)
{
    return Stage(101, 44100.0, tubeGain, threshold, ratio, -3.2, offsetBoost, on, 5.0, makeup);
}

template <class Pair, class Single>
void checkStagePair()
{
    Pair pair(101, 44100.0, 10.55, 0.42, 0.25, -3.2, 1.0, true, 5.0, 1.26);
    pair.setTubeGain(1, 17.0);
    pair.setThreshold(1, 0.1);
    pair.setCompressionRatio(1, 1.0 / 7.0);
    pair.setOffsetBoost(1, 24.6);
    pair.setMakeupGain(1, 1.57);
    pair.setBiasCutoff(1, 23.0);
    Single left = stage<Single>(10.55, 0.42, 0.25, 1.0, true, 1.26);
    Single right = stage<Single>(17.0, 0.1, 1.0 / 7.0, 24.6, true, 1.57);
    right.setBiasCutoff(23.0);

    const auto signal = stereoSignal(12000, 0.6);
    for (int n = 0; n < static_cast<int>(signal.size()); ++n) {
        // Conduction switches on and off per lane along the way.
        if (n == 3000) {
            pair.setConductionOn(1, false);
            right.setConductionOn(false);
        }
        if (n == 5000) {
            pair.setConductionOn(0, false);
            left.setConductionOn(false);
        }
        if (n == 7000) {
            pair.setConductionOn(0, true);
            pair.setConductionOn(1, true);
            left.setConductionOn(true);
            right.setConductionOn(true);
        }
        const ChannelPair x = signal[n] + ChannelPair{0.3 * std::sin(0.002 * n), -0.2};
        const int kind = stepKind(n);
        ChannelPair got{};
        if (kind == 0)
            got = pair.process(x);
        else
            got[kind - 1] = pair.processLane(kind - 1, x[kind - 1]);
        Single* singles[2] = {&left, &right};
        for (int lane = 0; lane < 2; ++lane) {
            if (kind != 0 && kind - 1 != lane)
                continue;
            singles[lane]->processSample(x[lane]);
            expectClose(got[lane], singles[lane]->getOutput(), 1e-11, 1.0, lane == 0 ? "left" : "right", n);
        }
    }
}

TEST(GridConductionStagePair, EachLaneFollowsItsOwnStage)
{
    checkStagePair<GridConductionStagePair, GridConductionStage>();
}

TEST(GridConductionStagePair, EachLaneFollowsItsOwnTwoSidedStage)
{
    checkStagePair<BipolarGridConductionStagePair, BipolarGridConductionStage>();
}

TEST(GridConductionStagePair, ASwitchedOffLanePassesItsInputExactly)
{
    GridConductionStagePair pair(101, 44100.0, 10.0, 0.1, 0.5, -3.2, 1.0, false, 5.0, 1.3);
    pair.setConductionOn(1, true);
    for (double x : {0.0, 0.4, -2.0, 1e300}) {
        EXPECT_EQ(pair.process(ChannelPair{x, 0.01})[0], x);
        EXPECT_EQ(pair.processLane(0, x), x);
    }
}

TEST(TransferCurveTable, MapPairIsMapInEachLane)
{
    std::vector<double> curveA(101), curveB(51);
    for (int i = 0; i < 101; ++i)
        curveA[i] = std::tanh(3.0 * (i / 50.0 - 1.0)) + 0.01 * i;
    for (int i = 0; i < 51; ++i)
        curveB[i] = std::sin(i / 10.0);
    const TransferCurveTable a(101, curveA.data(), 50.0), b(51, curveB.data(), 25.0);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> inputs = {-1.0, 1.0, 0.0, 0.02, -0.98, 0.96, 1.5, -1.5, -1.01, -0.999999, 3e9, -3e9,
                                  inf, -inf, 1e300, -1e300};
    for (int i = 0; i <= 400; ++i)
        inputs.push_back(-2.0 + i * 0.01);
    for (double xa : inputs)
        for (double xb : {xa, -xa * 0.7, 0.33}) {
            const ChannelPair got = TransferCurveTable::mapPair(a, b, ChannelPair{xa, xb});
            EXPECT_EQ(got[0], a.map(xa)) << xa;
            EXPECT_EQ(got[1], b.map(xb)) << xb;
        }
    const ChannelPair withNan = TransferCurveTable::mapPair(a, b, ChannelPair{nan, 0.5});
    EXPECT_TRUE(std::isnan(withNan[0]));
    EXPECT_EQ(withNan[1], b.map(0.5));
}

} // namespace
