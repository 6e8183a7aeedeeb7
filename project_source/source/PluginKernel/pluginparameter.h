#pragma once
// PluginParameter: the description and live value of one plug-in parameter.
//
// Values inside the kernel are actual values in the parameter's own unit (a list parameter's
// value is the index of its entry); normalized values (0..1) exist only at the host and
// control boundaries and are converted by the taper laws of parametertaper.h.
//
// Threading: `value` and `smoothingTarget` are written by the host's audio thread (buffer
// sync, smoothing, the shell's processing) and by its UI thread (controller writes) without a
// lock. Each is one lock-free 32-bit atomic word, so a reader sees the old or the new value,
// never a torn one. Every other field is set before processing starts and only read after.
// Copies (the editor's) belong to the UI thread alone.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PluginKernel/iparameterupdatequeue.h"
#include "PluginKernel/parameterattribute.h"
#include "PluginKernel/parametertaper.h"
#include "PluginKernel/parametertypes.h"

static_assert(std::atomic<float>::is_always_lock_free,
              "parameter values must be single lock-free words shared by audio and UI threads");

class PluginParameter {
 public:
  PluginParameter() = default;
  PluginParameter(int32_t controlID, const std::string& name, ControlValueType valueType);
  // Numeric parameter; value and smoothingTarget start at the default (not clamped to range).
  PluginParameter(int32_t controlID, const std::string& name, const std::string& units,
                  ControlValueType valueType, double minValue, double maxValue,
                  double defaultValue, ParameterTaper taper = ParameterTaper::kLinear,
                  int32_t displayPrecision = 2);
  // Meter: kMeter, refreshed on the editor's timer.
  PluginParameter(int32_t controlID, const std::string& name, double attackMs, double releaseMs,
                  int32_t detectMode, bool logScale);
  // List from comma-separated entries ("Off,On"); the default entry is looked up by text.
  PluginParameter(int32_t controlID, const std::string& name, const std::string& commaEntries,
                  const std::string& defaultEntry);
  PluginParameter(int32_t controlID, const std::string& name,
                  const std::vector<std::string>& entries, const std::string& defaultEntry);

  // Copies take the descriptive fields and the value, but no binding, queue, attributes or
  // smoother state (see pluginparameter.cpp).
  PluginParameter(const PluginParameter& other);
  PluginParameter& operator=(const PluginParameter& other);

  virtual ~PluginParameter() = default;

  // Store rule of every write: into smoothingTarget for a continuous parameter with smoothing
  // on, else into value. Never clamped to the range. Audio or UI thread.
  void setValue(float newValue);

  double applyNormalized(double normalized, bool useTaper);
  double normalizedToActual(double normalized, bool useTaper) const;
  double normalizedValue(bool useTaper) const;
  double normalizedDefault() const;

  std::string displayText() const;

  std::string listEntry(uint32_t index) const;
  int32_t indexOfListEntry(const std::string& text) const;
  void rebuildListText();

  void bindVariable(void* variable, BoundVariableType type);
  bool writeBoundVariable();

  uint32_t storeAttribute(uint32_t attributeID, const ParameterAttribute& attribute);
  ParameterAttribute* attribute(uint32_t attributeID);
  const ParameterAttribute* attribute(uint32_t attributeID) const;

  // Smoother coefficients for a sample rate, from smoothingTimeMs and the range (registration).
  void setupSmoothing(double sampleRate);
  // New coefficients for another rate from the settings taken at setup; state is kept.
  void renewSmoothing(double sampleRate);
  // One smoother step toward smoothingTarget. When it emits, the new value is stored into
  // `value` directly and true is returned. Audio thread.
  bool smoothingStep();

  int32_t controlID = -1;
  std::string name = "ControlName";
  std::string units = "Units";
  ControlValueType valueType = ControlValueType::kDouble;
  double minValue = 0.0;
  double maxValue = 1.0;
  double defaultValue = 0.0;
  // Current actual value; audio and UI threads. Loads and stores are mostly relaxed: each value
  // stands alone (a meter's level, a control's setting) and publishes no other data. Values that
  // must arrive together (a state, a program) are published by the shell's state-load flag and
  // its program arbiter's writing turn, with release and acquire.
  std::atomic<float> value{0.0f};
  std::atomic<float> smoothingTarget{0.0f};  // where the smoother heads; audio and UI threads
  ParameterTaper taper = ParameterTaper::kLinear;
  int32_t displayPrecision = 2;
  std::vector<std::string> listEntries;
  std::string listText;
  bool appendUnits = true;
  bool refreshOnTimer = false;
  bool listFlag = false;
  double meterAttackMs = 10.0;
  double meterReleaseMs = 500.0;
  int32_t meterDetectMode = 2;
  bool meterLogScale = false;
  bool meterAveraged = false;
  bool smoothingOn = false;
  double smoothingTimeMs = 100.0;
  double smoothCoeffA = 0.0;
  double smoothCoeffB = 0.0;
  double smoothedValue = 0.0;
  double lastSmoothedOutput = 0.0;
  double linearStep = 0.0;
  double smoothingMin = 0.0;
  double smoothingMax = 1.0;
  double smoothingSampleRate = 44100.0;
  double smoothingTimeAtSetup = 100.0;
  SmoothingKind smoothingKind = SmoothingKind::kOnePole;
  BoundVariableType boundType = BoundVariableType::kFloat;
  IParameterUpdateQueue* updateQueue = nullptr;  // not owned; set by the shell
  bool sampleAccurate = true;
  int32_t* boundInt32 = nullptr;  // bound core members, not owned
  float* boundFloat = nullptr;
  double* boundDouble = nullptr;
  std::map<uint32_t, ParameterAttribute> attributes;

 private:
  void copyDescriptionFrom(const PluginParameter& other);
  void buildList(const std::vector<std::string>& entries, const std::string& defaultEntry);
  void computeSmoothingCoefficients(double sampleRate);
};
