#pragma once
// The amplifier's control vocabulary as data: one entry per control, in registration order.
// PluginCore::createParameters reads it; nothing else encodes a range, a default or an entry
// list. The order is a contract: the saved state, every factory preset, the host's parameter
// list and the editor all follow it.
#include <cstdint>
#include <span>

#include "PluginKernel/parametertaper.h"

class PluginCore;

struct ControlDefinition {
    enum class Kind { number, list };

    Kind kind;
    uint32_t id;
    const char* name;
    // Numeric controls (kDouble, display precision 2, smoothing off).
    const char* units;
    double minimum;
    double maximum;
    double defaultValue;
    ParameterTaper taper;
    double smoothingTimeMs;
    double PluginCore::*doubleMember;
    // List controls (kStringList; the value is the entry index).
    const char* entries;
    const char* defaultEntry;
    int32_t PluginCore::*intMember;
    // Auxiliary attribute 6 (a bit pattern nothing interprets) and the list flag.
    uint32_t attributeValue;
    bool listFlag;
};

inline constexpr uint32_t controlAttributeID = 6;

// The 102 bound controls, in registration order.
std::span<const ControlDefinition> boundControlTable();

// "Scale GUI": registered last, bound to nothing, carries no attribute and no flag.
struct ScaleGuiDefinition {
    uint32_t id;
    const char* name;
    const char* entries;
    const char* defaultEntry;
};
const ScaleGuiDefinition& scaleGuiDefinition();
