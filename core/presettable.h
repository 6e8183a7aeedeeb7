#pragma once
// The 25 factory presets as data. A preset is its name and a few groups of settings laid over
// the controls' defaults, later groups winning; every control a preset does not name keeps its
// default. PluginCore::createPresets turns them into full PresetInfo lists.
#include <array>
#include <cstdint>
#include <span>

struct PresetSetting {
    uint32_t id;
    double value;  // actual value; a list control takes the entry index
};

struct PresetDefinition {
    const char* name;
    std::array<std::span<const PresetSetting>, 4> groups;
};

std::span<const PresetDefinition> factoryPresetTable();
