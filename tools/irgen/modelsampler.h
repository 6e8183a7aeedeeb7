#pragma once

#include "cabinetmodel.h"

#include <vector>

namespace irgen {

// The model's continuous response h(t), faded out between 30 and 84 ms, sampled at
// `sampleRateHz` and multiplied by the sample period: value n is T h(nT) fade(nT), so that
// every rate gives the same frequency response (the sum of the samples times e^{-j w n T}
// approximates the continuous transform). `length` values; zero from 84 ms on.
std::vector<double> sampleModel(const CabinetModel& model, double sampleRateHz, int length);

// End of the fade in seconds: 84 ms, inside the 8190 non-zero samples even at 96 kHz.
inline constexpr double fadeEndSeconds = 0.084;

} // namespace irgen
