#include "dsp/bipolargridconductionstage.h"
#include "dsp/gridconductionstage.h"

#include "frequency_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using dsptest::whiteNoise;

// Settings of the first preamp stage: tube gain 10.55, threshold 0.42, ratio 0.25,
// knee exponent -3.2, offset boost 1, bias cutoff 5 Hz, make-up gain 1.26.
template <class Stage>
Stage preampStage(bool on, double offsetBoost = 1.0)
{
    return Stage(101, 44100.0, 10.55, 0.42, 0.25, -3.2, offsetBoost, on, 5.0, 1.26);
}

// A signal with a slow negative drift and positive peaks, so the bias tracker swings both ways.
std::vector<double> driftingSignal(int length)
{
    auto signal = whiteNoise(length, 11);
    for (int n = 0; n < length; ++n)
        signal[n] = 0.4 * signal[n] - 0.3 * std::sin(2.0 * std::numbers::pi * n / 4410.0);
    return signal;
}

template <class Stage>
class GridConductionStages : public testing::Test {};
using StageTypes = testing::Types<GridConductionStage, BipolarGridConductionStage>;
TYPED_TEST_SUITE(GridConductionStages, StageTypes);

TYPED_TEST(GridConductionStages, SwitchedOffStagePassesTheInputExactly)
{
    auto stage = preampStage<TypeParam>(false);
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {0.0, 0.3, -0.9, 5.0, -1e300, inf, -inf}) {
        stage.processSample(x);
        EXPECT_EQ(stage.getOutput(), x);
    }
    stage.processSample(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(stage.getOutput()));
}

TYPED_TEST(GridConductionStages, QuietPositiveSignalComesOutTimesMakeupGain)
{
    // x * tubeGain stays at or below the threshold and the bias term is off: only the make-up
    // gain acts, tube gain and its inverse cancel.
    auto stage = preampStage<TypeParam>(true, 0.0);
    const double atThreshold = 0.42 / 10.55;
    for (double x : {0.001, 0.02, atThreshold, 0.0}) {
        stage.processSample(x);
        EXPECT_NEAR(stage.getOutput(), x * 1.26, 1e-15) << "x " << x;
    }
}

// Switching a stage off freezes its bias tracker; switching it on resumes from that state.
TYPED_TEST(GridConductionStages, BiasTrackerResumesAfterAnOffPeriod)
{
    auto stage = preampStage<TypeParam>(true);
    const auto signal = driftingSignal(3000);
    for (int n = 0; n < 1000; ++n)
        stage.processSample(signal[n]);
    TypeParam neverOff = stage;
    stage.setConductionOn(false);
    for (double x : whiteNoise(500, 5))
        stage.processSample(x);
    stage.setConductionOn(true);
    for (int n = 1000; n < 3000; ++n) {
        stage.processSample(signal[n]);
        neverOff.processSample(signal[n]);
        ASSERT_EQ(stage.getOutput(), neverOff.getOutput()) << "sample " << n;
    }
}

// The bias term is what a twin with offset boost 0 lacks; it must equal the low-pass output of
// an independent tracker fed with the twin's output, also across a redesign of the tracker.
template <class Stage>
void checkBiasTerm(double (*expectedTerm)(double lowPass, double offsetBoost))
{
    const double boost = 0.8;
    auto stage = preampStage<Stage>(true, boost);
    auto twin = preampStage<Stage>(true, 0.0);
    StateVariableFilter tracker(5.0, 44100.0);
    const auto signal = driftingSignal(20000);
    for (int n = 0; n < 20000; ++n) {
        if (n == 10000) {
            // A new cutoff or sample rate redesigns the tracker without clearing it.
            stage.setBiasCutoff(40.0);
            twin.setBiasCutoff(40.0);
            tracker.setFrequency(40.0, 44100.0);
        }
        if (n == 15000) {
            stage.setSampleRate(48000.0);
            twin.setSampleRate(48000.0);
            tracker.setFrequency(40.0, 48000.0);
        }
        stage.processSample(signal[n]);
        twin.processSample(signal[n]);
        tracker.processSample(twin.getOutput());
        ASSERT_NEAR(stage.getOutput() - twin.getOutput(),
                    expectedTerm(tracker.getLowPass(), boost), 1e-15) << "sample " << n;
    }
}

TEST(GridConductionStage, BiasTermIsTheMagnitudeOfTheNegativeDrift)
{
    checkBiasTerm<GridConductionStage>(
        [](double lowPass, double boost) { return lowPass < 0.0 ? -lowPass * boost : 0.0; });
}

