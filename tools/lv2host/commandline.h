#pragma once
// The command line of morlix-lv2host.
#include "tools/harness/commandlinereader.h"

#include <optional>
#include <string>
#include <vector>

namespace lv2host {

struct ControlSetting {
    std::string symbol;
    float value = 0;
};

struct CommandLine {
    std::string uri;      // the plug-in; default: MorlixThree's
    std::string lv2Path;  // default: the build's folder of LV2 bundles
    harness::RenderFiles files;  // input, output, rate, block sizes, output format
    bool monoFeed = false;
    std::optional<std::string> preset;  // a label or URI
    std::vector<ControlSetting> controls;
    std::string loadState;
    std::string saveState;
    std::string uiPng;  // open the UI, write its window as PNG
    std::optional<float> uiScaleFactor;  // the ui:scaleFactor the host offers the UI
    bool listPorts = false;
    bool listPresets = false;
    bool help = false;
};

// False with `error` filled for an unknown option, a missing or malformed value.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine, std::string& error);
std::string usageText();

} // namespace lv2host
