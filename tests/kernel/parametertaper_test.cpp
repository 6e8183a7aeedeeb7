// The taper laws against their worked values, their clamping and their edge codes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PluginKernel/parametertaper.h"
#include "PluginKernel/pluginparameter.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Pins each field of the shared constant table: the first against pow(10, -2.4) computed here, the
// other four against literal values, with the last two expected to be equal.
TEST(ParameterTaper, ConstantsMatchTheirClosedForms) {
  const TaperConstants& k = taperConstants();
  EXPECT_DOUBLE_EQ(k.z, std::pow(10.0, -2.4));
  EXPECT_DOUBLE_EQ(k.A, 1.0039969839853866);
  EXPECT_DOUBLE_EQ(k.B, 0.0007189687619970018);
  EXPECT_DOUBLE_EQ(k.C, 0.9992815477827042);
  EXPECT_DOUBLE_EQ(k.D, 0.9992815477827042);
}

struct WorkedValue {
  ParameterTaper taper;
  double expected;
};

// Each law maps the normalized midpoint 0.5 over 20..20000. Linear gives 20 + 0.5 * 19980 = 10010.
// Volt/octave gives 20 * (20000 / 20)^0.5, the geometric mean of the two ends.
TEST(ParameterTaper, MidpointOfAudioRangeGivesWorkedValues) {
  const WorkedValue cases[] = {
      {ParameterTaper::kLinear, 10010.0},
      {ParameterTaper::kLog, 17510.023648427214},
      {ParameterTaper::kAntiLog, 2509.9866721359167},
      {ParameterTaper::kVoltOctave, 632.4555320336758},  // 20 * sqrt(1000)
  };
  for (const WorkedValue& c : cases) {
    // SCOPED_TRACE tags any failure with the taper's integer code, so a failing case in the loop
    // can be told apart from the others.
    SCOPED_TRACE(static_cast<int>(c.taper));
    EXPECT_DOUBLE_EQ(taperedFromNormalized(c.taper, 0.5, 20.0, 20000.0), c.expected);
  }
}

// Going forward through one logarithmic law and back again does not return the start. 0.5 comes
// back as about 0.50024 for the log law and about 0.49976 for the anti-log law, so callers cannot
// rely on exact round trips.
TEST(ParameterTaper, LogarithmicLawsAreNotExactInversesOfEachOther) {
  const double logY = taperedFromNormalized(ParameterTaper::kLog, 0.5, 0.0, 1.0);
  EXPECT_DOUBLE_EQ(logY, 0.875376558980341);
  EXPECT_DOUBLE_EQ(normalizedFromTapered(ParameterTaper::kLog, logY, 0.0, 1.0),
                   0.500241687330306);

  const double antiLogY = taperedFromNormalized(ParameterTaper::kAntiLog, 0.5, 0.0, 1.0);
  EXPECT_DOUBLE_EQ(antiLogY, 0.12462395756436019);
  EXPECT_DOUBLE_EQ(normalizedFromTapered(ParameterTaper::kAntiLog, antiLogY, 0.0, 1.0),
                   0.49975975203281486);
}

// Both logarithmic laws clamp. Forward, zero, negatives and NaN give the minimum, and one or more
// gives the maximum. Inverse, anything at or below the minimum gives 0, and anything at or above
// the maximum gives 1.
TEST(ParameterTaper, LogarithmicLawsClampToTheRangeEnds) {
  for (ParameterTaper taper : {ParameterTaper::kLog, ParameterTaper::kAntiLog}) {
    SCOPED_TRACE(static_cast<int>(taper));
    for (double x : {0.0, -3.0, kNaN}) EXPECT_EQ(taperedFromNormalized(taper, x, 20, 20000), 20);
    for (double x : {1.0, 7.0}) EXPECT_EQ(taperedFromNormalized(taper, x, 20, 20000), 20000);
    EXPECT_EQ(normalizedFromTapered(taper, 5.0, 20, 20000), 0.0);
    EXPECT_EQ(normalizedFromTapered(taper, 20, 20, 20000), 0.0);
    EXPECT_EQ(normalizedFromTapered(taper, 20000, 20, 20000), 1.0);
    EXPECT_EQ(normalizedFromTapered(taper, 1e9, 20, 20000), 1.0);
  }
}

