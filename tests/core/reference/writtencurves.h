#pragma once
// The tube stages' transfer curves, written out point by point for the tests.
#include <array>

namespace writtencurves {

extern const std::array<double, 101> firstStage;   // T1, scale 50
extern const std::array<double, 101> secondStage;  // T2, scale 50
extern const std::array<double, 51> powerAmp;      // T3, scale 25

}  // namespace writtencurves
