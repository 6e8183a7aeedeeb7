#pragma once
// Type codes that describe a PluginParameter: its value type, the kind of core member it is
// bound to and the law its smoother follows. All are 32-bit signed codes; a code outside the
// named values is allowed where the comments say so.
#include <cstdint>

// What a parameter's value means to the kernel. kFloat and kDouble are the continuous types
// (they may smooth and take sample-accurate changes); every code from kInt upwards is not.
enum class ControlValueType : int32_t {
  kFloat = 0,
  kDouble = 1,      // the default type
  kInt = 2,         // display text stops at the decimal point
  kStringList = 3,  // value is an entry index, maxValue = entry count - 1
  kMeter = 4,       // written by the core for display, registered read-only by the shell
  kReadOnly = 5,    // shown by the host, never changed by it
};

inline bool isContinuous(ControlValueType type) {
  return type == ControlValueType::kFloat || type == ControlValueType::kDouble;
}

// Type of the core member a parameter writes into (see PluginParameter::bindVariable).
// Any other code binds nothing.
enum class BoundVariableType : int32_t {
  kFloat = 0,
  kDouble = 1,
  kInt = 2,  // 32-bit signed
};

// Smoothing law. kOnePole is code 1; every other code behaves as kLinearRamp.
enum class SmoothingKind : int32_t {
  kLinearRamp = 0,
  kOnePole = 1,
};
