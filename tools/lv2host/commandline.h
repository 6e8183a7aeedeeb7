#pragma once
// The command line of morlix-lv2host.
#include "tools/harness/audiofile.h"
#include "tools/lv2host/render.h"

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
    std::string input;
    std::string output;
    double sampleRate = 0;  // 0: the input's
    RenderOptions render;
    harness::SampleFormat format = harness::SampleFormat::Float32;
    std::optional<std::string> preset;  // a label or URI
    std::vector<ControlSetting> controls;
    std::string loadState;
    std::string saveState;
    bool listPorts = false;
    bool listPresets = false;
    bool help = false;
};

// False with `error` filled for an unknown option, a missing or malformed value.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine, std::string& error);
std::string usageText();

} // namespace lv2host