TEST(BipolarGridConductionStage, BiasTermFollowsTheDriftWithItsSign)
{
    checkBiasTerm<BipolarGridConductionStage>(
        [](double lowPass, double boost) { return lowPass * boost; });
}

// Knee values computed independently of this code; offset boost 0 isolates the knee.
struct KneeCase { double tubeGain, threshold, ratio, makeup, x, expected; };

TEST(GridConductionStage, KneeCompressesOnlyPositivePeaks)
{
    const KneeCase cases[] = {
        {10.0, 0.42, 0.25, 1.26, 0.1, 0.04627002566963846},
        {10.55, 0.42, 0.25, 1.26, 0.5, 0.15750008456735395},
        {10.0, 0.42, 0.25, 1.26, 0.042, 0.042 * 1.26},   // exactly at the threshold: linear
        {10.0, 0.42, 0.25, 1.26, 1e3, 1e3 * 0.315},      // far above: gain ratio * makeup
        {10.0, 0.42, 0.25, 1.26, -0.5, -0.5 * 1.26},     // negative peaks pass linearly
        {10.0, 0.42, 0.25, 1.26, -1e3, -1e3 * 1.26},
    };
    for (const KneeCase& c : cases) {
        GridConductionStage stage(101, 44100.0, c.tubeGain, c.threshold, c.ratio, -3.2, 0.0,
                                  true, 5.0, c.makeup);
        stage.processSample(c.x);
        EXPECT_NEAR(stage.getOutput(), c.expected, 1e-13 * std::abs(c.expected)) << "x " << c.x;
    }
}

TEST(BipolarGridConductionStage, KneeIsSymmetric)
{
    const KneeCase cases[] = {
        {5.0, 0.75, 0.45, 1.26, 0.3, 0.18896026248886888},
        {10.0, 0.42, 0.25, 1.26, 0.1, 0.04627002566963846},
        {10.0, 0.42, 0.25, 1.26, 0.042, 0.042 * 1.26},
        {10.0, 0.42, 0.25, 1.26, 1e3, 1e3 * 0.315},
    };
    for (const KneeCase& c : cases) {
        for (double sign : {1.0, -1.0}) {
            BipolarGridConductionStage stage(51, 44100.0, c.tubeGain, c.threshold, c.ratio,
                                             -3.2, 0.0, true, 5.0, c.makeup);
            stage.processSample(sign * c.x);
            EXPECT_NEAR(stage.getOutput(), sign * c.expected, 1e-13 * std::abs(c.expected))
                << "x " << sign * c.x;
        }
    }
}

TYPED_TEST(GridConductionStages, KneeStartsSmoothlyAboveTheThreshold)
{
    auto stage = preampStage<TypeParam>(true, 0.0);
    const double atThreshold = 0.42 / 10.55;
    stage.processSample(atThreshold * (1.0 + 1e-9));
    EXPECT_NEAR(stage.getOutput() / (atThreshold * 1.26), 1.0, 1e-8);
}

TYPED_TEST(GridConductionStages, DefaultsAndParameterSetsMatchConstructedStages)
{
    const auto signal = driftingSignal(2000);
    auto run = [&](TypeParam stage, TypeParam reference) {
        for (double x : signal) {
            stage.processSample(x);
            reference.processSample(x);
            ASSERT_EQ(stage.getOutput(), reference.getOutput());
        }
    };
    TypeParam defaults(101, 44100.0);
    defaults.setConductionOn(true);
    TypeParam explicitDefaults(7, 44100.0, 10.0, 0.1, 0.45, -3.2, 1.0, true, 5.0, 1.0);
    run(defaults, explicitDefaults);

    auto changed = preampStage<TypeParam>(true);
    changed.processSample(0.7);
    changed.setDefaults();
    EXPECT_EQ(changed.getOutput(), 0.0);
    // A new bias cutoff is only stored: the tracker keeps its 5 Hz design and its memory of
    // the 0.7 sample, so this stage runs exactly like one whose cutoff stayed at 5 Hz.
    changed.setParameters(15.68, 0.1, 0.14, -2.0, 0.5, true, 50.0, 1.57);
    EXPECT_EQ(changed.getOutput(), 0.0);
    auto reference = preampStage<TypeParam>(true);
    reference.processSample(0.7);
    reference.setParameters(15.68, 0.1, 0.14, -2.0, 0.5, true, 5.0, 1.57);
    run(changed, reference);
}

} // namespace
