// PluginParameter: construction, the store rule, copies, bound variables and attributes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "PluginKernel/pluginparameter.h"

namespace {

// A volt/octave parameter over 0.01..1 with default 0.05, used as the source for the copy,
// assignment and binding cases below.
PluginParameter makeGain() {
  return PluginParameter(4, "Gain", "dB", ControlValueType::kDouble, 0.01, 1.0, 0.05,
                         ParameterTaper::kVoltOctave, 2);
}

// The default 5.0 lies outside 0.1..1 but is stored as given, and the smoothing target starts
// equal to the value. Smoothing and timer refresh start off.
TEST(PluginParameter, NumericConstructorStartsAtTheUnclampedDefault) {
  PluginParameter parameter(3, "Mids", "", ControlValueType::kFloat, 0.1, 1.0, 5.0);
  EXPECT_EQ(parameter.value.load(), 5.0f);
  EXPECT_EQ(parameter.smoothingTarget.load(), 5.0f);
  EXPECT_FALSE(parameter.smoothingOn);
  EXPECT_FALSE(parameter.refreshOnTimer);
}

// The meter constructor fixes the type, the units and a maximum of 1, and sets timer refresh. It
// stores the attack, release, detect mode and log-scale flag as passed.
TEST(PluginParameter, MeterConstructorRefreshesOnTimer) {
  PluginParameter meter(9, "Out", 3.0, 250.0, 1, true);
  EXPECT_EQ(meter.valueType, ControlValueType::kMeter);
  EXPECT_TRUE(meter.refreshOnTimer);
  EXPECT_EQ(meter.units, "Units");
  EXPECT_EQ(meter.maxValue, 1.0);
  EXPECT_EQ(meter.meterAttackMs, 3.0);
  EXPECT_EQ(meter.meterReleaseMs, 250.0);
  EXPECT_EQ(meter.meterDetectMode, 1);
  EXPECT_TRUE(meter.meterLogScale);
}

// With smoothing on, setValue on a continuous type writes only the smoothing target.
TEST(PluginParameter, SmoothedContinuousWritesGoToTheTargetOnly) {
  PluginParameter smoothed = makeGain();
  smoothed.smoothingOn = true;
  smoothed.setValue(0.5f);
  EXPECT_EQ(smoothed.value.load(), 0.05f);  // unchanged until the smoother moves it
  EXPECT_EQ(smoothed.smoothingTarget.load(), 0.5f);

  // Smoothing applies to continuous types only.
  PluginParameter list(1, "L", std::string("a,b,c"), std::string("a"));
  list.smoothingOn = true;
  list.setValue(2.0f);
  // A list parameter takes the written value directly even with smoothing on.
  EXPECT_EQ(list.value.load(), 2.0f);

  PluginParameter plain = makeGain();
  plain.setValue(7.0f);  // no clamp to the range
  EXPECT_EQ(plain.value.load(), 7.0f);
}

// The copy constructor takes the description fields and the current value, and restarts the
// smoothing target from that value. It leaves out the binding, the attributes and the smoother
// state that were set up on the source.
TEST(PluginParameter, CopyTakesTheDescriptionButNoBindingQueueOrAttributes) {
  PluginParameter source = makeGain();
  double member = 0.0;
  source.bindVariable(&member, BoundVariableType::kDouble);
  source.storeAttribute(6, {0x80000000u, 6});
  source.smoothingOn = true;
  source.smoothingTimeMs = 20.0;
  source.listFlag = true;
  source.value = 0.3f;
  source.smoothingTarget = 0.9f;
  source.setupSmoothing(48000.0);

  const PluginParameter copy(source);
  EXPECT_EQ(copy.controlID, 4);
  EXPECT_EQ(copy.name, "Gain");
  EXPECT_EQ(copy.units, "dB");
  EXPECT_EQ(copy.taper, ParameterTaper::kVoltOctave);
  EXPECT_EQ(copy.value.load(), 0.3f);
  EXPECT_EQ(copy.smoothingTarget.load(), 0.3f);  // follows the copied value
  EXPECT_TRUE(copy.smoothingOn);
  EXPECT_EQ(copy.smoothingTimeMs, 20.0);
  EXPECT_TRUE(copy.listFlag);
  // The copy has no bound variable, so writes to it cannot reach the source's member.
  EXPECT_EQ(copy.boundDouble, nullptr);
  EXPECT_TRUE(copy.attributes.empty());
  // The source ran setupSmoothing at 48000, yet the copy has 44100 and a zero coefficient.
  EXPECT_EQ(copy.smoothingSampleRate, 44100.0);  // smoother fields at their defaults
  EXPECT_EQ(copy.smoothCoeffA, 0.0);
}

// Copy assignment overwrites the description and value but keeps the target's own binding,
// attributes and smoothing target (0.25 here, not the source's).
TEST(PluginParameter, CopyAssignmentKeepsTheTargetsOwnBindingAndSmootherState) {
  PluginParameter target(1, "Old", "", ControlValueType::kDouble, 0, 1, 0.5);
  float member = 0.0f;
  target.bindVariable(&member, BoundVariableType::kFloat);
  target.storeAttribute(2, {1, 2});
  target.smoothingTarget = 0.25f;

  target = makeGain();
  EXPECT_EQ(target.name, "Gain");
  EXPECT_EQ(target.value.load(), 0.05f);
  EXPECT_EQ(target.boundFloat, &member);
  EXPECT_NE(target.attribute(2), nullptr);
  EXPECT_EQ(target.smoothingTarget.load(), 0.25f);

  // Assigning a parameter to itself leaves its fields intact.
  PluginParameter& self = target;
  target = self;
  EXPECT_EQ(target.name, "Gain");
}

// bindVariable writes the current value into the member at once, converted to the member's type.
TEST(PluginParameter, BindingWritesTheValueAtOnceByType) {
  PluginParameter parameter = makeGain();
  parameter.value = 0.26f;
  double asDouble = 0.0;
  parameter.bindVariable(&asDouble, BoundVariableType::kDouble);
  EXPECT_EQ(asDouble, 0.25999999046325684);  // widened from single precision

  float asFloat = 0.0f;
  PluginParameter floatParameter = makeGain();
  floatParameter.bindVariable(&asFloat, BoundVariableType::kFloat);
  EXPECT_EQ(asFloat, 0.05f);

  PluginParameter unbound = makeGain();
  int32_t untouched = 42;
  // An unrecognized bound-variable code writes nothing at binding time, and later writes report
  // false.
  unbound.bindVariable(&untouched, static_cast<BoundVariableType>(7));
  EXPECT_EQ(untouched, 42);
  EXPECT_FALSE(unbound.writeBoundVariable());
}

// The integer member gets the value truncated toward zero, saturating at the int32 limits.
// Infinity maps to the maximum and NaN maps to 0.
TEST(PluginParameter, IntegerMemberTakesTheTruncatedValueWithDefinedLimits) {
  const struct {
    float value;
    int32_t expected;
  } cases[] = {
      {2.9f, 2},
      {-2.9f, -2},
      {-0.5f, 0},
      {1e10f, std::numeric_limits<int32_t>::max()},
      {-1e10f, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
      {std::nanf(""), 0},
  };
  PluginParameter parameter(1, "L", std::string("a,b,c"), std::string("a"));
  int32_t member = -7;
  parameter.bindVariable(&member, BoundVariableType::kInt);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    parameter.value = c.value;
    // Each write reports success, including the saturating and NaN cases.
    EXPECT_TRUE(parameter.writeBoundVariable());
    EXPECT_EQ(member, c.expected);
  }
}

TEST(PluginParameter, SecondBindingOnlyAddsAPointerAndTheIntegerOneWins) {
  PluginParameter parameter = makeGain();
  parameter.value = 3.5f;
  double asDouble = 0.0;
  int32_t asInt = 0;
  parameter.bindVariable(&asDouble, BoundVariableType::kDouble);
  parameter.bindVariable(&asInt, BoundVariableType::kInt);
  asDouble = -1.0;
  parameter.writeBoundVariable();
  EXPECT_EQ(asInt, 3);
  EXPECT_EQ(asDouble, -1.0);
  EXPECT_EQ(parameter.boundType, BoundVariableType::kInt);
}

// storeAttribute keeps the first record for an ID and ignores later ones. It answers the number of
// distinct IDs stored, and looking up an absent ID gives nullptr.
TEST(PluginParameter, AttributesKeepTheFirstRecordPerID) {
  PluginParameter parameter = makeGain();
  EXPECT_EQ(parameter.storeAttribute(6, {0x80000000u, 6}), 1u);
  EXPECT_EQ(parameter.storeAttribute(6, {0x40000001u, 6}), 1u);
  EXPECT_EQ(parameter.storeAttribute(9, {5, 9}), 2u);
  ASSERT_NE(parameter.attribute(6), nullptr);
  EXPECT_EQ(parameter.attribute(6)->value, 0x80000000u);
  EXPECT_EQ(parameter.attribute(7), nullptr);
}

}  // namespace
