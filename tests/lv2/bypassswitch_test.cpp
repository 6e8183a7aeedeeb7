// The bypass switch alone, with a stand-in for the core that writes a constant: how long a fade
// is, what it mixes, how many frames the core renders around it, and in-place buffers.
#include "lv2/bypassswitch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kProcessed = -1.0f;  // what the stand-in core writes

struct Block {
    explicit Block(uint32_t frames, float inputValue = 0.5f)
        : in{std::vector<float>(frames, inputValue), std::vector<float>(frames, inputValue)},
          out{std::vector<float>(frames, 9.0f), std::vector<float>(frames, 9.0f)}
    {
    }
    std::vector<float> in[2];
    std::vector<float> out[2];
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
};

// Runs one block; the core's frame count is kept in `rendered` (-1: the core did not run).
void process(lv2shell::BypassSwitch& bypass, bool enabled, Block& block, int& rendered, uint32_t latency = 0)
{
    rendered = -1;
    const auto frames = static_cast<uint32_t>(block.in[0].size());
    bypass.process(enabled, block.inputs, block.outputs, frames, latency, [&](uint32_t count) {
        rendered = static_cast<int>(count);
        for (float* output : block.outputs)
            std::fill(output, output + count, kProcessed);
    });
}

} // namespace

TEST(Lv2BypassSwitch, AFadeLastsTenMillisecondsWithinItsLimits)
{
    EXPECT_EQ(lv2shell::BypassSwitch(48000.0).fadeFrames(), 480u);
    EXPECT_EQ(lv2shell::BypassSwitch(44100.0).fadeFrames(), 441u);
    EXPECT_EQ(lv2shell::BypassSwitch(192000.0).fadeFrames(), lv2shell::BypassSwitch::maxFadeFrames);
    EXPECT_EQ(lv2shell::BypassSwitch(8.0).fadeFrames(), 1u);
}

TEST(Lv2BypassSwitch, TheFirstBlockStartsInItsStateAndTheCoreRunsOnlyWhereItIsHeard)
{
    lv2shell::BypassSwitch bypass(4800.0);  // a fade of 48 frames
    int rendered = 0;
    Block block(32);
    process(bypass, false, block, rendered);
    EXPECT_EQ(rendered, -1);  // bypassed from the start: no fade, no core
    EXPECT_EQ(block.out[0], std::vector<float>(32, 0.5f));

    // Enabled: a fade from the dry signal over 48 frames, the core rendering every frame.
    Block first(32);
    process(bypass, true, first, rendered);
    EXPECT_EQ(rendered, 32);
    for (uint32_t i = 0; i < 32; ++i) {
        const float dryShare = static_cast<float>(48 - (i + 1)) / 48.0f;
        EXPECT_NEAR(first.out[0][i], kProcessed * (1 - dryShare) + 0.5f * dryShare, 1e-6f) << i;
    }
    Block second(32);
    process(bypass, true, second, rendered);
    EXPECT_EQ(rendered, 32);
    EXPECT_FLOAT_EQ(second.out[1][15], kProcessed);  // the fade's last frame
    EXPECT_EQ(bypass.dryPosition(), 0u);

    // Off again: the core renders the fade's 48 frames only; the rest of the block is dry.
    Block off(100);
    process(bypass, false, off, rendered);
    EXPECT_EQ(rendered, 48);
    EXPECT_FLOAT_EQ(off.out[0][0], kProcessed * (47.0f / 48) + 0.5f / 48);
    EXPECT_FLOAT_EQ(off.out[0][47], 0.5f);
    EXPECT_EQ(std::vector<float>(off.out[0].begin() + 48, off.out[0].end()), std::vector<float>(52, 0.5f));
    EXPECT_EQ(bypass.dryPosition(), 48u);
}

TEST(Lv2BypassSwitch, AFadeTurnedRoundRunsBackFromWhereItIs)
{
    lv2shell::BypassSwitch bypass(4800.0);
    int rendered = 0;
    Block start(16);
    process(bypass, true, start, rendered);
    Block halfway(20);
    process(bypass, false, halfway, rendered);
    EXPECT_EQ(bypass.dryPosition(), 20u);
    EXPECT_EQ(rendered, 20);
    Block back(8);
    process(bypass, true, back, rendered);
    EXPECT_EQ(bypass.dryPosition(), 12u);
    EXPECT_FLOAT_EQ(back.out[0][0], kProcessed * (29.0f / 48) + 0.5f * (19.0f / 48));
    // No jump where the direction turns.
    EXPECT_NEAR(back.out[0][0], halfway.out[0][19], 1.6f / 48);
}

TEST(Lv2BypassSwitch, TheDrySignalIsDelayedByTheLatencyAlsoInPlaceAndAcrossFadesEitherWay)
{
    lv2shell::BypassSwitch bypass(4800.0);
    int rendered = 0;
    long frame = 0;
    const auto ramp = [&frame](Block& block) {
        for (uint32_t i = 0; i < block.in[0].size(); ++i, ++frame) {
            block.in[0][i] = static_cast<float>(frame);
            block.in[1][i] = static_cast<float>(-frame);
        }
    };
    // In place: the outputs are the inputs' buffers.
    const auto inPlace = [](Block& block) {
        block.outputs[0] = block.inputs[0];
        block.outputs[1] = block.inputs[1];
    };
    Block processed(40);
    ramp(processed);
    inPlace(processed);
    process(bypass, true, processed, rendered, 10);
    Block fading(60);
    ramp(fading);
    inPlace(fading);
    process(bypass, false, fading, rendered, 10);
    EXPECT_EQ(rendered, 48);
    // After the fade, and in the fade's dry share: the input 10 frames before.
    for (uint32_t i = 48; i < 60; ++i) {
        EXPECT_EQ(fading.in[0][i], static_cast<float>(40 + i - 10)) << i;
        EXPECT_EQ(fading.in[1][i], -static_cast<float>(40 + i - 10)) << i;
    }
    const float share = 1.0f / 48.0f;
    EXPECT_FLOAT_EQ(fading.in[0][0], kProcessed * (1 - share) + 30.0f * share);

    // Back to processing with frames to spare after the fade: the delay hears them too, so a
    // switch off right after goes on with the input just played.
    Block back(60);
    ramp(back);
    inPlace(back);
    process(bypass, true, back, rendered, 10);
    EXPECT_EQ(rendered, 60);
    EXPECT_FLOAT_EQ(back.in[0][0], kProcessed * share + 90.0f * (1 - share));
    Block offAgain(20);
    ramp(offAgain);
    inPlace(offAgain);
    process(bypass, false, offAgain, rendered, 10);
    for (uint32_t i = 0; i < 20; ++i) {
        const float dryShare = static_cast<float>(i + 1) * share;
        const float dry = -static_cast<float>(160 + i - 10);
        EXPECT_FLOAT_EQ(offAgain.in[1][i], kProcessed * (1 - dryShare) + dry * dryShare) << i;
    }
}
