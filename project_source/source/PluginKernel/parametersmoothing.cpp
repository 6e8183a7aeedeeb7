// PluginParameter smoothing: coefficients and one step of the two smoothing laws. The steps
// run on the audio thread (PluginBase::applyQueuedUpdates); set-up runs at registration and at
// every sample-rate reset, never while a buffer is processed.
#include <algorithm>
#include <cmath>

#include "PluginKernel/pluginparameter.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

void PluginParameter::setupSmoothing(double sampleRate) {
  smoothingTimeAtSetup = smoothingTimeMs;
  smoothingMin = minValue;
  smoothingMax = maxValue;
  computeSmoothingCoefficients(sampleRate);
  smoothedValue = value.load(std::memory_order_relaxed);
  lastSmoothedOutput = smoothedValue;
}

void PluginParameter::renewSmoothing(double sampleRate) {
  computeSmoothingCoefficients(sampleRate);
}

void PluginParameter::computeSmoothingCoefficients(double sampleRate) {
  // k is the reciprocal of the smoothing time in samples. The one-pole law reaches 1 - 1/e of a
  // step after time / 2pi; the linear ramp crosses the whole range in exactly that time.
  const double k = 1.0 / (smoothingTimeAtSetup * 0.001 * sampleRate);
  smoothingSampleRate = sampleRate;
  smoothCoeffA = std::exp(-kTwoPi * k);
  smoothCoeffB = 1.0 - smoothCoeffA;
  linearStep = (smoothingMax - smoothingMin) * k;
}

bool PluginParameter::smoothingStep() {
  const double target = smoothingTarget.load(std::memory_order_seq_cst);
  double s = smoothedValue;
  if (smoothingKind == SmoothingKind::kOnePole) {
    s = target * smoothCoeffB + s * smoothCoeffA;
    smoothedValue = s;
    if (s == lastSmoothedOutput) return false;
    lastSmoothedOutput = s;
  } else {
    if (s == target) return false;
    // The step's size only: a range given from high to low still ramps toward the target.
    const double step = std::fabs(linearStep);
    if (s < target) {
      s = std::min(s + step, target);
    } else {
      s = std::max(s - step, target);
    }
    smoothedValue = s;
  }
  value.store(static_cast<float>(s), std::memory_order_relaxed);
  return true;
}
