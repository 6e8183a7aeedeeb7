// PluginBase parameter synchronisation: parameters into bound core members (and meters back),
// sample-accurate host queues and smoothing. Audio thread, no allocation, no lock; resets run
// while no buffer is processed.
#include "PluginKernel/pluginbase.h"

void PluginBase::syncBoundVariables() {
  for (PluginParameter* parameter : allParameters) {
    if (!parameter->writeBoundVariable()) continue;
    ParameterChangeFlags flags;
    flags.boundVariableWritten = true;
    flags.fromBufferSync = true;
    flags.useTaper = true;
    handleParameterChange(static_cast<uint32_t>(parameter->controlID),
                          parameter->value.load(std::memory_order_relaxed), flags);
  }
}

bool PluginBase::syncMeterVariables() {
  for (PluginParameter* meter : meterParameters) {
    if (meter->boundInt32 != nullptr) {
      meter->setValue(static_cast<float>(*meter->boundInt32));
    } else if (meter->boundFloat != nullptr) {
      meter->setValue(*meter->boundFloat);
    } else if (meter->boundDouble != nullptr) {
      meter->setValue(static_cast<float>(*meter->boundDouble));
    }
  }
  return !meterParameters.empty();
}

bool PluginBase::applyQueuedUpdates() {
  // A value from the host's queue pre-empts smoothing for this call.
  if (applySampleAccurateUpdates()) return true;
  return !smoothedParameters.empty() && applySmoothingStep();
}

bool PluginBase::applySampleAccurateUpdates() {
  if (sampleAccurateParameters.empty() || !apiInfo.sampleAccurateAutomation) return false;
  return applyUpdatesFromQueues();
}

bool PluginBase::applyUpdatesFromQueues() {
  ParameterChangeFlags flags;
  flags.fromSampleAccurateQueue = true;
  flags.useTaper = true;
  bool changed = false;
  for (PluginParameter* parameter : sampleAccurateParameters) {
    double normalized = 0.0;
    if (parameter->updateQueue == nullptr || !parameter->updateQueue->nextValue(normalized)) {
      continue;
    }
    // Queues carry the linear normalized value, whatever the parameter's taper.
    const double span = parameter->maxValue - parameter->minValue;
    parameter->value.store(static_cast<float>(parameter->minValue + span * normalized),
                           std::memory_order_relaxed);
    reportBoundChange(*parameter, flags);
    changed = true;
  }
  return changed;
}

bool PluginBase::applySmoothingStep() {
  ParameterChangeFlags flags;
  flags.fromSmoothing = true;
  flags.useTaper = true;
  bool changed = false;
  for (PluginParameter* parameter : smoothedParameters) {
    if (!parameter->smoothingOn || !parameter->smoothingStep()) continue;
    reportBoundChange(*parameter, flags);
    changed = true;
  }
  return changed;
}

// Writes the parameter's bound member and tells the core. Once a member was written in a pass,
// boundVariableWritten stays set for the rest of that pass.
void PluginBase::reportBoundChange(PluginParameter& parameter, ParameterChangeFlags& flags) {
  if (parameter.writeBoundVariable()) flags.boundVariableWritten = true;
  handleParameterChange(static_cast<uint32_t>(parameter.controlID),
                        parameter.value.load(std::memory_order_relaxed), flags);
}
