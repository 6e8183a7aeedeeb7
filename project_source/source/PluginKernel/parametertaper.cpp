/*
 * Converts between a parameter's normalized value and its actual value under four laws.
 * taperConstants builds the logarithmic constants once. The unnamed helpers give the forward and
 * inverse logarithmic curves on 0..1, and the two public functions scale those results to
 * [minValue, maxValue].
 */
#include "PluginKernel/parametertaper.h"

#include <algorithm>
#include <cmath>

const TaperConstants& taperConstants() {
  // A function-local static is initialized once, on the first call, and every later call returns
  // the same object.
  static const TaperConstants constants = [] {
    TaperConstants k{};
    k.z = 0.003981071705534973;
    k.c = 0.4166666666666667;
    k.A = 1.0 / (1.0 - k.z);
    k.B = k.c * std::log10(1.0 + k.z);
    k.C = 1.0 / (k.B - k.c * std::log10(k.z));
    k.D = 1.0 / (k.c * std::log10(1.0 + k.z) + 1.0);
    return k;
  }();
  return constants;
}

namespace {

// y in 0..1 of the logarithmic law; x outside (0, 1) and NaN are clamped first.
double logCurve(double x) {
  const TaperConstants& k = taperConstants();
  if (!(x > 0.0)) return 0.0;
  if (x >= 1.0) return 1.0;
  // Since c * log10(z) = -1, the bracket nears 0 as x nears 0, and D scales the value at x = 1 to
  // exactly 1.
  return (k.c * std::log10(x + k.z) + 1.0) * k.D;
}

double antiLogCurve(double x) {
  const TaperConstants& k = taperConstants();
  if (!(x > 0.0)) return 0.0;
  if (x >= 1.0) return 1.0;
  return std::min(k.B - k.C * k.c * std::log10(1.0 - x + k.z), 1.0);
}

double inverseLogCurve(double b) {
  const TaperConstants& k = taperConstants();
  if (b <= 0.0) return 0.0;
  if (b >= 1.0) return 1.0;
  // (b - 1) * 2.4 is (b - 1) / c, so this solves the bracket of logCurve for x, without the factor
  // D.
  return (std::pow(10.0, (b - 1.0) * 2.4) - k.z) * k.A;
}

double inverseAntiLogCurve(double b) {
  const TaperConstants& k = taperConstants();
  if (b <= 0.0) return 0.0;
  if (b >= 1.0) return 1.0;
  return (1.0 - std::pow(10.0, -2.4 * b)) * k.A;
}

}  // namespace

double taperedFromNormalized(ParameterTaper taper, double x, double minValue, double maxValue) {
  const double span = maxValue - minValue;
  switch (taper) {
    case ParameterTaper::kLinear:
      return minValue + x * span;
    case ParameterTaper::kLog:
      return minValue + logCurve(x) * span;
    case ParameterTaper::kAntiLog:
      return minValue + antiLogCurve(x) * span;
    case ParameterTaper::kVoltOctave:
      if (x == 0.0 || std::isnan(x)) return minValue;
      // Example: range 20..20480 has a log2 ratio of 10, so x = 0.5 gives 20 * 2^5 = 640.
      // normalizedFromTapered maps 640 back to 5 / 10 = 0.5.
      return minValue * std::exp2(std::log2(maxValue / minValue) * x);
  }
  return 0.0;
}

double normalizedFromTapered(ParameterTaper taper, double v, double minValue, double maxValue) {
  const double b = (v - minValue) / (maxValue - minValue);
  switch (taper) {
    case ParameterTaper::kLinear:
      return b;
    case ParameterTaper::kLog:
      return inverseLogCurve(b);
    case ParameterTaper::kAntiLog:
      return inverseAntiLogCurve(b);
    case ParameterTaper::kVoltOctave:
      if (minValue == 0.0) return v;
      return std::log2(v / minValue) / std::log2(maxValue / minValue);
  }
  return 0.0;
}
