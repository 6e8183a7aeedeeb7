/*
 * Turns the host's argv into a CommandLine and supplies the matching usage text. parseCommandLine
 * walks the options with the harness's CommandLineReader, fills the CommandLine field by field,
 * and checks afterwards how the options fit together. The error collected on the reader decides
 * whether parsing failed. A --param value goes through parseParameter, which splits it at '=' and
 * checks the id's range.
 */
#include "tools/vst3host/commandline.h"

#include "tools/harness/commandlinevalues.h"

namespace vst3host {

namespace {
using harness::parseInteger;
using harness::parseNumber;

// Splits "ID=VALUE" at the first '=', so "7=0.25" gives id 7 and value 0.25. Text without '='
// fails. id and plain are written before the value is parsed, so the caller keeps the setting only
// when this answers true.
bool parseParameter(const std::string& text, bool plain, ParameterSetting& setting)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos)
        return false;
    long long id = 0;
    // The id must fit the 32-bit ParamID; a negative id or one above 0xFFFFFFFF fails instead of
    // wrapping.
    if (!parseInteger(text.substr(0, equals), id) || id < 0 || id > 0xFFFFFFFFll)
        return false;
    setting.id = static_cast<Steinberg::Vst::ParamID>(id);
    setting.plain = plain;
    return parseNumber(text.substr(equals + 1), setting.value);
}

} // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine, std::string& error)
{
    harness::CommandLineReader reader(argc, argv);
    while (reader.next()) {
        const std::string& option = reader.option();
        std::string text;
        // Tried first, so the harness's rendering options (input, output, rate, blocks, format)
        // land in commandLine.files and never reach the checks below.
        if (reader.readsRenderOption(commandLine.files)) {
            continue;
        } else if (option == "-h" || option == "--help") {
            commandLine.help = true;
        } else if (option == "--list-params") {
            commandLine.listParameters = true;
        } else if (option == "--list-programs") {
            commandLine.listPrograms = true;
        } else if (option == "--info") {
            commandLine.info = true;
        } else if (option == "--layout") {
            // A missing value ends the loop; what the reader then reports is read after the loop.
            if (!reader.value(text))
                break;
            const auto layout = layoutFromName(text);
            if (!layout)
                reader.bad(text);
            else
                commandLine.layout = *layout;
        } else if (option == "--program") {
            if (reader.value(text))
                commandLine.program = text;
        } else if (option == "--param" || option == "--param-plain") {
            ParameterSetting setting;
            if (!reader.value(text))
                break;
            // A malformed value is marked on the reader with bad() and the setting is dropped.
            // Valid settings keep their command-line order in parameters.
            if (!parseParameter(text, option == "--param-plain", setting))
                reader.bad(text);
            else
                commandLine.parameters.push_back(setting);
        } else if (option == "--load-state") {
            reader.value(commandLine.loadState);
        } else if (option == "--save-state") {
            reader.value(commandLine.saveState);
        } else if (option == "--editor-png") {
            reader.value(commandLine.editorPng);
        } else if (option == "--content-scale") {
            reader.positiveFactor(commandLine.contentScale);
        } else if (!option.empty() && option[0] == '-') {
            reader.error = "unknown option " + option;
        } else if (commandLine.bundle.empty()) {
            commandLine.bundle = option;
        } else {
            reader.error = "more than one bundle given: " + option;
        }
    }
    // Any error the reader collected, from an option's value or set above, fails the whole parse
    // with that message.
    if (reader.failed()) {
        error = reader.error;
        return false;
    }
    // --help alone needs no bundle; everything else does.
    if (!commandLine.help && commandLine.bundle.empty()) {
        error = "no bundle given";
        return false;
    }
    // An input file is only useful with an output to write, while an output alone is accepted.
    if (!commandLine.files.input.empty() && commandLine.files.output.empty()) {
        error = "--input needs --output";
        return false;
    }
    return true;
}

// Describes the options parseCommandLine accepts, including those readsRenderOption takes into
// files. An option added to the parser belongs here too.
std::string usageText()
{
    return R"(Usage: morlix-host BUNDLE [options]

Loads a VST3 bundle (a folder X.vst3, or the module .so inside it) through its exported
entry points and drives it as a host does.

Rendering:
  -i, --input FILE        audio file to process (WAV or any format libsndfile reads)
  -o, --output FILE       WAV file to write
  --rate HZ               processing sample rate (default: the input's; no resampling)
  --block N               block size (default 512)
  --blocks N,N,...        cycle through these block sizes (odd and varying sizes)
  --layout NAME           mono | stereo | mono-stereo | stereo-mono (default stereo)
  --format NAME           output samples: float | pcm16 | pcm24 (default float)

Plug-in settings (applied in this order, before rendering):
  --load-state FILE       set the state (component setState, controller setComponentState)
  --program P             factory program by index (0 is the first) or by name
  --param ID=VALUE        parameter value, normalized 0..1 (ID decimal or 0x hex)
  --param-plain ID=VALUE  parameter value in the parameter's own units
  --save-state FILE       write the state after rendering (or after the settings)

Editor (needs an X display, e.g. under xvfb-run):
  --editor-png FILE       open the plug-in's editor after the settings, let it run a few
                          timer ticks, write its window as PNG and close it
  --content-scale F       with --editor-png: tell the view the screen's scale F (2 on a
                          screen at 200 %) before attaching it, as JUCE-based hosts do;
                          without it the host tells none

Information:
  --info                  factory and classes
  --list-params           parameters: id, title, units, flags, default, step count
  --list-programs         program lists and their programs
  -h, --help              this text
)";
}

} // namespace vst3host
