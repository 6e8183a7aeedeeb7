#pragma once
// The one definition of the mapping between a parameter's normalized value (0..1, what hosts
// and controls hold) and its actual value (the parameter's own unit, what the core uses).
// The kernel, the host-side parameter classes and the editor all evaluate these laws.
#include <cstdint>

enum class ParameterTaper : int32_t {
  kLinear = 0,
  kLog = 1,
  kAntiLog = 2,
  kVoltOctave = 3,  // doubles the value for every equal step of x; needs min and max > 0
};

// Constants of the logarithmic laws, in double precision. z and c are literals; A to D are
// computed from them once. C and D come out equal because c * log10(z) = -1.
struct TaperConstants {
  double z;  // 10^-2.4, keeps log10 away from zero at the bottom of the range
  double c;  // 5/12: 2.4 decades of range per unit of x
  double A;  // 1 / (1 - z)
  double B;  // c * log10(1 + z)
  double C;  // 1 / (B - c * log10(z))
  double D;  // 1 / (c * log10(1 + z) + 1)
};
const TaperConstants& taperConstants();

// Normalized x to actual value for the range [minValue, maxValue]. kLog and kAntiLog clamp x to
// 0..1 (a NaN counts as 0); kLinear and kVoltOctave do not clamp. Unknown tapers give 0.
double taperedFromNormalized(ParameterTaper taper, double x, double minValue, double maxValue);

// Actual value v to normalized for the range [minValue, maxValue]. kLog and kAntiLog clamp to
// 0..1; kLinear and kVoltOctave do not (kVoltOctave with minValue 0 returns v itself).
// Unknown tapers give 0. The forward and inverse logarithmic laws are close but not exact
// inverses of each other.
double normalizedFromTapered(ParameterTaper taper, double v, double minValue, double maxValue);
