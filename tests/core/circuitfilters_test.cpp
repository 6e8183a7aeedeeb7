// The circuit-model filters against their analog networks, the cookbook shelves against shelf
// theory, and the rule that only what changed is redesigned.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "coretestsupport.h"
#include "core/circuitmodels.h"
#include "core/controlids.h"
#include "dsp/biquad.h"
#include "plugincoreprobe.h"

namespace {

using namespace coretest;
using Complex = std::complex<double>;
using Section = PluginCoreProbe::Section;

constexpr double rate = 48000.0;

// Frequency response of a section from its impulse response (the designs here decay well
// within the length used).
Complex digitalResponse(const BiQuad& section, double frequencyHz)
{
    BiQuad copy = section;
    Complex sum = 0.0;
    const double w = 2.0 * std::numbers::pi * frequencyHz / rate;
    for (int n = 0; n < (1 << 17); ++n)
        sum += copy.processSample(n == 0 ? 1.0 : 0.0) * std::polar(1.0, -w * n);
    return sum;
}

// The bilinear transform without prewarping maps the digital frequency f to the analog
// angular frequency 2 fs tan(pi f / fs).
Complex analogPoint(double frequencyHz)
{
    return Complex(0.0, 2.0 * rate * std::tan(std::numbers::pi * frequencyHz / rate));
}

// The networks, written from their component values (C doubles for the bass voicing).
Complex inputNetwork(Complex s, double k)
{
    const double c = 1e-6 * k, r1 = 1000.0, r2 = 625.0, r3 = 1500.0;
    return (r3 * c * r1 * s + r1) / (r3 * c * (r1 + r2) * s + (r1 + r2 + r3));
}
Complex gainNetwork(Complex s, double k, double gain)
{
    const double c = 4.7e-9 * k;
    return (c * (1e6 * gain + 1800.0) * s) / (1001800.0 * c * s + 1.0);
}
Complex bassMidNetwork(Complex s, double k, double m, double b, double slope)
{
    const double c1 = 1e-7 * k, c2 = 4.7e-8 * k, rs = 1e5 * slope;
    const Complex num = 2.5e9 * c1 * c2 * m * b * s * s + (1e4 * m * (c1 + c2) + 2.5e5 * b * c1) * s;
    const Complex den = (2.5e5 * c1 * c2 * b * (38000.0 + rs) + 2.5e9 * c1 * c2 * m * b) * s * s +
                        ((rs + 38000.0) * (c1 + c2) + 1e4 * m * (c1 + c2) + 2.5e5 * b * c1) * s + 1.0;
    return num / den;
}
Complex trebleNetwork(Complex s, double k, double t, double slope)
{
    const double c = 2.5e-10 * k, rs = 1e5 * slope;
    return (c * t * rs * rs * s) / (c * (2.5e5 * (rs + 38000.0) + 38000.0 * rs) * s + (rs + 38000.0));
}

struct VoicingCase {
    int guitarType;
    double capacitanceScale;
};

class CircuitFilters : public ::testing::TestWithParam<VoicingCase> {};

TEST_P(CircuitFilters, MatchTheirAnalogNetworks)
{
    const auto [type, k] = GetParam();
    auto core = makeCore(rate);
    applyControl(*core, controlID::m_uGuitarType, type);
    applyControl(*core, controlID::m_dGain, 0.3);
    applyControl(*core, controlID::m_dBass, 0.8);
    applyControl(*core, controlID::m_dMids, 0.25);
    applyControl(*core, controlID::m_dTreble, 0.6);
    applyControl(*core, controlID::m_dSlopeShift, 1.5);
    PluginCoreProbe probe(*core);

    const double gain = float(0.3), bass = float(0.8), mids = float(0.25), treble = float(0.6), slope = float(1.5);
    for (double f : {20.0, 80.0, 250.0, 1000.0, 3000.0, 9000.0, 18000.0}) {
        const Complex s = analogPoint(f);
        SCOPED_TRACE(f);
        const struct {
            Section section;
            Complex expected;
        } cases[] = {
            {Section::input, inputNetwork(s, k)},
            {Section::gain, gainNetwork(s, k, gain)},
            {Section::bassMid, bassMidNetwork(s, k, mids, bass, slope)},
            {Section::treble, trebleNetwork(s, k, treble, slope)},
        };
        for (const auto& c : cases) {
            const Complex got = digitalResponse(probe.section(c.section, 0), f);
            EXPECT_NEAR(std::abs(got), std::abs(c.expected), 1e-6 * std::abs(c.expected) + 1e-12);
            EXPECT_NEAR(std::arg(got), std::arg(c.expected), 1e-6);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GuitarAndBass, CircuitFilters, ::testing::Values(VoicingCase{0, 1.0}, VoicingCase{1, 2.0}));

TEST(CircuitNetworks, InputDividerPassesItsTheoreticalLevels)
{
    auto core = makeCore(rate);
    PluginCoreProbe probe(*core);
    const BiQuad& input = probe.section(Section::input, 0);
    // R1 / (R1 + R2 + R3) at DC, R1 / (R1 + R2) once the capacitor shorts R3.
    EXPECT_NEAR(std::abs(digitalResponse(input, 1.0)), 1000.0 / 3125.0, 1e-4);
    EXPECT_NEAR(std::abs(digitalResponse(input, 20000.0)), 1000.0 / 1625.0, 2e-3);
}

struct ShelfCase {
    double frequencyHz, gainDb;
};

class Shelves : public ::testing::TestWithParam<ShelfCase> {};

double decibels(Complex h) { return 20.0 * std::log10(std::abs(h)); }

TEST_P(Shelves, FollowTheCookbookShelfShape)
{
    const auto [f0, dB] = GetParam();
    auto core = makeCore(rate);
    core->designLowShelf(f0, dB, rate, 1);
    core->designHighShelf(f0, dB, rate, 0);
    PluginCoreProbe probe(*core);
    const BiQuad& low = probe.section(Section::lowShelf, 1);
    const BiQuad& high = probe.section(Section::highShelf, 0);
    // Full gain on the shelf side, unity on the other, half the gain (in dB) at f0.
    EXPECT_NEAR(decibels(digitalResponse(low, 0.0)), dB, 1e-6);
    EXPECT_NEAR(decibels(digitalResponse(low, rate / 2)), 0.0, 1e-6);
    EXPECT_NEAR(decibels(digitalResponse(low, f0)), dB / 2, 1e-6);
    EXPECT_NEAR(decibels(digitalResponse(high, rate / 2)), dB, 1e-6);
    EXPECT_NEAR(decibels(digitalResponse(high, 0.0)), 0.0, 1e-6);
    EXPECT_NEAR(decibels(digitalResponse(high, f0)), dB / 2, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Settings, Shelves,
                         ::testing::Values(ShelfCase{112.5, 6.0}, ShelfCase{400.0, -12.0}, ShelfCase{1900.0, 9.71},
                                           ShelfCase{2500.0, -18.0}));

// A shelf frequency at half the rate puts both poles on the unit circle at z = -1, and past it
// outside. Such frequencies are designed at 0.475 of the rate: the same section as one set
// there, with both poles inside the unit circle (Jury's conditions on 1 + a1 z^-1 + a2 z^-2).
TEST(Shelves, FrequenciesFromHalfTheRateUpAreHeldBelowIt)
{
    const struct {
        double frequencyHz, gainDb, rateHz;
    } beyond[] = {{600.0, 18.0, 1000.0}, {600.0, -18.0, 1200.0}, {2500.0, 18.0, 5000.0}, {2500.0, -18.0, 4000.0},
                  {112.5, 6.0, 100.0}};
    const auto fields = [](const circuit::DigitalCoefficients& c) {
        return std::vector<double>{c.b0, c.b1, c.b2, c.a0, c.a1, c.a2};
    };
    for (const auto& c : beyond) {
        for (auto shelf : {&circuit::lowShelf, &circuit::highShelf}) {
            SCOPED_TRACE(std::to_string(c.frequencyHz) + " Hz at " + std::to_string(c.rateHz) + " Hz, " +
                         (shelf == &circuit::lowShelf ? "low" : "high") + " shelf");
            const circuit::DigitalCoefficients designed = shelf(c.frequencyHz, c.gainDb, c.rateHz);
            EXPECT_EQ(fields(designed), fields(shelf(0.475 * c.rateHz, c.gainDb, c.rateHz)));
            const double a1 = designed.a1 / designed.a0;
            const double a2 = designed.a2 / designed.a0;
            EXPECT_LT(std::fabs(a2), 1.0);
            EXPECT_LT(std::fabs(a1), 1.0 + a2);
        }
    }
}

TEST(Shelves, AnUnknownChannelDesignsNothing)
{
    auto core = makeCore(rate);
    PluginCoreProbe probe(*core);
    const auto before = impulseSignature(probe.section(Section::lowShelf, 0));
    const auto beforeRight = impulseSignature(probe.section(Section::lowShelf, 1));
    core->designLowShelf(300.0, 12.0, rate, 2);
    core->designHighShelf(300.0, 12.0, rate, -1);
    EXPECT_EQ(impulseSignature(probe.section(Section::lowShelf, 0)), before);
    EXPECT_EQ(impulseSignature(probe.section(Section::lowShelf, 1)), beforeRight);
}

// Which of the twelve sections a control change redesigned.
class Redesign : public ::testing::Test {
protected:
    using Signatures = std::vector<std::vector<double>>;
    static constexpr Section all[] = {Section::input, Section::gain, Section::bassMid, Section::treble,
                                      Section::lowShelf, Section::highShelf};

    Signatures signatures() const
    {
        Signatures result;
        for (int channel = 0; channel < 2; ++channel)
            for (Section section : all)
                result.push_back(impulseSignature(probe.section(section, channel)));
        return result;
    }

    // Names of the sections whose response differs from `before`.
    std::vector<std::string> changedSince(const Signatures& before) const
    {
        static const char* names[] = {"input", "gain", "bassMid", "treble", "lowShelf", "highShelf"};
        const Signatures now = signatures();
        std::vector<std::string> changed;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != before[i])
                changed.push_back(std::string(i < 6 ? "L." : "R.") + names[i % 6]);
        return changed;
    }

    std::unique_ptr<PluginCore> core = makeCore(rate);
    PluginCoreProbe probe{*core};
};

TEST_F(Redesign, TouchesOnlyTheSectionsOfTheChangedControl)
{
    using V = std::vector<std::string>;
    const struct {
        uint32_t id;
        double value;
        V expected;
    } cases[] = {
        {controlID::m_dBass, 0.9, {"L.bassMid"}},
        {controlID::m_dMidsR, 0.2, {"R.bassMid"}},
        {controlID::m_dTreble, 0.3, {"L.treble"}},
        {controlID::m_dSlopeShift, 2.0, {"L.bassMid", "L.treble"}},
        {controlID::m_dSlopeShiftR, 0.5, {"R.bassMid", "R.treble"}},
        {controlID::m_dGainR, 0.5, {"R.gain"}},
        {controlID::m_dCabLowShelfGaindB, 6.0, {"L.lowShelf"}},
        {controlID::m_dCabHighShelfFreqR, 800.0, {"R.highShelf"}},
        {controlID::m_uGuitarType, 1,
         {"L.input", "L.gain", "L.bassMid", "L.treble", "R.input", "R.gain", "R.bassMid", "R.treble"}},
        {controlID::m_uGuitarType, 1, {}},  // already applied
        {controlID::m_dBass, 0.9, {}},      // already applied
        {controlID::m_dVolume, 1.5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Signatures before = signatures();
        applyControl(*core, c.id, c.value);
        EXPECT_EQ(changedSince(before), c.expected);
    }
}

TEST_F(Redesign, ResetDesignsEverySectionFromTheMembers)
{
    // Members changed behind the caches' back (as a sync would) are all picked up by a reset.
    core->m_dBass = 0.2;
    core->m_dGainR = 0.7;
    core->m_dCabLowShelfGaindB = -6.0;
    const Signatures before = signatures();
    ResetParameters reset;
    reset.sampleRate = rate;
    EXPECT_TRUE(core->resetForSampleRate(reset));
    EXPECT_EQ(changedSince(before), (std::vector<std::string>{"L.bassMid", "L.lowShelf", "R.gain"}));
    // The caches now hold the members: applying the same controls again redesigns nothing.
    const Signatures afterReset = signatures();
    ParameterChangeFlags flags;
    for (uint32_t id : {controlID::m_dBass, controlID::m_dGainR, controlID::m_dCabLowShelfGaindB})
        core->handleParameterChange(id, 0.0, flags);
    EXPECT_TRUE(changedSince(afterReset).empty());
}

}  // namespace
