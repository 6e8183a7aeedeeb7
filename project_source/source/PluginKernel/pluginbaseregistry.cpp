// PluginBase parameter registry: registration, lookups, value access and the derived lists.
// Built on the UI thread during construction; lookups never insert, so any thread may use
// them afterwards.
#include "PluginKernel/pluginbase.h"
#include "PluginKernel/valueconversion.h"

uint32_t PluginBase::registerParameter(PluginParameter* parameter, double smoothingSampleRate) {
  if (parameter == nullptr) return kParameterScanEnd;
  parameterMap.emplace(static_cast<uint32_t>(parameter->controlID), parameter);
  parameters.push_back(parameter);
  // Coefficients start at the given rate, and resetForSampleRate later renews them for the host's
  // rate. Returns the new index, for example 2 for the third registration.
  parameter->setupSmoothing(smoothingSampleRate);
  return static_cast<uint32_t>(parameters.size() - 1);
}

PluginParameter* PluginBase::findParameter(uint32_t controlID) const {
  auto found = parameterMap.find(controlID);
  return found == parameterMap.end() ? nullptr : found->second;
}

PluginParameter* PluginBase::nextParameterOfType(uint32_t& position,
                                                 ControlValueType type) const {
  // position is the first index to test and becomes the hit's index + 1, so feeding it back
  // continues the scan. Example: for types kFloat, kMeter, kMeter, a search for kMeter from 0
  // finds index 1 (position 2), then index 2 (position 3), then null with kParameterScanEnd. From
  // kParameterScanEnd the loop never runs.
  for (std::size_t i = position; i < parameters.size(); ++i) {
    if (parameters[i]->valueType == type) {
      position = static_cast<uint32_t>(i + 1);
      return parameters[i];
    }
  }
  position = kParameterScanEnd;
  return nullptr;
}

void PluginBase::writeParameterValue(uint32_t controlID, double actualValue) {
  if (PluginParameter* parameter = findParameter(controlID)) {
    // The value is narrowed to float; an unknown ID is ignored.
    parameter->setValue(static_cast<float>(actualValue));
  }
}

double PluginBase::writeParameterNormalized(uint32_t controlID, double normalizedValue,
                                            bool useTaper) {
  PluginParameter* parameter = findParameter(controlID);
  return parameter != nullptr ? parameter->applyNormalized(normalizedValue, useTaper) : 0.0;
}

double PluginBase::parameterValue(uint32_t controlID) const {
  const PluginParameter* parameter = findParameter(controlID);
  // An unknown ID reads as 0.0, the same as a parameter whose value is 0.
  return parameter != nullptr ? parameter->value.load(std::memory_order_relaxed) : 0.0;
}

float PluginBase::parameterValueFloat(uint32_t controlID) const {
  return static_cast<float>(parameterValue(controlID));
}

int32_t PluginBase::parameterValueInt(uint32_t controlID) const {
  return truncateToInt32(parameterValue(controlID));
}

uint32_t PluginBase::parameterValueUInt(uint32_t controlID) const {
  // Goes through a signed 64-bit result; the cast to uint32_t then keeps its low 32 bits.
  return static_cast<uint32_t>(truncateToInt64(parameterValue(controlID)));
}

bool PluginBase::writeBoundVariableOf(uint32_t controlID) {
  PluginParameter* parameter = findParameter(controlID);
  return parameter != nullptr && parameter->writeBoundVariable();
}

bool PluginBase::displayTextEquals(uint32_t controlID, const char* text) const {
  const PluginParameter* parameter = findParameter(controlID);
  return parameter != nullptr && text != nullptr && parameter->displayText() == text;
}

uint32_t PluginBase::storeParameterAttribute(uint32_t controlID,
                                             const ParameterAttribute& attribute) {
  PluginParameter* parameter = findParameter(controlID);
  // Gives 0 for an unknown ID; otherwise it gives whatever the parameter's storeAttribute returns.
  return parameter != nullptr ? parameter->storeAttribute(attribute.attributeID, attribute) : 0;
}

void PluginBase::buildParameterLists() {
  // The lists are built in locals and moved in, so each list is replaced whole. Only kFloat and
  // kDouble parameters enter the sample-accurate and smoothed lists, and one parameter may be in
  // both. The sync code walks these lists, so call this once every parameter's flags are final.
  std::vector<PluginParameter*> all, sampleAccurate, smoothed, meters;
  for (PluginParameter* parameter : parameters) {
    all.push_back(parameter);
    const bool continuous = isContinuous(parameter->valueType);
    if (continuous && parameter->sampleAccurate) sampleAccurate.push_back(parameter);
    if (continuous && parameter->smoothingOn) smoothed.push_back(parameter);
    if (parameter->valueType == ControlValueType::kMeter) meters.push_back(parameter);
  }
  allParameters = std::move(all);
  sampleAccurateParameters = std::move(sampleAccurate);
  smoothedParameters = std::move(smoothed);
  meterParameters = std::move(meters);
}

std::vector<PluginParameter*> PluginBase::cloneParameters(bool disableSmoothing) const {
  std::vector<PluginParameter*> copies;
  copies.reserve(parameters.size());
  for (const PluginParameter* parameter : parameters) {
    auto* copy = new PluginParameter(*parameter);
    // Only the copies lose smoothing; the registered parameters keep theirs.
    if (disableSmoothing) copy->smoothingOn = false;
    copies.push_back(copy);
  }
  return copies;
}

double PluginBase::averageMeterValue() const {
  double sum = 0.0;
  uint32_t count = 0;
  for (const PluginParameter* meter : meterParameters) {
    if (!meter->meterAveraged) continue;
    sum += meter->value.load(std::memory_order_relaxed);
    ++count;
  }
  // Only meters with meterAveraged count: values 0.2 and 0.6 give 0.4, and no such meter gives
  // 0.0.
  return count > 0 ? sum / count : 0.0;
}

bool PluginBase::hasAveragedMeters() const {
  // Lets a caller tell a 0.0 average apart from having no averaged meter.
  for (const PluginParameter* meter : meterParameters) {
    if (meter->meterAveraged) return true;
  }
  return false;
}
