// The morlix-host command: help, refusal of bad command lines, rendering WAV files with a
// program, a layout and odd blocks, listings, and the state kept in a file between runs.
#include <gtest/gtest.h>

#include "tools/vst3host/audiofile.h"
#include "tests/support/builtprogram.h"

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace vst3host;
namespace fs = std::filesystem;

namespace {

// The outcome of one run of morlix-host.
struct HostRun
{
    // Stays -1 when the shell could not be started or the program ended without exiting normally,
    // for example by a signal.
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

// Builds one shell line: each word of the program's command, with the emulator first in a cross
// build, goes in single quotes. The caller's arguments follow unquoted, so callers quote paths
// themselves. 2>&1 sends standard error into the same pipe.
HostRun runHost(const std::string& arguments)
{
    HostRun run;
    std::string command;
    for (const std::string& word : testsupport::builtProgramCommand(MORLIX_HOST, {}))
        command += "'" + word + "' ";
    command += arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t got = 0;
    // Reads the pipe to its end before pclose waits for the program, so a program with a lot of
    // output never blocks on a full pipe.
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Wraps a path in single quotes so the shell passes a path with spaces as one word.
std::string quoted(const fs::path& path)
{
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

struct CliFixture : ::testing::Test
{
    void SetUp() override
    {
        // The process id in the name gives each test process its own folder.
        folder = fs::temp_directory_path() / ("morlix-host-cli-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        AudioBuffer input;
        input.sampleRate = 48000.0;
        // The input has one channel of 2001 frames: a sine at 0.05 radians per sample with
        // amplitude 0.25, stored as 32-bit float.
        input.channels.emplace_back(2001);
        for (std::size_t i = 0; i < input.channels[0].size(); ++i)
            input.channels[0][i] = 0.25f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
        std::string error;
        ASSERT_TRUE(writeWavFile((folder / "in.wav").string(), input, SampleFormat::Float32, error)) << error;
        inputSignal = input;
    }
    void TearDown() override { fs::remove_all(folder); }

    AudioBuffer readOutput(const std::string& name)
    {
        AudioBuffer buffer;
        std::string error;
        EXPECT_TRUE(readAudioFile((folder / name).string(), buffer, error)) << error;
        return buffer;
    }

    // Quoted here because runHost passes arguments to the shell as they are.
    std::string bundle = std::string("'") + GAIN_BUNDLE_DIR + "'";
    fs::path folder;
    AudioBuffer inputSignal;
};

} // namespace

TEST_F(CliFixture, HelpAndBadCommandLines)
{
    const HostRun help = runHost("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Usage: morlix-host BUNDLE"), std::string::npos);

    // Each of these must exit with 2 and print the usage text. The empty line has no bundle at
    // all.
    const std::string refused[] = {
        "",
        bundle + " --block 0",
        bundle + " --blocks 5,,7",
        bundle + " --layout quad",
        bundle + " --param 3",
        bundle + " --param x=0.5",
        bundle + " --rate -1",
        bundle + " --format mp3",
        bundle + " --content-scale 0",
        bundle + " --content-scale abc",
        bundle + " --content-scale",
        bundle + " --frobnicate",
        bundle + " --input in.wav",
        bundle + " extra-bundle",
    };
    for (const std::string& arguments : refused) {
        const HostRun run = runHost(arguments);
        // Exit code 2 marks a refused command line. Failures at run time exit with 1, as the later
        // tests check.
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("Usage:"), std::string::npos) << arguments;
    }
}

TEST_F(CliFixture, RendersAProgramInAnotherLayoutWithVaryingBlocks)
{
    // mono-stereo feeds the single input channel to two outputs. The blocks 7, 64, 1 give blocks
    // of changing size, yet the output must keep the input's length and match it sample for
    // sample.
    const HostRun run = runHost(bundle + " -i " + quoted(folder / "in.wav") + " -o " + quoted(folder / "out.wav") +
                            " --program Double --layout mono-stereo --blocks 7,64,1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("x real time"), std::string::npos);

    const AudioBuffer output = readOutput("out.wav");
    EXPECT_EQ(output.sampleRate, 48000.0);
    ASSERT_EQ(output.channels.size(), 2u);
    ASSERT_EQ(output.frames(), inputSignal.frames());
    for (const auto& channel : output.channels)
        for (std::size_t i = 0; i < channel.size(); ++i)
            ASSERT_EQ(channel[i], inputSignal.channels[0][i] * 2.0f) << i;
}

TEST_F(CliFixture, ParameterSettingsAndRateAndPcmOutput)
{
    // Parameter 0 is given in hex with the normalized value 0.25, and the expected output is half
    // the input. Writing pcm24 rounds each sample to steps of 2^-23 (about 1.2e-7), which fits
    // inside the 1e-6 tolerance.
    const HostRun run = runHost(bundle + " -i " + quoted(folder / "in.wav") + " -o " + quoted(folder / "out.wav") +
                            " --param 0x0=0.25 --rate 96000 --format pcm24");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const AudioBuffer output = readOutput("out.wav");
    EXPECT_EQ(output.sampleRate, 96000.0) << "the processing rate, without resampling";
    ASSERT_EQ(output.frames(), inputSignal.frames());
    for (std::size_t i = 0; i < output.channels[0].size(); ++i)
        ASSERT_NEAR(output.channels[0][i], inputSignal.channels[0][i] * 0.5f, 1e-6) << i;

    // An unknown parameter id, a program name missing from the list and a missing bundle all fail
    // at run time with exit code 1.
    const HostRun unknown = runHost(bundle + " --param 77=0.5");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.output.find("no parameter with id 77"), std::string::npos);
    const HostRun noProgram = runHost(bundle + " --program Loud");
    EXPECT_EQ(noProgram.exitCode, 1);
    const HostRun noBundle = runHost(quoted(folder / "nothing.vst3"));
    EXPECT_EQ(noBundle.exitCode, 1);
}

TEST_F(CliFixture, ListsParametersProgramsAndFactory)
{
    const HostRun run = runHost(bundle + " --info --list-params --list-programs");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Listing lines are tab-separated: an id first, then the name.
    for (const char* text : {"vendor:  Morlix Test Vendor", "Morlix Gain Test [Audio Module Class]", "0\tGain\tx",
                             "1\tBypass", "program list 1 \"Factory Presets\"", "2\tDouble"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
}

TEST_F(CliFixture, StateSavedByOneRunIsLoadedByTheNext)
{
    const std::string state = quoted(folder / "gain.state");
    // --param-plain sets gain 0 to the plain value 0.125, and the first run saves only the state,
    // a 12-byte file.
    ASSERT_EQ(runHost(bundle + " --param-plain 0=0.125 --save-state " + state).exitCode, 0);
    EXPECT_EQ(fs::file_size(folder / "gain.state"), 12u);

    const HostRun run = runHost(bundle + " --load-state " + state + " -i " + quoted(folder / "in.wav") + " -o " +
                            quoted(folder / "out.wav"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const AudioBuffer output = readOutput("out.wav");
    ASSERT_EQ(output.channels.size(), 2u);
    // The second run loads that state and renders. Its second output channel must equal the input
    // times 0.125, so the saved gain carried over between the runs.
    for (std::size_t i = 0; i < output.channels[1].size(); ++i)
        ASSERT_EQ(output.channels[1][i], inputSignal.channels[0][i] * 0.125f) << i;

    // Loading a state file that does not exist fails with exit code 1.
    EXPECT_EQ(runHost(bundle + " --load-state " + quoted(folder / "missing.state")).exitCode, 1);
}
