// Controls that redesign a filter while audio runs leave no tone at half the sample rate. The
// first-order networks (input, gain, treble) are first-order sections: built as second-order
// sections their recursion would hold an undamped pole at z = -1, which a redesign with a
// running state sets ringing for good, and the tube stages would mix that tone with the signal.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "coretestsupport.h"
#include "core/controlids.h"

namespace {

using namespace coretest;

constexpr double rate = 48000.0;

// Amplitude of the component at f over frames [from, end), Hann-windowed (twice the amplitude
// at exactly half the rate, which has no mirror image).
double amplitudeAt(const std::vector<float>& x, double f, std::size_t from)
{
    const std::size_t length = x.size() - from;
    std::complex<double> sum = 0.0;
    double windowSum = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(length));
        windowSum += w;
        sum += w * double(x[from + i]) * std::polar(1.0, -2.0 * std::numbers::pi * f * double(from + i) / rate);
    }
    return 2.0 * std::abs(sum) / windowSum;
}

double rms(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t n = from; n < to; ++n)
        sum += double(x[n]) * x[n];
    return std::sqrt(sum / double(to - from));
}

// Renders the first host buffer (256 frames), makes the change, then renders the rest. The
// first buffer after a reset syncs the parameters, so a change written before it would be
// designed in before any sound; written after it, the change reaches the audio code at the next
// sync, the fifth buffer (frame 1024), while the input sounds and every filter holds a state.
template <class Change>
StereoSignal renderChangingAfterFirstBuffer(PluginCore& core, const StereoSignal& input, Change change)
{
    constexpr std::size_t firstBuffer = 256;
    const StereoSignal head{{input.left.begin(), input.left.begin() + firstBuffer},
                            {input.right.begin(), input.right.begin() + firstBuffer}};
    const StereoSignal tail{{input.left.begin() + firstBuffer, input.left.end()},
                            {input.right.begin() + firstBuffer, input.right.end()}};
    StereoSignal out = render(core, head, kCFStereo, kCFStereo);
    change();
    const StereoSignal rest = render(core, tail, kCFStereo, kCFStereo);
    out.left.insert(out.left.end(), rest.left.begin(), rest.left.end());
    out.right.insert(out.right.end(), rest.right.begin(), rest.right.end());
    return out;
}

uint32_t presetNamed(const PluginCore& core, const std::string& name)
{
    for (uint32_t i = 0; i < core.presets.size(); ++i)
        if (core.presetAt(i)->name == name)
            return i;
    return 0;
}

TEST(RedesignWhileRunning, ProgramChangeDuringASineLeavesNoProductAtHalfTheRateMinusItsThirdHarmonic)
{
    // 7001 Hz at -12 dBFS through the initial settings; "Tyrant" with the cabinet and the
    // impulse-response stage off is written after the first buffer and reaches the audio code at
    // the sync of the fifth (frame 1024), while the sine plays. 2997 Hz = 24000 - 3 x 7001 Hz: no
    // harmonic of the sine folds there.
    const std::size_t length = 2 * 48000;
    std::vector<float> sine(length);
    for (std::size_t n = 0; n < length; ++n)
        sine[n] = static_cast<float>(std::pow(10.0, -12.0 / 20.0) * std::sin(2.0 * std::numbers::pi * 7001.0 * n / rate));

    auto core = makeCore(rate);
    const StereoSignal out = renderChangingAfterFirstBuffer(*core, {sine, sine}, [&] {
        for (const PresetValue& entry : core->presetAt(presetNamed(*core, "Tyrant"))->presetParameters)
            core->writeParameterValue(entry.controlID, entry.actualValue);
        core->writeParameterValue(controlID::m_uCabONOFF, 1);
        core->writeParameterValue(controlID::m_uTonalModsOFFON, 0);
    });

    for (const auto* channel : {&out.left, &out.right}) {
        const double fundamental = amplitudeAt(*channel, 7001.0, length / 2);
        const double product = amplitudeAt(*channel, 2997.0, length / 2);
        ASSERT_GT(fundamental, 0.01);
        EXPECT_LT(20.0 * std::log10(product / fundamental), -40.0);
    }
}

TEST(RedesignWhileRunning, MovingAFirstOrderNetworkLeavesNoToneAtHalfTheRate)
{
    // A plucked string for half a second, then silence; the control is written after the first
    // buffer and moves at the sync of the fifth (frame 1024), while the string sounds. In the last
    // quarter second nothing alternates at half the rate. (The cabinet is off from the start: its
    // low-passes would hide a tone at half the rate from the output.)
    const std::size_t played = 24000, length = 48000;
    std::vector<float> pluck = pluckedString(rate, 110.0, 0.5, 0.5f);
    pluck.resize(length, 0.0f);

    const struct {
        const char* name;
        uint32_t id;
        double value;
    } moves[] = {{"gain", controlID::m_dGain, 0.6},        {"gain right", controlID::m_dGainR, 0.02},
                 {"treble", controlID::m_dTreble, 0.95},   {"treble right", controlID::m_dTrebleR, 0.2},
                 {"slope", controlID::m_dSlopeShift, 3.0}, {"voicing", controlID::m_uGuitarType, 1}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        auto core = makeCore(rate);
        applyControl(*core, controlID::m_uCabONOFF, 1);
        const StereoSignal out = renderChangingAfterFirstBuffer(
            *core, {pluck, pluck}, [&] { core->writeParameterValue(move.id, move.value); });
        for (const auto* channel : {&out.left, &out.right}) {
            const double level = rms(*channel, 0, played);
            ASSERT_GT(level, 1e-3);
            EXPECT_LT(amplitudeAt(*channel, rate / 2.0, length - 12000), 1e-6 * level);
        }
    }
}

}  // namespace
