#pragma once
// An XY pad keeps both coordinates in its one float value: x in thousandths in the first
// three decimals, y in thousandths in the next four. Everything is single precision, as
// the pad's value is a float.
#include <cmath>

namespace VSTGUI {

struct XYPadPoint {
  float x = 0.f;
  float y = 0.f;
};

inline XYPadPoint decodeXYPadValue(float value) {
  XYPadPoint point;
  point.x = std::floor(value * 1000.f + 0.5f) * 0.001f;
  point.y = std::floor((value - point.x) * 10000000.f + 0.5f) * 0.001f;
  return point;
}

inline float encodeXYPadValue(float x, float y) {
  return std::floor(y * 1000.f + 0.5f) * 0.0000001f + std::floor(x * 1000.f + 0.5f) * 0.001f;
}

}  // namespace VSTGUI
