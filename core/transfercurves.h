#pragma once
// The stored transfer curves of the three tube stages. Each falls from a positive value at the
// input -1 to -1.0 at +1 (a tube stage inverts), with a flat top in the preamp curves where the
// tube is cut off. Point i of a 101-point curve stands for the input i/50 - 1, point i of the
// 51-point curve for i/25 - 1; TransferCurveTable interpolates between the points.
#include <array>

namespace curves {

inline constexpr int preampPointCount = 101;
inline constexpr int powerAmpPointCount = 51;

// T1: first preamp stage.
extern const std::array<double, preampPointCount> firstStage;
// T2: second preamp stage; a harder knee on the negative side.
extern const std::array<double, preampPointCount> secondStage;
// T3: power amplifier; nearly symmetric push-pull curve.
extern const std::array<double, powerAmpPointCount> powerAmp;

}  // namespace curves
