// The latency port and the lv2:enabled bypass: the latency the VST3 class reports for each
// impulse-response setting, the dry signal delayed by it while bypassed, and a switch without
// a click or a jump in time.
#include "lv2bundle.h"

#include "tests/vst3/productbundle.h"

#include "tools/lv2host/render.h"

#include "lv2/portmap.h"

#include "core/controlids.h"

#include <cmath>

namespace {

using harness::AudioBuffer;

// One instance with its stereo buffers connected, run block by block.
struct Runner {
    explicit Runner(uint32_t frames) : instance(lv2test::newInstance())
    {
        for (uint32_t c = 0; c < 2; ++c) {
            in[c].assign(frames, 0.0f);
            out[c].assign(frames, 0.0f);
            instance->connectPort(lv2shell::port::inputLeft + c, in[c].data());
            instance->connectPort(lv2shell::port::outputLeft + c, out[c].data());
        }
        instance->connectPort(lv2shell::port::sideChainLeft, nullptr);
        instance->connectPort(lv2shell::port::sideChainRight, nullptr);
    }
    float latency() const { return instance->control("latency"); }

    std::unique_ptr<lv2host::Instance> instance;
    std::vector<float> in[2];
    std::vector<float> out[2];
};

float sineAt(long frame, int channel)
{
    return 0.5f * static_cast<float>(std::sin(0.01 * static_cast<double>(frame) + channel));
}

} // namespace

TEST(Lv2Latency, ThePortReportsTheVst3ClasssLatencyForEverySetting)
{
    Runner runner(64);
    auto vst3 = producttest::newInstance();
    runner.instance->activate();
    for (const int stage : {0, 1}) {
        for (int mode = 0; mode <= 4; ++mode) {
            runner.instance->setControl("TonalModsOFFON", static_cast<float>(stage));
            runner.instance->setControl("ToneMode", static_cast<float>(mode));
            runner.instance->run(64);
            vst3->setParameterPlain(m_uTonalModsOFFON, stage);
            vst3->setParameterPlain(m_uToneMode, mode);
            const float expected = stage && (mode == 1 || mode == 3) ? 128.0f : 0.0f;
            EXPECT_EQ(runner.latency(), expected) << "stage " << stage << ", mode " << mode;
            EXPECT_EQ(runner.latency(), static_cast<float>(vst3->processor()->getLatencySamples()));
        }
    }
    // Also in a run of no frames, and while bypassed.
    runner.instance->setControl("ToneMode", 1);
    runner.instance->setControl("enabled", 0);
    runner.instance->run(0);
    EXPECT_EQ(runner.latency(), 128.0f);
}

// Bypassed from the first run on, the output is the input delayed by the latency, exactly.
TEST(Lv2Bypass, TheBypassedOutputIsTheInputDelayedByTheLatency)
{
    for (const float latency : {0.0f, 128.0f}) {
        constexpr uint32_t frames = 100;
        Runner runner(frames);
        runner.instance->setControl("TonalModsOFFON", latency > 0 ? 1.0f : 0.0f);
        runner.instance->setControl("ToneMode", 1);
        runner.instance->setControl("enabled", 0);
        runner.instance->activate();
        for (long block = 0; block < 10; ++block) {
            for (int c = 0; c < 2; ++c)
                for (uint32_t i = 0; i < frames; ++i)
                    runner.in[c][i] = sineAt(block * frames + i, c);
            runner.instance->run(frames);
            ASSERT_EQ(runner.latency(), latency);
            for (int c = 0; c < 2; ++c) {
                for (uint32_t i = 0; i < frames; ++i) {
                    const long source = block * frames + i - static_cast<long>(latency);
                    ASSERT_EQ(runner.out[c][i], source < 0 ? 0.0f : sineAt(source, c))
                        << "latency " << latency << ", frame " << block * frames + i;
                }
            }
        }
    }
}

// Switching the enabled port back and forth, in the middle of a fade too: processed and dry
// signal cross over without a step, and a fade ends on the dry signal, delayed. The input is
// mostly a constant, which the amplifier's high-passes take out of the processed signal: a
// switch without a fade would step by about that constant.
TEST(Lv2Bypass, SwitchingCrossesOverWithoutAClick)
{
    constexpr uint32_t frames = 64;
    Runner runner(frames);
    runner.instance->setControl("TonalModsOFFON", 1);
    runner.instance->setControl("ToneMode", 1);
    runner.instance->activate();

    const auto input = [](long frame) {
        return 0.5f + 0.05f * static_cast<float>(std::sin(2 * M_PI * 40.0 * static_cast<double>(frame) / 48000.0));
    };
    // Enabled from block 0; off at block 60 (a fade is 480 frames, 7.5 blocks), on at 90, off
    // again at 92 (a fade turned round), on at 130.
    const auto enabledAt = [](long block) {
        if (block >= 130 || (block >= 90 && block < 92))
            return 1.0f;
        return block >= 60 ? 0.0f : 1.0f;
    };
    float previous[2] = {0, 0};
    float largestStep = 0;
    float switchGap = 0;  // processed against dry where the port first switches
    for (long block = 0; block < 170; ++block) {
        for (int c = 0; c < 2; ++c)
            for (uint32_t i = 0; i < frames; ++i)
                runner.in[c][i] = input(block * frames + i);
        runner.instance->setControl("enabled", enabledAt(block));
        runner.instance->run(frames);
        for (int c = 0; c < 2; ++c) {
            for (uint32_t i = 0; i < frames; ++i) {
                if (block >= 40)
                    largestStep = std::max(largestStep, std::fabs(runner.out[c][i] - previous[c]));
                previous[c] = runner.out[c][i];
            }
        }
        if (block == 59)
            switchGap = std::fabs(runner.out[0][frames - 1] - input(60 * frames - 128));
        if (block == 75) {
            // A whole fade later: the input delayed by the latency, exactly.
            for (uint32_t i = 0; i < frames; ++i)
                ASSERT_EQ(runner.out[0][i], input(block * frames + i - 128)) << i;
        }
    }
    EXPECT_GT(switchGap, 0.3f);
    // About switchGap / 480 per frame, and what the signals themselves move.
    EXPECT_LT(largestStep, 0.005f);
}
