#pragma once
// Truncation of a floating-point value toward zero into an integer type, with a defined result
// for every input: NaN gives 0 and values beyond the type's range give its nearest limit.
// (A plain cast is undefined behaviour for those inputs.)
#include <cmath>
#include <cstdint>
#include <limits>

template <typename Integer>
Integer truncateToInteger(double value) {
  if (std::isnan(value)) return 0;
  // Both limits are powers of two (or one less), so the comparisons below are exact in double.
  constexpr double lowest = static_cast<double>(std::numeric_limits<Integer>::min());
  constexpr double beyondHighest = -2.0 * lowest;  // 2^(bits-1), first value out of range
  if (value <= lowest) return std::numeric_limits<Integer>::min();
  if (value >= beyondHighest) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(value);
}

inline int32_t truncateToInt32(double value) { return truncateToInteger<int32_t>(value); }
inline int64_t truncateToInt64(double value) { return truncateToInteger<int64_t>(value); }
