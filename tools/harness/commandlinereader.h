#pragma once
// Reads a harness's command line option by option, with the options both harnesses share: the
// files, the rate, the block sizes and the output format of a render. Each harness handles its
// own options between them.
//
//   CommandLineReader reader(argc, argv);
//   while (reader.next()) {
//       if (reader.readsRenderOption(render)) continue;   // or stop on reader.failed()
//       ...
//   }
#include "tools/harness/audiofile.h"

#include <optional>
#include <string>
#include <vector>

namespace harness {

// What the shared options set.
struct RenderFiles {
    std::string input;
    std::string output;
    double sampleRate = 0;  // 0: the input's
    std::vector<int> blockSizes{512};
    SampleFormat format = SampleFormat::Float32;
};

class CommandLineReader {
public:
    CommandLineReader(int argc, const char* const* argv);

    // Moves to the next argument; false at the end or after an error.
    bool next();
    const std::string& option() const { return current; }
    bool failed() const { return !error.empty(); }

    // The argument after the option as its value; false with the error set when there is none.
    bool value(std::string& out);
    // Sets the error for a bad value of the option; always false.
    bool bad(const std::string& text);
    // The argument after the option as a number above 0 (an editor's scale factor); false with
    // the error set when there is none or it is no such number.
    bool positiveFactor(std::optional<float>& factor);
    // -i/--input, -o/--output, --rate, --block/--blocks or --format into `files`: true when the
    // option was one of them (with failed() telling whether its value was bad).
    bool readsRenderOption(RenderFiles& files);

    std::string error;

private:
    int count;
    const char* const* arguments;
    int position = 0;
    std::string current;
};

// The line a harness prints after a render: the time of the block loop alone, as a host's
// engine would see it, and the real-time factor.
std::string renderTimeLine(const std::string& output, const AudioBuffer& rendered, double processSeconds);

} // namespace harness
