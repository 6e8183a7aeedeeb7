#include "PluginKernel/meterdetector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VSTGUI {

namespace {
// exp(−k/1000) of the distance remains after t: 36.7 % (analog) or 1 % (−40 dB).
constexpr float kAnalogTimeConstant = 1002.39343f;
constexpr float kDigitalTimeConstant = 4605.17f;
constexpr float kDecibelFloor = -60.f;
constexpr float kPerDecibel = 0.016666668f;  // 1/60: −60 dB → 0, 0 dB → 1
}  // namespace

void MeterDetector::initialise() {
  attackCoefficient = 0.f;
  releaseCoefficient = 0.f;
  attackMs = 0.f;
  releaseMs = 0.f;
  sampleRate = 44100.f;
  envelope = 0.f;
  heldMax = -1.f;
  analogTimeConstant = false;
  dBOutput = false;
  mode = kPeak;
  hold = false;
}

float MeterDetector::coefficientFor(float ms, float rate) const {
  const float updates = rate * ms;
  // A time of 0 jumps to the input; so do times that are negative or not numbers, which
  // would otherwise give a coefficient of 1 or more and an envelope that never settles.
  if (!(updates > 0.f)) return 0.f;
  const float k = analogTimeConstant ? kAnalogTimeConstant : kDigitalTimeConstant;
  return std::exp(-k / updates);
}

void MeterDetector::setup(float rate, float attackTimeMs, float releaseTimeMs, bool analog,
                          int32_t detectMode, bool decibels) {
  mode = detectMode;
  sampleRate = rate;
  dBOutput = decibels;
  attackMs = attackTimeMs;
  envelope = 0.f;
  analogTimeConstant = analog;
  attackCoefficient = coefficientFor(attackMs, sampleRate);
  releaseMs = releaseTimeMs;
  releaseCoefficient = coefficientFor(releaseMs, sampleRate);
}

void MeterDetector::setAttackTime(float ms) {
  attackMs = ms;
  attackCoefficient = coefficientFor(ms, sampleRate);
}

void MeterDetector::setReleaseTime(float ms) {
  releaseMs = ms;
  releaseCoefficient = coefficientFor(ms, sampleRate);
}

void MeterDetector::setAnalogTimeConstant(bool analog) {
  analogTimeConstant = analog;
  attackCoefficient = coefficientFor(attackMs, sampleRate);
  releaseCoefficient = coefficientFor(releaseMs, sampleRate);
}

float MeterDetector::process(float input) {
  float x = std::fabs(input);
  if (mode == kMeanSquare || mode == kRootMeanSquare) x *= x;
  const float coefficient = x > envelope ? attackCoefficient : releaseCoefficient;
  float v = (envelope - x) * coefficient + x;
  if (std::fabs(v) < std::numeric_limits<float>::min()) v = 0.f;  // no denormals in the envelope
  // NaN input clamps to 0 rather than staying in the envelope for good.
  const float detected = v >= 0.f ? std::min(v, 1.f) : 0.f;
  if (!hold) {
    envelope = detected;
  } else if (detected > heldMax) {
    heldMax = detected;
    envelope = detected;
  }

  float shown = envelope;
  if (mode == kRootMeanSquare) shown = std::sqrt(shown);
  if (!dBOutput) return shown;
  if (shown <= 0.f) return 0.f;
  return (std::max(kDecibelFloor, 20.f * std::log10(shown)) - kDecibelFloor) * kPerDecibel;
}

}  // namespace VSTGUI
