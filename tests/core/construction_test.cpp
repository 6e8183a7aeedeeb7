// What a freshly built core declares and holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/plugincore.h"
#include "dsp/transfercurvetable.h"
#include "plugincoreprobe.h"

namespace {

// Three main layouts are declared: mono in to mono out, mono to stereo, and stereo to stereo. The
// two sidechain layouts, mono and stereo, have no output. The core reports no latency and no tail,
// and holds 44.1 kHz as its rate until a reset.
TEST(Construction, DeclaresItsChannelPairsLatencyAndTail)
{
    PluginCore core;
    const auto& main = core.description.mainChannelPairs;
    ASSERT_EQ(main.size(), 3u);
    EXPECT_EQ(main[0].input, 1);
    EXPECT_EQ(main[0].output, 1);
    EXPECT_EQ(main[1].input, 1);
    EXPECT_EQ(main[1].output, 2);
    EXPECT_EQ(main[2].input, 2);
    EXPECT_EQ(main[2].output, 2);
    const auto& aux = core.description.auxChannelPairs;
    ASSERT_EQ(aux.size(), 2u);
    EXPECT_EQ(aux[0].input, 1);
    EXPECT_EQ(aux[0].output, 0);
    EXPECT_EQ(aux[1].input, 2);
    EXPECT_EQ(aux[1].output, 0);
    EXPECT_EQ(core.description.latencySamples, 0u);
    EXPECT_EQ(core.description.tailTimeMs, 0.0);
    EXPECT_FALSE(core.description.infiniteTail);
    EXPECT_TRUE(core.description.hasSidechain);
    EXPECT_TRUE(core.description.processByFrames);
    EXPECT_EQ(core.description.pluginName, "Morlix0030");
    EXPECT_EQ(core.description.vendorName, "Tarnwell Diruvuzevi");
    EXPECT_FALSE(core.apiInfo.sampleAccurateAutomation);
    EXPECT_EQ(core.apiInfo.automationGranularity, 1);
    EXPECT_EQ(core.apiInfo.vst3ClassIDText, PluginCore::vst3ClassIDText());
    EXPECT_EQ(core.sampleRate, 44100.0);
    EXPECT_EQ(PluginCoreProbe(core).wholeHertzRate(), 44100);
}

TEST(Construction, StaticDescriptionAgreesWithItself)
{
    EXPECT_STREQ(PluginCore::pluginName(), "Morlix0030");
    EXPECT_STREQ(PluginCore::shortPluginName(), "Morlix0030");
    EXPECT_STREQ(PluginCore::bundleName(), "MorlixThree");
    EXPECT_STREQ(PluginCore::vendorName(), "Tarnwell Diruvuzevi");
    EXPECT_EQ(PluginCore::pluginType(), 0);

    // The view factory name carries the class identifier's 32 hex digits, upper case.
    std::string digits;
    // Only hex digits are collected, upper-cased, so braces and separators in the identifier text
    // are skipped.
    for (const char* c = PluginCore::vst3ClassIDText(); *c != '\0'; ++c)
        if (std::isxdigit(static_cast<unsigned char>(*c)))
            digits += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    ASSERT_EQ(digits.size(), 32u);
    const std::string text = PluginCore::vst3ClassIDText();
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.back(), '}');
    // The view factory name must be exactly the fixed prefix followed by the 32 digits gathered
    // above.
    EXPECT_EQ(std::string(PluginCore::auViewFactoryName()), "AUCocoaViewFactory_" + digits);
}

// Every shaper stage maps +1 to -1 and -1 to a positive value, so each curve inverts sign. The
// exact equality checks pin the table values, which means any change to a curve changes these
// numbers.
TEST(Construction, ShapersMapTheEndsAndTheMiddleOfTheirCurves)
{
    PluginCore core;
    PluginCoreProbe probe(core);
    const struct {
        int stage;
        double atMinusOne, atZero;
    } cases[] = {{1, 0.5894336, 2.6067e-7}, {2, 0.8197962, 2.084124e-7}, {3, 1.0, -0.00107028}};
    for (const auto& c : cases)
        for (int channel = 0; channel < 2; ++channel) {
            TransferCurveTable& shaper = probe.shaper(c.stage, channel);
            shaper.processSample(-1.0);
            EXPECT_EQ(shaper.getOutput(), c.atMinusOne);
            shaper.processSample(0.0);
            EXPECT_EQ(shaper.getOutput(), c.atZero);
            shaper.processSample(1.0);
            EXPECT_EQ(shaper.getOutput(), -1.0);
        }
}

}  // namespace

namespace {

// The sub-block covers frames 2 to 5 only. out0 gets in0's 3, 4, 5, 6 copied there, while out1 has
// no matching input and is zeroed there. Frames outside the range keep their prior contents,
// either 0 or 9.
TEST(SubBlocks, PassThroughCopiesInputsAndSilencesOutputsWithoutAnInput)
{
    PluginCore core;
    float in0[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    float out0[8] = {}, out1[8];
    std::fill(std::begin(out1), std::end(out1), 9.0f);
    float* inputs[1] = {in0};
    float* outputs[2] = {out0, out1};
    AudioSubBlockInfo info;
    info.inputs = inputs;
    info.outputs = outputs;
    info.inputChannels = 1;
    info.outputChannels = 2;
    info.subBlockStart = 2;
    info.subBlockSize = 4;
    EXPECT_TRUE(core.renderSubBlock(info));
    EXPECT_EQ(std::vector<float>(out0, out0 + 8), (std::vector<float>{0, 0, 3, 4, 5, 6, 0, 0}));
    EXPECT_EQ(std::vector<float>(out1, out1 + 8), (std::vector<float>{9, 9, 0, 0, 0, 0, 9, 9}));
    // Silencing zeroes the same frames 2 to 5; out0 was already zero everywhere else, so the whole
    // buffer ends up zero.
    EXPECT_TRUE(core.silenceSubBlock(info));
    EXPECT_EQ(std::vector<float>(out0, out0 + 8), (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
