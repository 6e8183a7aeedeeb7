#pragma once
// The factory presets (presets.ttl) and the bundle's manifest (manifest.ttl).
//
// A preset sets every control port to the actual value its program holds (the value the VST3
// class's program writes into the core), and nothing else: not the enabled port (a program
// leaves "Bypass" alone) and no state, so that a host's applying it resets the editor's page and
// size to their defaults, as a VST3 program change does.
#include "lv2/portmap.h"

#include <string>
#include <vector>

struct PresetInfo;

namespace lv2ttl {

// Throws std::runtime_error when two presets would have the same URI.
std::vector<std::string> presetUris(const std::vector<PresetInfo*>& presets);
std::string presetTurtle(const lv2shell::PortMap& ports, const std::vector<PresetInfo*>& presets);
std::string manifestTurtle(const std::string& binaryFile, const std::vector<PresetInfo*>& presets);

} // namespace lv2ttl
