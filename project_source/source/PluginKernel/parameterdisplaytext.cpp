// PluginParameter::displayText: the text a host or label shows for the current value.
// Numbers are cut, not rounded, after displayPrecision decimals of a six-decimal fixed-point
// text; the only rounding is that of the six-decimal formatting. UI thread.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "PluginKernel/pluginparameter.h"

namespace {

// Enough digits that every precision finds some, however many decimals it asks for.
constexpr const char* kPaddingZeros = "00000000000000000000000000000000";

std::string listDisplayText(const PluginParameter& parameter, float current) {
  // Truncated toward zero through a 64-bit integer, then read as an unsigned 32-bit index.
  // NaN and values beyond the 64-bit range name no entry.
  if (!(current > -9.2e18f && current < 9.2e18f)) return std::string();
  const auto index = static_cast<uint32_t>(static_cast<int64_t>(current));
  return parameter.listEntry(index);
}

std::string sixDecimals(double number) {
  char buffer[128];  // a float needs at most 39 integer digits, a sign and 7 more characters
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), number, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string PluginParameter::displayText() const {
  const float current = value.load(std::memory_order_relaxed);
  if (valueType == ControlValueType::kStringList) return listDisplayText(*this, current);

  // A negative precision would cut before the point or before the text; show no decimals.
  const int32_t decimals = std::max<int32_t>(displayPrecision, 0);
  double number = current;
  if (std::isnan(number) || std::fabs(number) < std::pow(10.0, -decimals)) number = 0.0;

  std::string text = sixDecimals(number);
  if (text == "inf" || text == "-inf") return text;
  if (text.find('.') == std::string::npos) text += ".00000000";
  text += kPaddingZeros;

  const std::string::size_type point = text.find('.');
  if (valueType == ControlValueType::kInt) {
    text.resize(point);
  } else {
    text.resize(std::min(text.size(), point + 1 + static_cast<std::size_t>(decimals)));
  }
  if (appendUnits) text += " " + units;
  return text;
}
