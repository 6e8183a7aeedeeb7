// The same guitar through the amplifier at 44.1 kHz and at 96 kHz: the octave-band levels of
// the two renders agree. The input is one continuous-time signal (strummed strings written as
// decaying partials) sampled at each rate, so every difference comes from the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>

#include "coretestsupport.h"

namespace {

using namespace coretest;
using Complex = std::complex<double>;

// A strummed E major chord: six strings, each the sum of its partials up to 12 kHz with a
// pluck-position comb, 1/k fall-off and a decay that quickens with frequency. The strings
// start 15 ms apart. Defined in continuous time, so every rate samples the same signal.
std::vector<float> strummedChord(double rateHz, double seconds, float peak)
{
    const double pitchesHz[] = {82.41, 123.47, 164.81, 207.65, 246.94, 329.63};
    const auto length = static_cast<std::size_t>(rateHz * seconds);
    std::vector<double> sum(length, 0.0);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    for (int string = 0; string < 6; ++string) {
        const double f0 = pitchesHz[string];
        const double start = 0.015 * string;
        for (int k = 1; k * f0 < 12000.0; ++k) {
            const double f = k * f0;
            const double amplitude = std::sin(k * std::numbers::pi * 0.13) / k;
            const double decayPerSecond = 1.5 + f / 400.0;
            // The partial as a rotating, decaying phasor: one complex product per sample.
            const Complex step = std::exp(Complex(-decayPerSecond, 2.0 * std::numbers::pi * f) / rateHz);
            Complex partial = amplitude * std::polar(1.0, phase(random));
            for (std::size_t n = static_cast<std::size_t>(start * rateHz); n < length; ++n) {
                sum[n] += partial.imag();
                partial *= step;
            }
        }
    }
    double largest = 0.0;
    for (double v : sum)
        largest = std::max(largest, std::fabs(v));
    std::vector<float> out(length);
    for (std::size_t n = 0; n < length; ++n)
        out[n] = static_cast<float>(peak * sum[n] / largest);
    return out;
}

void fft(std::vector<Complex>& a)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const Complex w = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            Complex wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const Complex u = a[i + k];
                const Complex v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

const double octaveCentresHz[] = {63.0, 125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0};
constexpr int octaveCount = 8;

// Mean power of both outputs in each octave band (from fc/sqrt2 to fc sqrt2), in dB.
std::array<double, octaveCount> octaveLevelsDb(const StereoSignal& s, double rateHz)
{
    std::size_t n = 1;
    while (n < s.left.size())
        n <<= 1;
    std::array<double, octaveCount> power{};
    for (const auto* channel : {&s.left, &s.right}) {
        std::vector<Complex> spectrum(n, 0.0);
        for (std::size_t i = 0; i < channel->size(); ++i)
            spectrum[i] = (*channel)[i];
        fft(spectrum);
        for (int b = 0; b < octaveCount; ++b) {
            const double low = octaveCentresHz[b] / std::numbers::sqrt2, high = octaveCentresHz[b] * std::numbers::sqrt2;
            for (std::size_t k = 1; k < n / 2; ++k) {
                const double f = double(k) * rateHz / double(n);
                if (f >= low && f < high)
                    power[b] += 2.0 * std::norm(spectrum[k]) / (double(n) * double(channel->size()));
            }
        }
    }
    std::array<double, octaveCount> levels{};
    for (int b = 0; b < octaveCount; ++b)
        levels[b] = 10.0 * std::log10(power[b]);
    return levels;
}

void applyPreset(PluginCore& core, int presetIndex)
{
    for (const PresetValue& entry : core.presetAt(static_cast<uint32_t>(presetIndex))->presetParameters)
        core.writeParameterValue(entry.controlID, entry.actualValue);
    core.syncBoundVariables();
}

std::array<double, octaveCount> renderOctaves(double rateHz, int presetIndex)
{
    auto core = makeCore(rateHz);
    if (presetIndex >= 0)
        applyPreset(*core, presetIndex);
    const std::vector<float> chord = strummedChord(rateHz, 1.5, 0.5f);
    const StereoSignal out = render(*core, {chord, chord}, kCFStereo, kCFStereo);
    return octaveLevelsDb(out, rateHz);
}

int presetNamed(const std::string& name)
{
    PluginCore core;
    for (uint32_t i = 0; i < core.presets.size(); ++i)
        if (core.presetAt(i)->name == name)
            return static_cast<int>(i);
    return -1;
}

TEST(RateMatch, OctaveBandsAgreeBetween44100And96000Hz)
{
    const struct {
        const char* name;
        int preset;
        double toleranceDb;
    } cases[] = {{"initial settings", -1, 1.5}, {"Tyrant", presetNamed("Tyrant"), 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at44 = renderOctaves(44100.0, c.preset);
        const auto at96 = renderOctaves(96000.0, c.preset);
        for (int b = 0; b < octaveCount; ++b) {
            EXPECT_NEAR(at96[b], at44[b], c.toleranceDb) << octaveCentresHz[b] << " Hz";
        }
    }
}

TEST(RateMatch, AResetBackTo44100HzRestoresTheTubeStageDesignsExactly)
{
    // The pre-stage low-passes and bias trackers follow each reset; back at 44.1 kHz a core
    // that ran at 96 kHz before sounds exactly like one that never left 44.1 kHz.
    const int tyrant = presetNamed("Tyrant");
    auto travelled = makeCore(96000.0);
    applyPreset(*travelled, tyrant);
    ResetParameters reset;
    reset.sampleRate = 44100.0;
    travelled->resetForSampleRate(reset);
    auto stayed = makeCore(44100.0);
    applyPreset(*stayed, tyrant);

    const std::vector<float> chord = strummedChord(44100.0, 0.5, 0.5f);
    const StereoSignal a = render(*travelled, {chord, chord}, kCFStereo, kCFStereo);
    const StereoSignal b = render(*stayed, {chord, chord}, kCFStereo, kCFStereo);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

}  // namespace
