#pragma once

// Layout of the stored impulse responses, shared by the library, its build-time generator and
// the tests: 27 models, each in four versions for four sample-rate bands, 108 responses of
// 8704 64-bit floats one after the other (response k starts k * 8704 values after response 0).
// Response k is model k / 4 in rate band k % 4.

#include <array>
#include <cstdint>

namespace impulse_responses {

inline constexpr int32_t responseLength = 8704;
// Only samples 0 to 8189 may be non-zero; 8190 to 8703 are 0 in every response.
inline constexpr int32_t nonZeroLength = 8190;
inline constexpr int32_t modelCount = 27;
inline constexpr int32_t bandCount = 4;
inline constexpr int32_t responseCount = modelCount * bandCount;

// The band rates: each band covers the rates above the previous bound up to its own, and
// each model's band version is its response sampled at exactly this rate.
inline constexpr std::array<int32_t, bandCount> bandRatesHz{44100, 48000, 88200, 96000};

} // namespace impulse_responses
