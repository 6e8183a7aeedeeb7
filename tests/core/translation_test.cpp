// handleParameterChange and the hooks around it: which controls it handles, the gains it derives,
// tone selection through the caches, and the sample-rate reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "coretestsupport.h"
#include "core/controlids.h"
#include "dsp/impulseresponselibrary.h"
#include "plugincoreprobe.h"

namespace {

using namespace coretest;

// Every id from 0 to 103 is checked here, except 58, 79 and 89, which are checked neither way. Id
// 57 is in both lists, so it is only expected to answer false. Ids in the list above 103, such as
// 131077 and 1000, are covered only by the first loop.
TEST(HandleParameterChange, AnswersTrueExactlyForTheControlsItTranslates)
{
    auto core = makeCore();
    const uint32_t untranslated[] = {0,  5,  8,  9,  17, 18, 27, 28, 29, 34, 39, 48, 49, 50, 55, 59, 67,
                                     68, 77, 78, 88, 94, 99, 104, 105, 131077, 57, 106, 1000};
    ParameterChangeFlags flags;
    for (uint32_t id : untranslated)
        EXPECT_FALSE(core->handleParameterChange(id, 0.0, flags)) << id;
    for (uint32_t id = 0; id <= 103; ++id) {
        const bool expectedFalse = std::find(std::begin(untranslated), std::end(untranslated), id) !=
                                   std::end(untranslated);
        const bool unused = id == 57 || id == 58 || id == 79 || id == 89;
        if (!expectedFalse && !unused) {
            EXPECT_TRUE(core->handleParameterChange(id, 0.0, flags)) << id;
        }
    }
}

TEST(HandleParameterChange, DerivesDriveAsymmetryAndPowerAmpCompensation)
{
    auto core = makeCore();
    PluginCoreProbe probe(*core);
    const struct {
        double dirtyKnob, negativeGain, outputGain;
    } cases[] = {{0.1, 0.91, 1.1}, {1.0, 0.1, 2.0}, {0.5, 0.55, 1.5}};
    for (const auto& c : cases) {
        applyControl(*core, controlID::m_dDirtyKnobR, c.dirtyKnob);
        // The control reaches the core through single precision, so the exact checks use the
        // float-rounded knob. The 1e-7 tolerance still fits the nominal values: 0.1 gives 1 - 0.09
        // = 0.91 and 1.1, 1.0 gives 0.1 and 2.0, 0.5 gives 0.55 and 1.5.
        const double d = float(c.dirtyKnob);
        EXPECT_DOUBLE_EQ(probe.negativeInputGain(1), 1.0 - 0.9 * d);
        EXPECT_DOUBLE_EQ(probe.outputGain(1), d + 1.0);
        EXPECT_NEAR(probe.negativeInputGain(1), c.negativeGain, 1e-7);
        EXPECT_NEAR(probe.outputGain(1), c.outputGain, 1e-7);
    }
    // Only the right channel's knob was changed above, so index 0 still derives from the default
    // 0.1, rounded through float.
    EXPECT_DOUBLE_EQ(probe.negativeInputGain(0), 1.0 - 0.9 * double(0.1f));  // the left keeps its default

    // A push of 0.5 on the left gives a compensation of 1/sqrt(0.5), about 1.414. The right
    // channel's push was not touched and keeps a compensation of exactly 1.
    applyControl(*core, controlID::m_dPAPush, 0.5);
    EXPECT_DOUBLE_EQ(probe.powerAmpCompensation(0), 1.0 / std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(probe.powerAmpCompensation(1), 1.0);
}

TEST(HandleParameterChange, ResetRederivesAsymmetryFromTheMembers)
{
    auto core = makeCore();
    PluginCoreProbe probe(*core);
    // Because the member is written directly, only the reset below can derive from it: 1 - 0.9 *
    // 0.75 = 0.325 and 0.75 + 1 = 1.75, with no float rounding this time.
    core->m_dDirtyKnob = 0.75;  // written without a sync
    ResetParameters reset;
    reset.sampleRate = 44100.0;
    core->resetForSampleRate(reset);
    EXPECT_DOUBLE_EQ(probe.negativeInputGain(0), 1.0 - 0.9 * 0.75);
    EXPECT_DOUBLE_EQ(probe.outputGain(0), 1.75);
}

TEST(HandleParameterChange, ToneChangesAndResetsSelectTheStoredResponses)
{
    auto core = makeCore(44100.0);
    ImpulseResponseStage& stage = PluginCoreProbe(*core).impulseResponses();
    // The direct convolver's first tap on the right, seen through a fresh impulse.
    auto firstRightTap = [&] {
        // The silent frames come first, so the previous call's impulse lies at least 129 frames
        // back when the new one enters.
        for (int n = 0; n < 128; ++n) {
            double left = 0.0, right = 0.0;
            stage.processStereo(ImpulseResponseStage::zeroLatencyCrude, left, right, 1.0, 1.0);
        }
        double left = 0.0, right = 1.0;
        stage.processStereo(ImpulseResponseStage::zeroLatencyCrude, left, right, 1.0, 1.0);
        return right;
    };
    // The band picks a rate variant of a tone's model. The test expects band 0 at 44100 Hz and
    // band 3 at 96000 Hz.
    auto stored = [](int tone, int band) {
        return impulse_responses::storedResponse(4 * impulse_responses::modelForTone(tone) + band)[0];
    };

    // Tone 4 is the right channel's value before any change.
    EXPECT_EQ(firstRightTap(), stored(4, 0));
    applyControl(*core, controlID::m_uToneR, 26);
    EXPECT_EQ(firstRightTap(), stored(26, 0));

    ResetParameters reset;
    reset.sampleRate = 96000.0;
    // The reset keeps tone 26 and only moves it to the band of the new rate.
    core->resetForSampleRate(reset);
    EXPECT_EQ(firstRightTap(), stored(26, 3));
}

TEST(ResetForSampleRate, WorksInWholeHertzAndRefusesRatesWithoutOne)
{
    auto core = makeCore(48000.0);
    PluginCoreProbe probe(*core);
    ResetParameters reset;
    // 44100.9 should give a whole-hertz rate of 44100. The stored sampleRate keeps the fraction,
    // and bitDepth takes sampleSizeCode as given.
    reset.sampleRate = 44100.9;
    reset.sampleSizeCode = 1;
    EXPECT_TRUE(core->resetForSampleRate(reset));
    EXPECT_EQ(probe.wholeHertzRate(), 44100);
    EXPECT_EQ(core->sampleRate, 44100.9);
    EXPECT_EQ(core->bitDepth, 1u);

    // Rates that have no whole-hertz value would make the conversion undefined; the core keeps
    // its rate and designs.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0,
                       -48000.0, 0.5, 1e12}) {
        // Each of these rates has no whole-hertz value in range. NaN, infinity, zero and negative
        // rates fail, 0.5 truncates to 0, and 1e12 exceeds 32 bits. Each must return false and
        // leave both rate fields at 44100.
        reset.sampleRate = bad;
        EXPECT_FALSE(core->resetForSampleRate(reset)) << bad;
        EXPECT_EQ(probe.wholeHertzRate(), 44100);
        EXPECT_EQ(core->sampleRate, 44100.9);
    }
}

