#pragma once
// A plug-in's component state kept in a file, byte for byte as getState wrote it.

#include "tools/vst3host/plugininstance.h"

#include <string>
#include <vector>

namespace vst3host {

bool readBytes(const std::string& path, std::vector<char>& bytes, std::string& error);
bool writeBytes(const std::string& path, const std::vector<char>& bytes, std::string& error);

// getState into `path`; false with `error` when the plug-in or the file fails.
bool saveStateFile(const PluginInstance& instance, const std::string& path, std::string& error);
// setState and setComponentState from `path`; false with `error` when either refuses it.
bool loadStateFile(PluginInstance& instance, const std::string& path, std::string& error);

} // namespace vst3host
