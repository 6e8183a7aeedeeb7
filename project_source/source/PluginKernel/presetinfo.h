#pragma once
// A preset: a name and one actual value per parameter. PluginBase owns its presets.
#include <cstdint>
#include <string>
#include <vector>

struct PresetValue {
  PresetValue() = default;
  PresetValue(uint32_t id, double value) : controlID(id), actualValue(value) {}

  uint32_t controlID = 0;
  double actualValue = 0.0;  // list parameters carry the entry index
};

struct PresetInfo {
  PresetInfo(uint32_t presetIndex, const std::string& presetName)
      : index(presetIndex), name(presetName) {}

  uint32_t index = 0;
  std::string name;
  std::vector<PresetValue> presetParameters;
};
