/*
 * Describes one plug-in parameter: its id, name, range, taper, list entries, meter settings, an
 * optional bound variable and extra attributes. One constructor each serves plain, ranged, meter
 * and string-list parameters. The current value sits in an atomic that setValue writes directly,
 * or through smoothingTarget when smoothing is on. Normalized values are converted to and from
 * actual ones through the taper functions. A copy takes the description and value but not the
 * bound variable or the attributes.
 */
#include "PluginKernel/pluginparameter.h"

#include <cmath>

#include "PluginKernel/relaxedaccess.h"
#include "PluginKernel/valueconversion.h"

// Every member not named here keeps its class default.
PluginParameter::PluginParameter(int32_t id, const std::string& parameterName,
                                 ControlValueType type)
    : controlID(id), name(parameterName), valueType(type) {}

// Both the value and the smoothing target start at the default, narrowed to float.
PluginParameter::PluginParameter(int32_t id, const std::string& parameterName,
                                 const std::string& unitText, ControlValueType type,
                                 double minimum, double maximum, double defaultActual,
                                 ParameterTaper parameterTaper, int32_t precision)
    : controlID(id),
      name(parameterName),
      units(unitText),
      valueType(type),
      minValue(minimum),
      maxValue(maximum),
      defaultValue(defaultActual),
      value(static_cast<float>(defaultActual)),
      smoothingTarget(static_cast<float>(defaultActual)),
      taper(parameterTaper),
      displayPrecision(precision) {}

// refreshOnTimer makes the editor list this parameter's controls as meters.
PluginParameter::PluginParameter(int32_t id, const std::string& parameterName, double attackMs,
                                 double releaseMs, int32_t detectMode, bool logScale)
    : controlID(id),
      name(parameterName),
      valueType(ControlValueType::kMeter),
      refreshOnTimer(true),
      meterAttackMs(attackMs),
      meterReleaseMs(releaseMs),
      meterDetectMode(detectMode),
      meterLogScale(logScale) {}

