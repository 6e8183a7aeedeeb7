/*
 * Walks argv one option at a time. value() consumes the argument after the current option, so the
 * next call to next() skips it. Once an error is stored, next() stops, and readsRenderOption
 * reports only whether it recognised the option, leaving failed() to tell whether the value was
 * good.
 */
#include "tools/harness/commandlinereader.h"

#include "tools/harness/commandlinevalues.h"

#include <sstream>

namespace harness {

CommandLineReader::CommandLineReader(int argc, const char* const* argv)
    : count(argc)
    , arguments(argv)
{
}

bool CommandLineReader::next()
{
    // position starts at 0, the program name, so the first call yields argv[1].
    if (failed() || position + 1 >= count)
        return false;
    current = arguments[++position];
    return true;
}

bool CommandLineReader::value(std::string& out)
{
    if (position + 1 >= count) {
        error = current + " needs a value";
        return false;
    }
    out = arguments[++position];
    return true;
}

bool CommandLineReader::bad(const std::string& text)
{
    error = "bad value for " + current + ": " + text;
    return false;
}

bool CommandLineReader::positiveFactor(std::optional<float>& factor)
{
    std::string text;
    double read = 0;
    if (!value(text))
        return false;
    // The negated comparison also rejects NaN, which compares false with everything.
    if (!parseNumber(text, read) || !(read > 0))
        return bad(text);
    factor = static_cast<float>(read);
    return true;
}

bool CommandLineReader::readsRenderOption(RenderFiles& files)
{
    std::string text;
    if (current == "-i" || current == "--input") {
        // value() sets the error itself when the argument is missing, so its result needs no check
        // here.
        value(files.input);
    } else if (current == "-o" || current == "--output") {
        value(files.output);
    } else if (current == "--rate") {
        if (value(text) && (!parseNumber(text, files.sampleRate) || !(files.sampleRate > 0)))
            bad(text);
    } else if (current == "--block" || current == "--blocks") {
        if (value(text) && !parseBlockSizes(text, files.blockSizes))
            bad(text);
    } else if (current == "--format") {
        if (value(text) && !parseFormat(text, files.format))
            bad(text);
    } else {
        return false;
    }
    return true;
}

std::string renderTimeLine(const std::string& output, const AudioBuffer& rendered, double processSeconds)
{
    const double seconds = static_cast<double>(rendered.frames()) / rendered.sampleRate;
    std::ostringstream line;
    line << "rendered " << output << ": " << seconds << " s of audio in " << processSeconds << " s ("
         << (processSeconds > 0 ? seconds / processSeconds : 0.0) << "x real time)";
    return line.str();
}

} // namespace harness
