// PluginBase presets. Built on the UI thread during construction and only read afterwards, so
// presetAt is safe from any thread.
#include "PluginKernel/pluginbase.h"

std::size_t PluginBase::addPreset(PresetInfo* preset) {
  // A null preset is ignored, so the returned count stays unchanged. The list then holds no nulls,
  // which presetNameAt relies on when it dereferences an entry.
  if (preset != nullptr) presets.push_back(preset);
  return presets.size();
}

PresetInfo* PluginBase::presetAt(uint32_t index) const {
  return index < presets.size() ? presets[index] : nullptr;
}

const char* PluginBase::presetNameAt(uint32_t index) const {
  // An out-of-range index gives the empty text rather than a null pointer.
  return index < presets.size() ? presets[index]->name.c_str() : "";
}

bool PluginBase::initPresetParameters(std::vector<PresetValue>& presetParameters) const {
  for (const PluginParameter* parameter : parameters) {
    // Appends without clearing: one entry per registered parameter, in registration order, holding
    // its current actual value.
    presetParameters.emplace_back(static_cast<uint32_t>(parameter->controlID),
                                  parameter->value.load(std::memory_order_relaxed));
  }
  return !parameters.empty();
}

bool PluginBase::setPresetParameter(std::vector<PresetValue>& presetParameters,
                                    uint32_t controlID, double value) const {
  bool matched = false;
  // Every entry with the ID is updated, duplicates included, and no entry is added when none
  // matches.
  for (PresetValue& entry : presetParameters) {
    if (entry.controlID != controlID) continue;
    entry.actualValue = value;
    matched = true;
  }
  return matched;
}

void PluginBase::clearPresets() {
  for (PresetInfo* preset : presets) delete preset;
  presets.clear();
}

void PluginBase::removePreset(uint32_t index) {
  if (index >= presets.size()) return;
  delete presets[index];
  // Later presets move down one index.
  presets.erase(presets.begin() + index);
}
