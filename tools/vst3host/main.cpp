// morlix-host: loads a VST3 bundle and renders audio files through it (see --help).

#include "tools/harness/commandlinereader.h"
#include "tools/harness/commandmain.h"
#include "tools/vst3host/commandline.h"
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/module.h"
#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/render.h"
#include "tools/vst3host/statefile.h"

#include <cctype>
#include <cstdio>
#include <iostream>

using namespace vst3host;
using namespace Steinberg;

namespace {

// Formats the 16 bytes as 32 uppercase hex digits. The cast to unsigned char keeps a byte above
// 0x7F at two digits instead of a sign-extended int, and byte[3] holds two digits plus the
// terminator.
std::string hexId(const ClassId& cid)
{
    std::string text;
    char byte[3];
    for (char c : cid) {
        std::snprintf(byte, sizeof(byte), "%02X", static_cast<unsigned char>(c));
        text += byte;
    }
    return text;
}

// Prints the factory's own fields, then one two-line record per class from the list that Module
// read at load.
void printInfo(const Module& module)
{
    const FactoryInfo factory = module.factoryInfo();
    std::cout << "module:  " << module.path() << "\n"
              << "vendor:  " << factory.vendor << "\n"
              << "url:     " << factory.url << "\n"
              << "email:   " << factory.email << "\n"
              << "flags:   " << factory.flags << "\n";
    for (const ClassInfo& cls : module.classes()) {
        std::cout << "class:   " << cls.name << " [" << cls.category << "] id " << hexId(cls.cid) << "\n"
                  << "         sub-categories " << cls.subCategories << ", version " << cls.version << ", "
                  << cls.sdkVersion << ", vendor \"" << cls.vendor << "\", cardinality " << cls.cardinality
                  << ", flags " << cls.classFlags << "\n";
    }
}

// Prints a tab-separated table under a header row. The default-text column asks the controller to
// format each default normalized value, and the column is empty when the controller refuses.
void printParameters(const PluginInstance& instance)
{
    std::cout << "id\ttitle\tunits\tflags\tdefault\tdefault-text\tsteps\n";
    for (const ParameterDescription& p : instance.parameters()) {
        std::cout << p.id << '\t' << p.title << '\t' << p.units << '\t' << p.flags << '\t' << p.defaultNormalized << '\t'
                  << instance.valueText(p.id, p.defaultNormalized) << '\t' << p.stepCount << '\n';
    }
}

void printPrograms(const PluginInstance& instance)
{
    for (const ProgramListDescription& list : instance.programLists()) {
        std::cout << "program list " << list.id << " \"" << list.name << "\"\n";
        for (std::size_t i = 0; i < list.programs.size(); ++i)
            std::cout << i << '\t' << list.programs[i] << '\n';
    }
}

// Accepts only 1 to 9 decimal digits, so the std::stoi below cannot overflow an int (999999999
// fits). Text such as "03" counts as index 3, while "Init" or "-1" goes to the lookup by name.
bool isIndex(const std::string& text)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The order is fixed: state file, then program, then parameters. Explicit parameter values
// therefore win over what the state or program set. The function stops at the first failure with
// `error` filled.
bool applySettings(PluginInstance& instance, const CommandLine& commandLine, std::string& error)
{
    if (!commandLine.loadState.empty() && !loadStateFile(instance, commandLine.loadState, error))
        return false;
    if (commandLine.program) {
        const std::string& program = *commandLine.program;
        const tresult result = isIndex(program) ? instance.selectProgram(std::stoi(program))
                                                : instance.selectProgram(program);
        // selectProgram answers kInvalidArgument when no index or name matches. Otherwise it
        // passes on the controller's answer to the write, so a refused write is also reported here
        // as a missing program.
        if (result != kResultOk && result != kResultTrue) {
            error = "no program \"" + program + "\"";
            return false;
        }
    }
    for (const ParameterSetting& setting : commandLine.parameters) {
        // An id the controller does not list is an error; it is not passed on to the plug-in.
        if (!instance.parameter(setting.id)) {
            error = "no parameter with id " + std::to_string(setting.id);
            return false;
        }
        // A plain value is converted by the controller's plainParamToNormalized before the same
        // write path.
        if (setting.plain)
            instance.setParameterPlain(setting.id, setting.value);
        else
            instance.setParameter(setting.id, setting.value);
    }
    return true;
}

// Opens the editor (at one content scale when given), writes its window as PNG and closes it. On
// failure the session is left to its destructor.
bool writeEditorImage(PluginInstance& instance, const std::string& path, std::optional<float> contentScale,
                      std::string& error)
{
    EditorOptions options;
    if (contentScale)
        options.contentScales = {*contentScale};
    auto editor = EditorSession::open(instance, error, options);
    if (!editor || !editor->writePNG(path, error))
        return false;
    std::cerr << "wrote the editor's window (" << editor->window().width() << " x " << editor->window().height()
              << " pixels) to " << path << "\n";
    editor->close();
    return true;
}

int fail(const std::string& message)
{
    std::cerr << "morlix-host: " << message << "\n";
    return 1;
}

// Steps run in order: load, optional info, create, settings, listings, editor image, render, save
// state. Listings therefore show values after the settings, and the saved state is taken after
// rendering. Each failure ends the run with status 1.
int run(const CommandLine& commandLine)
{
    std::string error;
    auto module = Module::load(commandLine.bundle, error);
    if (!module)
        return fail(error);
    if (commandLine.info)
        printInfo(*module);

    auto instance = PluginInstance::create(*module, error);
    if (!instance)
        return fail(error);
    if (!applySettings(*instance, commandLine, error))
        return fail(error);
    if (commandLine.listParameters)
        printParameters(*instance);
    if (commandLine.listPrograms)
        printPrograms(*instance);

    if (!commandLine.editorPng.empty() && !writeEditorImage(*instance, commandLine.editorPng, commandLine.contentScale, error))
        return fail(error);

    const harness::RenderFiles& files = commandLine.files;
    // Rendering happens only when an input file is named; otherwise the run only loads, sets and
    // optionally saves.
    if (!files.input.empty()) {
        AudioBuffer input;
        AudioBuffer output;
        if (!readAudioFile(files.input, input, error))
            return fail(error);
        // render fills this with the time spent processing, which is reported next to the output
        // file.
        double processSeconds = 0;
        const RenderOptions options{files.sampleRate, files.blockSizes, commandLine.layout};
        if (!render(*instance, input, options, output, error, &processSeconds))
            return fail(error);
        if (!writeWavFile(files.output, output, files.format, error))
            return fail(error);
        std::cerr << harness::renderTimeLine(files.output, output, processSeconds) << "\n";
    }
    if (!commandLine.saveState.empty() && !saveStateFile(*instance, commandLine.saveState, error))
        return fail(error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return harness::commandMain<CommandLine>("morlix-host", argc, argv, parseCommandLine, usageText, run);
}
