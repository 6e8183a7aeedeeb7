// Debian's lv2apply (lilv-utils) renders scripts/run's input through the bundle exactly as the
// VST3 class renders it at its default values. lv2apply gives the plug-in no features at all,
// and maps the file's channels one by one onto every audio input, the optional side-chain
// included: it gets the stereo input and two silent side-chain channels, as 32-bit floats, so
// that its output (in the input's format) can be compared sample for sample.
#include "lv2bundle.h"

#include "tests/vst3/productbundle.h"

#include "tools/vst3host/render.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

TEST(Lv2Tools, Lv2applyRendersAsTheVst3ClassAtDefaults)
{
#ifdef MORLIX_BUNDLE_SANITIZED
    GTEST_SKIP() << "lv2apply cannot load a library built with the sanitizers";
#endif
    if (!std::string(BUILT_PROGRAM_EMULATOR).empty())
        GTEST_SKIP() << "cross-built: Debian's lv2apply is a program of this machine and cannot load the library built for "
                        "another CPU";
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("lv2apply-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    const std::string input = (work / "input.wav").string();
    const std::string input4 = (work / "input4.wav").string();
    const std::string output = (work / "lv2apply.wav").string();
    ASSERT_EQ(std::system((std::string(MAKE_TEST_INPUT) + " '" + input + "'").c_str()), 0);
    ASSERT_EQ(std::system(("sox '" + input + "' -e floating-point -b 32 '" + input4 + "' remix 1 2 0 0").c_str()), 0);
    const std::string apply = "LV2_PATH='" + std::string(MORLIX_LV2_PATH) + "' lv2apply -i '" + input4 + "' -o '" +
                              output + "' " + lv2identity::pluginUri;
    ASSERT_EQ(std::system(apply.c_str()), 0);

    harness::AudioBuffer source;
    harness::AudioBuffer rendered;
    std::string error;
    ASSERT_TRUE(harness::readAudioFile(input, source, error)) << error;
    ASSERT_TRUE(harness::readAudioFile(output, rendered, error)) << error;
    auto vst3 = producttest::newInstance();
    harness::AudioBuffer expected;
    ASSERT_TRUE(vst3host::render(*vst3, source, {}, expected, error)) << error;
    std::filesystem::remove_all(work);

    ASSERT_EQ(rendered.channels.size(), 2u);
    EXPECT_EQ(rendered.frames(), source.frames());
    EXPECT_TRUE(rendered.channels == expected.channels) << "lv2apply's render differs from the VST3 render";
}
