/*
 * Turns the program's arguments into a CommandLine. A harness reader walks the options, and the
 * render options it knows are taken before the host's own options. One bare argument is the
 * plug-in URI. Errors are left on the reader and reported once the loop ends, and a last check
 * pairs --input with --output. usageText holds the help text.
 */
#include "tools/lv2host/commandline.h"

#include "tools/harness/commandlinevalues.h"

namespace lv2host {

namespace {

// Splits at the first '='. An empty symbol, a missing '=' or a value parseNumber rejects returns
// false. For example, "gain=-3.5" gives the symbol "gain" and the value -3.5f. The symbol is not
// checked against the plug-in's ports here; applySettings reports an unknown one.
bool parseControl(const std::string& text, ControlSetting& setting)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    setting.symbol = text.substr(0, equals);
    double value = 0;
    if (!harness::parseNumber(text.substr(equals + 1), value))
        return false;
    // Narrowed to float, the type in which the instance stores control values.
    setting.value = static_cast<float>(value);
    return true;
}

} // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine, std::string& error)
{
    harness::CommandLineReader reader(argc, argv);
    while (reader.next()) {
        const std::string& option = reader.option();
        std::string text;
        // When the reader takes the option as one of the render files' options, it is done with
        // it, so those names never reach the tests below.
        if (reader.readsRenderOption(commandLine.files)) {
            continue;
        } else if (option == "-h" || option == "--help") {
            commandLine.help = true;
        } else if (option == "--list-ports") {
            commandLine.listPorts = true;
        } else if (option == "--list-presets") {
            commandLine.listPresets = true;
        } else if (option == "--mono") {
            commandLine.monoFeed = true;
        } else if (option == "--lv2-path") {
            reader.value(commandLine.lv2Path);
        } else if (option == "--preset") {
            if (reader.value(text))
                commandLine.preset = text;
        } else if (option == "--set") {
            ControlSetting setting;
            // A missing value ends the loop at once, before parseControl could see an empty text.
            if (!reader.value(text))
                break;
            if (!parseControl(text, setting))
                reader.bad(text);
            else
                commandLine.controls.push_back(setting);
        } else if (option == "--ui-png") {
            reader.value(commandLine.uiPng);
        } else if (option == "--ui-scale") {
            reader.positiveFactor(commandLine.uiScaleFactor);
        } else if (option == "--load-state") {
            reader.value(commandLine.loadState);
        } else if (option == "--save-state") {
            reader.value(commandLine.saveState);
        } else if (!option.empty() && option[0] == '-') {
            reader.error = "unknown option " + option;
        } else if (commandLine.uri.empty()) {
            commandLine.uri = option;
        } else {
            reader.error = "more than one plug-in URI given: " + option;
        }
    }
    // Failure is read only once, after the loop, from whatever the reader or the branches above
    // set.
    if (reader.failed()) {
        error = reader.error;
        return false;
    }
    // An input without an output is refused, since rendering would have nowhere to write. An
    // output alone passes.
    if (!commandLine.files.input.empty() && commandLine.files.output.empty()) {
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

The UI (needs an X display; under Xvfb: xvfb-run -a morlix-lv2host ...):
  --ui-png FILE           open the plug-in's UI as jalv does (after the settings above), let it
                          run a few timer ticks, write its window as PNG and close it
  --ui-scale F            offer the UI the option ui:scaleFactor F (default: none, so the
                          desktop's Xft.dpi decides)

Information:
  --list-ports            every port: index, symbol, name, type, default and range
  --list-presets          every preset's label and URI
)";
}

} // namespace lv2host