// Linear extrapolates past the range in both directions: 2 + 1.5 * (4 - 2) = 5, and 5 maps back to
// 1.5.
TEST(ParameterTaper, LinearAndVoltOctaveDoNotClamp) {
  EXPECT_DOUBLE_EQ(taperedFromNormalized(ParameterTaper::kLinear, 1.5, 2.0, 4.0), 5.0);
  EXPECT_DOUBLE_EQ(normalizedFromTapered(ParameterTaper::kLinear, 5.0, 2.0, 4.0), 1.5);
  // One octave past the top of 0.02..2 (log2(100) octaves) is twice the maximum.
  const double x = 1.0 + 1.0 / std::log2(100.0);
  // Volt/octave is min * (max / min)^x, so 0.02 * 100^(1 + 1 / log2(100)) = 2 * 2 = 4. The inverse
  // recovers x. Both checks allow 1e-12 because log2 rounds.
  EXPECT_NEAR(taperedFromNormalized(ParameterTaper::kVoltOctave, x, 0.02, 2.0), 4.0, 1e-12);
  EXPECT_NEAR(normalizedFromTapered(ParameterTaper::kVoltOctave, 4.0, 0.02, 2.0), x, 1e-12);
}

TEST(ParameterTaper, VoltOctaveEndsAndMidpoint) {
  // Zero maps exactly to the minimum, and NaN on the next line is treated the same way rather than
  // propagating.
  EXPECT_EQ(taperedFromNormalized(ParameterTaper::kVoltOctave, 0.0, 0.02, 2.0), 0.02);
  EXPECT_EQ(taperedFromNormalized(ParameterTaper::kVoltOctave, kNaN, 0.02, 2.0), 0.02);
  EXPECT_DOUBLE_EQ(taperedFromNormalized(ParameterTaper::kVoltOctave, 1.0, 0.02, 2.0), 2.0);
  // The inverse is log2(0.2 / 0.02) / log2(100) = log2(10) / (2 * log2(10)) = 0.5.
  EXPECT_DOUBLE_EQ(normalizedFromTapered(ParameterTaper::kVoltOctave, 0.2, 0.02, 2.0), 0.5);
  // With a minimum of 0 the inverse law answers the value itself.
  EXPECT_EQ(normalizedFromTapered(ParameterTaper::kVoltOctave, 0.7, 0.0, 2.0), 0.7);
}

// Codes outside the named enumerators make both laws answer 0. A parameter built with such a code
// inherits that 0 for every tapered conversion, its normalized default included.
TEST(ParameterTaper, UnknownTaperCodesGiveZero) {
  for (int32_t code : {-1, 4, 1000}) {
    const auto taper = static_cast<ParameterTaper>(code);
    EXPECT_EQ(taperedFromNormalized(taper, 0.5, 20, 20000), 0.0);
    EXPECT_EQ(normalizedFromTapered(taper, 100, 20, 20000), 0.0);

    // The range 20..20000 and default 100 would give nonzero results under any known law, so a 0
    // here can only come from the unknown code.
    PluginParameter parameter(1, "p", "", ControlValueType::kDouble, 20, 20000, 100, taper, 2);
    EXPECT_EQ(parameter.normalizedToActual(0.5, true), 0.0);
    EXPECT_EQ(parameter.normalizedValue(true), 0.0);
    EXPECT_EQ(parameter.normalizedDefault(), 0.0);
    // Without the taper every parameter maps linearly.
    EXPECT_DOUBLE_EQ(parameter.normalizedToActual(0.5, false), 10010.0);
  }
}

// The boolean argument picks the law. True goes through volt/octave, giving 0.02 * 100^0.5 = 0.2.
// False maps linearly, giving 0.02 + 0.5 * 1.98 = 1.01.
TEST(ParameterTaper, ParameterConvertsThroughItsTaperOnlyWhenAsked) {
  PluginParameter volume(0, "Volume", "", ControlValueType::kDouble, 0.02, 2.0, 0.26,
                         ParameterTaper::kVoltOctave, 2);
  EXPECT_DOUBLE_EQ(volume.normalizedToActual(0.5, true), 0.2);
  EXPECT_DOUBLE_EQ(volume.normalizedToActual(0.5, false), 1.01);

  // applyNormalized stores a float but answers in double precision.
  const double actual = volume.applyNormalized(0.5, true);
  EXPECT_DOUBLE_EQ(actual, 0.2);
  // The stored value is the float 0.2f, so reading it back as a normalized position only matches
  // 0.5 to within 1e-7.
  EXPECT_EQ(volume.value.load(), 0.2f);
  EXPECT_NEAR(volume.normalizedValue(true), 0.5, 1e-7);
  // Read linearly, the stored 0.2 sits at (0.2 - 0.02) / 1.98, about 0.0909, within float
  // precision.
  EXPECT_NEAR(volume.normalizedValue(false), (0.2 - 0.02) / 1.98, 1e-7);

  // The default's normalized position goes through the taper even for the linear question.
  EXPECT_DOUBLE_EQ(volume.normalizedDefault(), std::log2(13.0) / std::log2(100.0));
}

}  // namespace
