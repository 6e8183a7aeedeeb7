#pragma once
// The command line of morlix-host.

#include "tools/harness/commandlinereader.h"
#include "tools/vst3host/audiofile.h"
#include "tools/vst3host/render.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <optional>
#include <string>
#include <vector>

namespace vst3host {

struct ParameterSetting
{
    Steinberg::Vst::ParamID id = 0;
    double value = 0;
    bool plain = false;  // false: normalized 0..1
};

struct CommandLine
{
    std::string bundle;
    harness::RenderFiles files;  // input, output, rate, block sizes, output format
    Layout layout = Layout::Stereo;
    std::optional<std::string> program;  // an index, or a program's name
    std::vector<ParameterSetting> parameters;
    std::string loadState;
    std::string saveState;
    std::string editorPng;  // open the editor, write its window as PNG, close it
    std::optional<float> contentScale;  // the screen's scale the host tells the editor before attaching it
    bool listParameters = false;
    bool listPrograms = false;
    bool info = false;
    bool help = false;
};

// False with `error` filled for an unknown option, a missing or malformed value.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine, std::string& error);
std::string usageText();

} // namespace vst3host
