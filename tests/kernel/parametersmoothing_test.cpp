// The two smoothing laws and their coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PluginKernel/pluginparameter.h"

namespace {

// The smoothing fields are set before setupSmoothing because the smoother takes its settings at
// setup.
PluginParameter makeSmoothed(double minValue, double maxValue, double start, SmoothingKind kind,
                             double timeMs, double sampleRate) {
  PluginParameter parameter(1, "p", "", ControlValueType::kDouble, minValue, maxValue, start);
  parameter.smoothingOn = true;
  parameter.smoothingKind = kind;
  parameter.smoothingTimeMs = timeMs;
  parameter.setupSmoothing(sampleRate);
  return parameter;
}

// Records the value after each step that reports a change. It stops at the first quiet step or
// after maxSteps.
std::vector<float> stepUntilQuiet(PluginParameter& parameter, int maxSteps) {
  std::vector<float> emitted;
  for (int i = 0; i < maxSteps && parameter.smoothingStep(); ++i) {
    emitted.push_back(parameter.value.load());
  }
  return emitted;
}

// 100 ms at 1 kHz gives 100 samples. So A = exp(-2π / 100), B = 1 - A, and the ramp step is the
// range 2 / 100 = 0.02. The state starts at the start value.
TEST(ParameterSmoothing, SetupDerivesCoefficientsFromTimeAndRate) {
  // 100 ms at 1 kHz: 100 samples, k = 0.01.
  PluginParameter parameter = makeSmoothed(0, 2, 0.5, SmoothingKind::kOnePole, 100, 1000);
  EXPECT_DOUBLE_EQ(parameter.smoothCoeffA, std::exp(-2.0 * M_PI * 0.01));
  EXPECT_DOUBLE_EQ(parameter.smoothCoeffA + parameter.smoothCoeffB, 1.0);
  EXPECT_DOUBLE_EQ(parameter.linearStep, 0.02);
  EXPECT_EQ(parameter.smoothedValue, 0.5);
  EXPECT_EQ(parameter.lastSmoothedOutput, 0.5);
}

// One ramp step moves 0.5 to 0.52. Renewing at 2 kHz gives 100 ms * 2 kHz = 200 samples, so the
// step is 2 / 200 = 0.01. The later 5 ms and maximum 50 are ignored, and the state keeps 0.52.
TEST(ParameterSmoothing, RenewalUsesTheSettingsTakenAtSetupAndKeepsTheState) {
  PluginParameter parameter = makeSmoothed(0, 2, 0.5, SmoothingKind::kLinearRamp, 100, 1000);
  parameter.smoothingTarget = 1.0f;
  parameter.smoothingStep();
  parameter.smoothingTimeMs = 5.0;  // later edits do not reach the smoother
  parameter.maxValue = 50.0;
  parameter.renewSmoothing(2000);
  EXPECT_EQ(parameter.smoothingSampleRate, 2000.0);
  EXPECT_DOUBLE_EQ(parameter.linearStep, 0.01);
  EXPECT_DOUBLE_EQ(parameter.smoothedValue, 0.52);
}

// Each step should equal target * B + previous * A exactly, with the visible value being that
// double cast to float.
TEST(ParameterSmoothing, OnePoleFollowsItsRecurrenceAndFallsQuietAtRest) {
  PluginParameter parameter = makeSmoothed(0, 1, 0, SmoothingKind::kOnePole, 100, 1000);
  EXPECT_FALSE(parameter.smoothingStep());  // already at its target
  parameter.smoothingTarget = 1.0f;
  double s = 0.0;
  for (int i = 0; i < 5; ++i) {
    s = 1.0 * parameter.smoothCoeffB + s * parameter.smoothCoeffA;
    ASSERT_TRUE(parameter.smoothingStep());
    EXPECT_EQ(parameter.smoothedValue, s);
    EXPECT_EQ(parameter.value.load(), static_cast<float>(s));
  }
  // It settles: after enough steps the state stops changing and nothing more is emitted.
  const std::vector<float> emitted = stepUntilQuiet(parameter, 100000);
  EXPECT_LT(emitted.size(), 100000u);
  EXPECT_NEAR(parameter.value.load(), 1.0f, 1e-6f);
}

// A range of 1 over 4 ms at 1 kHz, which is 4 samples, gives steps of 0.25. A step that would pass
// the target lands on it instead, so the next value after 0.5 is 0.6, and going down the value
// after 0.5 is 0.3.
TEST(ParameterSmoothing, LinearRampStepsAndLandsExactlyOnTheTarget) {
  // Range 1 over 4 samples: steps of 0.25.
  PluginParameter up = makeSmoothed(0, 1, 0, SmoothingKind::kLinearRamp, 4, 1000);
  up.smoothingTarget = 0.6f;
  EXPECT_EQ(stepUntilQuiet(up, 100), (std::vector<float>{0.25f, 0.5f, 0.6f}));

  PluginParameter down = makeSmoothed(0, 1, 1, SmoothingKind::kLinearRamp, 4, 1000);
  down.smoothingTarget = 0.3f;
  EXPECT_EQ(stepUntilQuiet(down, 100), (std::vector<float>{0.75f, 0.5f, 0.3f}));
}

// With the range reversed the step still has size 0.25, and its direction comes from the target.
TEST(ParameterSmoothing, LinearRampOverAReversedRangeStillReachesItsTarget) {
  PluginParameter reversed = makeSmoothed(1, 0, 0, SmoothingKind::kLinearRamp, 4, 1000);
  reversed.smoothingTarget = 0.5f;
  EXPECT_EQ(stepUntilQuiet(reversed, 100), (std::vector<float>{0.25f, 0.5f}));
}

// 9 is not a named kind, and it ramps the same way as the linear law.
TEST(ParameterSmoothing, EveryKindButOnePoleRamps) {
  PluginParameter other =
      makeSmoothed(0, 1, 0, static_cast<SmoothingKind>(9), 4, 1000);
  other.smoothingTarget = 1.0f;
  EXPECT_EQ(stepUntilQuiet(other, 100), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

}  // namespace
