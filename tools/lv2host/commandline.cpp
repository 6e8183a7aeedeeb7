#include "tools/lv2host/commandline.h"

#include "tools/harness/commandlinevalues.h"

namespace lv2host {

namespace {

bool parseControl(const std::string& text, ControlSetting& setting)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    setting.symbol = text.substr(0, equals);
    double value = 0;
    if (!harness::parseNumber(text.substr(equals + 1), value))
        return false;
    setting.value = static_cast<float>(value);
    return true;
}

} // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const auto bad = [&](const std::string& text) {
            error = "bad value for " + option + ": " + text;
            return false;
        };
        std::string text;

        if (option == "-h" || option == "--help") {
            commandLine.help = true;
        } else if (option == "--list-ports") {
            commandLine.listPorts = true;
        } else if (option == "--list-presets") {
            commandLine.listPresets = true;
        } else if (option == "-i" || option == "--input") {
            if (!value(commandLine.input))
                return false;
        } else if (option == "-o" || option == "--output") {
            if (!value(commandLine.output))
                return false;
        } else if (option == "--lv2-path") {
            if (!value(commandLine.lv2Path))
                return false;
        } else if (option == "--rate") {
            if (!value(text))
                return false;
            if (!harness::parseNumber(text, commandLine.sampleRate) || !(commandLine.sampleRate > 0))
                return bad(text);
        } else if (option == "--block" || option == "--blocks") {
            if (!value(text))
                return false;
            if (!harness::parseBlockSizes(text, commandLine.render.blockSizes))
                return bad(text);
        } else if (option == "--mono") {
            commandLine.render.monoFeed = true;
        } else if (option == "--format") {
            if (!value(text))
                return false;
            if (!harness::parseFormat(text, commandLine.format))
                return bad(text);
        } else if (option == "--preset") {
            if (!value(text))
                return false;
            commandLine.preset = text;
        } else if (option == "--set") {
            if (!value(text))
                return false;
            ControlSetting setting;
            if (!parseControl(text, setting))
                return bad(text);
            commandLine.controls.push_back(setting);
        } else if (option == "--load-state") {
            if (!value(commandLine.loadState))
                return false;
        } else if (option == "--save-state") {
            if (!value(commandLine.saveState))
                return false;
        } else if (!option.empty() && option[0] == '-') {
            error = "unknown option " + option;
            return false;
        } else if (commandLine.uri.empty()) {
            commandLine.uri = option;
        } else {
            error = "more than one plug-in URI given: " + option;
            return false;
        }
    }
    if (!commandLine.input.empty() && commandLine.output.empty()) {
        error = "--input needs --output";
        return false;
    }
    return true;
}

std::string usageText()
{
    return R"(Usage: morlix-lv2host [URI] [options]

Loads an LV2 plug-in by its URI (default: MorlixThree's) from the bundles on its own LV2
path (default: the build's folder of LV2 bundles) and drives it as a host does.

  --lv2-path DIR[:DIR]    folders of LV2 bundles to load, in place of the build's

Rendering:
  -i, --input FILE        audio file to process (WAV or any format libsndfile reads)
  -o, --output FILE       WAV file to write
  --rate HZ               processing sample rate (default: the input's; no resampling)
  --block N               block size (default 512)
  --blocks N,N,...        cycle through these block sizes (odd and varying sizes)
  --mono                  feed the file's first channel to both inputs from one buffer
  --format NAME           output samples: float | pcm16 | pcm24 (default float)

Plug-in settings (applied in this order, before rendering):
  --load-state FILE       restore a state saved with --save-state
  --preset P              apply a preset by label or URI
  --set SYMBOL=VALUE      a control port's value, in the port's own units
  --save-state FILE       write the state (ports and the plug-in's own) after rendering

Information:
  --list-ports            every port: index, symbol, name, type, default and range
  --list-presets          every preset's label and URI
)";
}

} // namespace lv2host
