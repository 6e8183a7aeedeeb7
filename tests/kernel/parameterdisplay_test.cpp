// Display texts: cut (not rounded) after the precision, special values, lists and units.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "PluginKernel/pluginparameter.h"

namespace {

// One row: a trace label, the value type, the precision, the stored value and the expected text.
struct DisplayCase {
  const char* what;
  ControlValueType type;
  int32_t precision;
  float value;
  const char* expected;
};

// 1.239 shows as 1.23 because the text is cut, not rounded. 0.9999999 becomes 1.00 only through
// the six-decimal formatting step. Small negatives and minus zero lose their sign, integers drop
// the fraction, infinities drop the units, and a precision of 0 or below keeps the point.
TEST(ParameterDisplayText, NumbersAreCutAfterThePrecision) {
  const float inf = std::numeric_limits<float>::infinity();
  const DisplayCase cases[] = {
      {"cut, not rounded", ControlValueType::kDouble, 2, 1.239f, "1.23 dB"},
      {"six-decimal rounding only", ControlValueType::kDouble, 2, 0.9999999f, "1.00 dB"},
      {"below precision", ControlValueType::kDouble, 2, 0.004f, "0.00 dB"},
      {"below precision, negative", ControlValueType::kDouble, 2, -0.004f, "0.00 dB"},
      {"minus zero", ControlValueType::kDouble, 2, -0.0f, "0.00 dB"},
      {"negative", ControlValueType::kFloat, 1, -2.56f, "-2.5 dB"},
      {"precision 0 keeps the point", ControlValueType::kDouble, 0, 12.0f, "12. dB"},
      {"more decimals than formatted", ControlValueType::kDouble, 9, 1.5f, "1.500000000 dB"},
      {"integer", ControlValueType::kInt, 2, 2.6f, "2 dB"},
      {"integer, negative half", ControlValueType::kInt, 2, -0.5f, "-0 dB"},
      {"read-only", ControlValueType::kReadOnly, 3, 3.14159f, "3.141 dB"},
      {"meter", ControlValueType::kMeter, 2, 0.5f, "0.50 dB"},
      {"largest float", ControlValueType::kDouble, 1, FLT_MAX,
       "340282346638528859811704183484516925440.0 dB"},
      {"NaN shows zero", ControlValueType::kDouble, 2, std::nanf(""), "0.00 dB"},
      {"infinity, no units", ControlValueType::kDouble, 2, inf, "inf"},
      {"minus infinity, no units", ControlValueType::kDouble, 2, -inf, "-inf"},
      {"negative precision shows no decimals", ControlValueType::kDouble, -3, 12.7f, "12. dB"},
  };
  // The value is stored straight into the field, so FLT_MAX is shown even though it lies far
  // outside the ±100 range.
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.what);
    PluginParameter parameter(1, "p", "dB", c.type, -100, 100, 0, ParameterTaper::kLinear,
                              c.precision);
    parameter.value = c.value;
    EXPECT_EQ(parameter.displayText(), c.expected);
  }
}

// Appended units always follow a blank, even when the units are empty. Turning appendUnits off
// drops both the blank and the units.
TEST(ParameterDisplayText, UnitsFollowAfterABlankWhenAppended) {
  PluginParameter parameter(1, "p", "", ControlValueType::kDouble, 0, 10, 1.239);
  EXPECT_EQ(parameter.displayText(), "1.23 ");  // empty units still add the blank
  parameter.units = "Hz";
  parameter.appendUnits = false;
  EXPECT_EQ(parameter.displayText(), "1.23");
}

// The value is truncated toward zero to pick an entry, so 1.9 shows entry 1 and -0.5 shows entry
// 0. Negative, out-of-range and NaN values show empty text, and no units are added.
TEST(ParameterDisplayText, ListShowsTheEntryAtTheTruncatedIndexWithoutUnits) {
  PluginParameter list(5, "Order", "Vintage,VintMod,ModVint", "Vintage");
  const struct {
    float value;
    const char* expected;
  } cases[] = {{0.0f, "Vintage"},   {2.0f, "ModVint"}, {1.9f, "VintMod"}, {3.0f, ""},
               {5.0f, ""},          {-1.0f, ""},       {-0.5f, "Vintage"},
               {std::nanf(""), ""}, {1e30f, ""},       {-1e30f, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    list.value = c.value;
    EXPECT_EQ(list.displayText(), c.expected);
  }
}

}  // namespace
