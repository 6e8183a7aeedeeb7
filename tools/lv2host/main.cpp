// morlix-lv2host: loads an LV2 plug-in from its own LV2 path and renders audio files through
// it (see --help).
#include "tools/harness/commandlinereader.h"
#include "tools/harness/commandmain.h"
#include "tools/harness/audiofile.h"
#include "tools/lv2host/commandline.h"
#include "tools/lv2host/instance.h"
#include "tools/lv2host/render.h"
#include "tools/lv2host/uisession.h"
#include "tools/lv2host/world.h"

#include "lv2/lv2identity.h"

#include <fstream>
#include <iostream>
#include <sstream>

using namespace lv2host;

namespace {

int fail(const std::string& message)
{
    // Every error ends here, with the message on stderr after the tool's name and an exit status
    // of 1.
    std::cerr << "morlix-lv2host: " << message << "\n";
    return 1;
}

const char* typeName(PortType type)
{
    switch (type) {
    case PortType::audio:
        return "audio";
    case PortType::control:
        return "control";
    case PortType::atom:
        return "atom";
    // Port types other than the three above are printed as "other".
    default:
        return "other";
    }
}

void printPorts(const Instance& instance)
{
    std::cout << "index\tsymbol\tname\ttype\tdirection\tdefault\tminimum\tmaximum\n";
    for (const PortDescription& port : instance.ports()) {
        // Prints one tab-separated line per port in the header's column order, with a mark after
        // the type for optional ports.
        std::cout << port.index << '\t' << port.symbol << '\t' << port.name << '\t' << typeName(port.type)
                  << (port.optional ? " (optional)" : "") << '\t' << (port.input ? "in" : "out") << '\t'
                  << port.defaultValue << '\t' << port.minimum << '\t' << port.maximum << '\n';
    }
}

bool readText(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    // Inserting a stream buffer that yields no characters sets failbit, so a file that cannot be
    // opened is reported here, and so is an empty file.
    if (!(content << file.rdbuf())) {
        error = "cannot read " + path;
        return false;
    }
    text = content.str();
    return true;
}

bool writeText(const std::string& path, const std::string& text, std::string& error)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The flush makes a write error show before the file is closed.
    if (!(file << text) || !file.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool applySettings(Instance& instance, const CommandLine& commandLine, std::string& error)
{
    // Settings apply in a fixed order, so later ones win: a loaded state, then a preset, then each
    // --set in command-line order.
    if (!commandLine.loadState.empty()) {
        std::string state;
        if (!readText(commandLine.loadState, state, error) || !instance.restoreState(state, error))
            return false;
    }
    if (commandLine.preset && !instance.applyPreset(*commandLine.preset, error))
        return false;
    for (const ControlSetting& setting : commandLine.controls) {
        if (!instance.setControl(setting.symbol, setting.value)) {
            error = "no control port \"" + setting.symbol + "\"";
            return false;
        }
    }
    return true;
}

bool writeUiPng(Instance& instance, const CommandLine& commandLine, std::string& error)
{
    UiHabits habits = jalvGtk3Habits();
    // Uses the jalv GTK3 habits with only the scale factor taken from the command line; without
    // --ui-scale, the factor stays unset.
    habits.scaleFactor = commandLine.uiScaleFactor;
    auto ui = UiSession::open(instance, error, habits);
    return ui && ui->writePNG(commandLine.uiPng, error);
}

int run(const CommandLine& commandLine)
{
    std::string error;
    auto world = World::load(commandLine.lv2Path.empty() ? MORLIX_LV2_PATH : commandLine.lv2Path, error);
    if (!world)
        return fail(error);
    const std::string uri = commandLine.uri.empty() ? lv2identity::pluginUri : commandLine.uri;

    const harness::RenderFiles& files = commandLine.files;
    AudioBuffer input;
    if (!files.input.empty() && !harness::readAudioFile(files.input, input, error))
        return fail(error);
    // The rate comes from --rate first, then from the input file, else 48000 Hz. For example, with
    // no --rate and a 44100 Hz file, the plug-in is instantiated at 44100 Hz.
    const double rate = files.sampleRate > 0 ? files.sampleRate : input.sampleRate > 0 ? input.sampleRate : 48000.0;
    auto instance = Instance::create(*world, uri, rate, error);
    if (!instance)
        return fail(error);
    // Listing does not end the run; settings, rendering, the UI and saving still follow.
    if (commandLine.listPresets) {
        for (const PresetDescription& preset : world->presets(world->plugin(uri)))
            std::cout << preset.label << '\t' << preset.uri << '\n';
    }
    if (!applySettings(*instance, commandLine, error))
        return fail(error);
    if (commandLine.listPorts)
        printPorts(*instance);

    // Rendering happens only when there is an input, and the parser has already made sure an
    // output is given then.
    if (!files.input.empty()) {
        AudioBuffer output;
        double processSeconds = 0;
        RenderOptions options;
        options.blockSizes = files.blockSizes;
        options.monoFeed = commandLine.monoFeed;
        if (!render(*instance, input, options, output, error, &processSeconds))
            return fail(error);
        if (!harness::writeWavFile(files.output, output, files.format, error))
            return fail(error);
        std::cerr << harness::renderTimeLine(files.output, output, processSeconds) << "\n";
    }
    // The UI opens after rendering and the state is saved last, so both see the settings and
    // whatever rendering changed.
    if (!commandLine.uiPng.empty() && !writeUiPng(*instance, commandLine, error))
        return fail(error);
    if (!commandLine.saveState.empty() && !writeText(commandLine.saveState, instance->saveState(), error))
        return fail(error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // parseCommandLine, usageText and run are handed to the shared harness entry point.
    return harness::commandMain<CommandLine>("morlix-lv2host", argc, argv, parseCommandLine, usageText, run);
}