TEST(Hooks, FirstBufferAfterAResetSyncsMembersThenEveryFourth)
{
    auto core = makeCore();
    // writeParameterValue changes only the stored parameter; the member follows it at the next
    // sync.
    core->writeParameterValue(controlID::m_dVolume, 1.5);
    AudioBlockInfo block;
    core->beforeBuffer(block);
    core->afterBuffer(block);
    EXPECT_EQ(core->m_dVolume, 1.5);

    core->writeParameterValue(controlID::m_dVolume, 0.75);
    // Buffers 2 to 4 skip the sync, so the member keeps 1.5 even though the parameter now holds
    // 0.75. The fifth buffer syncs again.
    for (int buffer = 2; buffer <= 4; ++buffer) {
        core->beforeBuffer(block);
        core->afterBuffer(block);
        EXPECT_EQ(core->m_dVolume, 1.5) << buffer;
    }
    core->beforeBuffer(block);
    core->afterBuffer(block);
    EXPECT_EQ(core->m_dVolume, 0.75);
}

TEST(Hooks, GuiMessagesAreDeclinedAndMidiIgnored)
{
    auto core = makeCore();
    // Every code from GUI_OPENED through UNREGISTER_SUB_CONTROLLER must be declined.
    for (uint32_t code = GUI_OPENED; code <= UNREGISTER_SUB_CONTROLLER; ++code) {
        GuiMessage message;
        message.messageCode = code;
        EXPECT_FALSE(core->onGuiMessage(message)) << code;
    }
    MidiEventRecord event;
    event.message = 0x90;
    // A note-on status byte is accepted, yet nothing is queued in the sub-block's MIDI events.
    EXPECT_TRUE(core->onMidiEvent(event));
    EXPECT_TRUE(core->subBlock.midiEvents.empty());
}

}  // namespace
