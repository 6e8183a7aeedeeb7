/*
 * Moves a plug-in's component state between the instance and files, byte for byte. Saving asks the
 * instance for its bytes and writes them unchanged; loading reads the whole file and hands it to
 * the instance. Every failure, by the plug-in or by the file, becomes an error string and false.
 */
#include "tools/vst3host/statefile.h"

#include <fstream>
#include <iterator>

namespace vst3host {

bool readBytes(const std::string& path, std::vector<char>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Reads to end of file; an empty file gives empty bytes and true.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeBytes(const std::string& path, const std::vector<char>& bytes, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A stream that failed to open makes write do nothing and stays failed, so the single check
    // below covers both opening and writing.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool saveStateFile(const PluginInstance& instance, const std::string& path, std::string& error)
{
    // Starts as a failure, so only an explicit kResultOk from saveState counts as success.
    Steinberg::tresult result = Steinberg::kResultFalse;
    const std::vector<char> bytes = instance.saveState(&result);
    if (result != Steinberg::kResultOk) {
        error = "the plug-in could not write its state";
        return false;
    }
    // The file is written only after the plug-in succeeds, so a refusal leaves an existing file
    // untouched.
    return writeBytes(path, bytes, error);
}

bool loadStateFile(PluginInstance& instance, const std::string& path, std::string& error)
{
    std::vector<char> bytes;
    if (!readBytes(path, bytes, error))
        return false;
    const StateLoadResult result = instance.loadState(bytes);
    if (!result.ok()) {
        error = "the plug-in refused the state in " + path;
        return false;
    }
    return true;
}

} // namespace vst3host