namespace {

// Splits at every comma; entries are not trimmed and empty ones are kept, so "" gives one
// empty entry and "a,b," gives a, b and an empty entry.
std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> entries;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type comma = text.find(',', start);
    if (comma == std::string::npos) {
      entries.push_back(text.substr(start));
      return entries;
    }
    entries.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace

PluginParameter::PluginParameter(int32_t id, const std::string& parameterName,
                                 const std::string& commaEntries,
                                 const std::string& defaultEntry)
    : controlID(id), name(parameterName) {
  buildList(splitAtCommas(commaEntries), defaultEntry);
}

PluginParameter::PluginParameter(int32_t id, const std::string& parameterName,
                                 const std::vector<std::string>& entries,
                                 const std::string& defaultEntry)
    : controlID(id), name(parameterName) {
  buildList(entries, defaultEntry);
}

// maxValue is the last index, so three entries give the range 0..2. When the default entry is
// missing, the default and the value stay as they were. With duplicate entries the first one is
// chosen.
void PluginParameter::buildList(const std::vector<std::string>& entries,
                                const std::string& defaultEntry) {
  listEntries = entries;
  rebuildListText();
  valueType = ControlValueType::kStringList;
  maxValue = static_cast<double>(listEntries.size()) - 1.0;
  const int32_t defaultIndex = indexOfListEntry(defaultEntry);
  if (defaultIndex >= 0) {
    defaultValue = defaultIndex;
    setValue(static_cast<float>(defaultIndex));
  }
  smoothingOn = false;
  refreshOnTimer = false;
  rebuildListText();
}

// The smoothing target starts at the copied value, so a copy starts without a pending glide.
PluginParameter::PluginParameter(const PluginParameter& other) {
  copyDescriptionFrom(other);
  smoothingTarget.store(value.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// Unlike the copy constructor, this leaves smoothingTarget as it was.
PluginParameter& PluginParameter::operator=(const PluginParameter& other) {
  if (this != &other) copyDescriptionFrom(other);
  return *this;
}

// The bound-variable pointers, boundType, attributes and smoothingTarget are not copied, so a copy
// writes to no bound variable.
void PluginParameter::copyDescriptionFrom(const PluginParameter& other) {
  controlID = other.controlID;
  name = other.name;
  units = other.units;
  valueType = other.valueType;
  minValue = other.minValue;
  maxValue = other.maxValue;
  defaultValue = other.defaultValue;
  value.store(other.value.load(std::memory_order_relaxed));
  taper = other.taper;
  displayPrecision = other.displayPrecision;
  listEntries = other.listEntries;
  listText = other.listText;
  appendUnits = other.appendUnits;
  refreshOnTimer = other.refreshOnTimer;
  listFlag = other.listFlag;
  meterAttackMs = other.meterAttackMs;
  meterReleaseMs = other.meterReleaseMs;
  meterDetectMode = other.meterDetectMode;
  meterLogScale = other.meterLogScale;
  meterAveraged = other.meterAveraged;
  smoothingOn = other.smoothingOn;
  smoothingTimeMs = other.smoothingTimeMs;
  smoothingKind = other.smoothingKind;
  sampleAccurate = other.sampleAccurate;
}

// With smoothing on for a continuous type, only the target moves and value keeps its old number.
// normalizedValue and writeBoundVariable then still see the old value.
void PluginParameter::setValue(float newValue) {
  if (smoothingOn && isContinuous(valueType)) {
    smoothingTarget.store(newValue, std::memory_order_seq_cst);
  } else {
    value.store(newValue, std::memory_order_relaxed);
  }
}

// With useTaper false the mapping is linear between minValue and maxValue.
double PluginParameter::normalizedToActual(double normalized, bool useTaper) const {
  const ParameterTaper law = useTaper ? taper : ParameterTaper::kLinear;
  return taperedFromNormalized(law, normalized, minValue, maxValue);
}

// Returns the computed actual value even when setValue only moved the smoothing target.
double PluginParameter::applyNormalized(double normalized, bool useTaper) {
  const double actual = normalizedToActual(normalized, useTaper);
  setValue(static_cast<float>(actual));
  return actual;
}

double PluginParameter::normalizedValue(bool useTaper) const {
  const ParameterTaper law = useTaper ? taper : ParameterTaper::kLinear;
  return normalizedFromTapered(law, value.load(std::memory_order_relaxed), minValue, maxValue);
}

// For example, min 20, max 20480 and default 640 give log2(32) × (1/10) = 0.5. A zero minimum
// falls through to the generic conversion.
double PluginParameter::normalizedDefault() const {
  if (taper == ParameterTaper::kVoltOctave && minValue != 0.0) {
    // Multiplied by the reciprocal octave count; can differ from the division in the last bit.
    return std::log2(defaultValue / minValue) * (1.0 / std::log2(maxValue / minValue));
  }
  return normalizedFromTapered(taper, defaultValue, minValue, maxValue);
}

// An unsigned index needs no negative check; past the end it answers an empty string.
std::string PluginParameter::listEntry(uint32_t index) const {
  if (index >= listEntries.size()) return std::string();
  return listEntries[index];
}

int32_t PluginParameter::indexOfListEntry(const std::string& text) const {
  for (std::size_t i = 0; i < listEntries.size(); ++i) {
    if (listEntries[i] == text) return static_cast<int32_t>(i);
  }
  return -1;
}

// Entries are joined by commas without blanks, so {"a","b"} gives "a,b". Empty entries before the
// first non-empty one add nothing, so {"","a"} gives "a".
void PluginParameter::rebuildListText() {
  listText.clear();
  for (const std::string& entry : listEntries) {
    if (!listText.empty()) listText += ',';
    listText += entry;
  }
}

// Only the pointer of the given type is set, and the others keep what they held. A type outside
// the three cases sets none. The current value is written at once.
void PluginParameter::bindVariable(void* variable, BoundVariableType type) {
  boundType = type;
  switch (type) {
    case BoundVariableType::kFloat:
      boundFloat = static_cast<float*>(variable);
      break;
    case BoundVariableType::kDouble:
      boundDouble = static_cast<double*>(variable);
      break;
    case BoundVariableType::kInt:
      boundInt32 = static_cast<int32_t*>(variable);
      break;
  }
  writeBoundVariable();
}

// The bound member is also written by the editor path on the UI thread while the audio
// thread reads it: each store is one relaxed atomic store of the whole member.
bool PluginParameter::writeBoundVariable() {
  // When more than one pointer is set, the int pointer wins over float and float over double.
  // Without any bound variable the answer is false.
  const float current = value.load(std::memory_order_relaxed);
  if (boundInt32 != nullptr) {
    storeRelaxed(*boundInt32, truncateToInt32(current));
  } else if (boundFloat != nullptr) {
    storeRelaxed(*boundFloat, current);
  } else if (boundDouble != nullptr) {
    storeRelaxed(*boundDouble, static_cast<double>(current));
  } else {
    return false;
  }
  return true;
}

// Returns the number of attributes afterwards. A duplicate ID leaves both the record and the count
// unchanged.
uint32_t PluginParameter::storeAttribute(uint32_t attributeID,
                                         const ParameterAttribute& record) {
  attributes.emplace(attributeID, record);  // an ID already present keeps its first record
  return static_cast<uint32_t>(attributes.size());
}

// The pointer points into the map and stays valid while the entry stays there; an unknown ID gives
// null.
ParameterAttribute* PluginParameter::attribute(uint32_t attributeID) {
  auto found = attributes.find(attributeID);
  return found == attributes.end() ? nullptr : &found->second;
}

const ParameterAttribute* PluginParameter::attribute(uint32_t attributeID) const {
  auto found = attributes.find(attributeID);
  return found == attributes.end() ? nullptr : &found->second;
}
