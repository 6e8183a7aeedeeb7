// The stored impulse responses as data: the layout, the data model every response must meet,
// the four band versions of a model being one response, and the models being distinct.

#include "dsp/impulseresponselibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

extern "C" const double morlix_impulse_response_data_end[];

namespace {

namespace ir = impulse_responses;

const double* response(int k) { return ir::storedResponse(k); }

// |H(f)| = |sum h[n] e^{-j 2 pi f n / fs}|, a plain DTFT independent of the code under test.
double magnitudeAt(const double* h, double hertz, double sampleRateHz)
{
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * hertz / sampleRateHz);
    std::complex<double> rotation = 1.0, sum = 0.0;
    for (int n = 0; n < ir::nonZeroLength; ++n) {
        sum += h[n] * rotation;
        rotation *= step;
    }
    return std::abs(sum);
}

// Log-spaced frequencies from `low` to `high`, `perOctave` per octave.
std::vector<double> frequencyGrid(double low, double high, int perOctave)
{
    std::vector<double> grid;
    for (double f = low; f <= high * 1.0001; f *= std::exp2(1.0 / perOctave))
        grid.push_back(f);
    return grid;
}

// Magnitude responses of every stored response on one grid, computed once for the suite.
struct Magnitudes
{
    std::vector<double> grid = frequencyGrid(20.0, 20000.0, 6);
    std::vector<std::vector<double>> byResponse;

    Magnitudes()
    {
        for (int k = 0; k < ir::responseCount; ++k) {
            std::vector<double> m;
            for (double f : grid)
                m.push_back(magnitudeAt(response(k), f, ir::bandRatesHz[k % 4]));
            byResponse.push_back(m);
        }
    }
};

const Magnitudes& magnitudes()
{
    static const Magnitudes table;
    return table;
}

TEST(StoredResponses, FormOneContiguousBlockOf108Responses)
{
    EXPECT_EQ(response(107) + ir::responseLength, morlix_impulse_response_data_end);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(response(0)) % 32, 0u);
}

// The generator uses arithmetic only (no library elementary functions, no contraction into
// fused multiply-adds), so every build on every machine yields these exact bits, whatever the
// optimisation or sanitizer flags. A deliberate change of the model table changes the
// fingerprint: the failure message shows the new value to put here.
TEST(StoredResponses, AreBitForBitTheDeterministicGeneratorOutput)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(response(0));
    std::uint64_t fingerprint = 1469598103934665603ull;  // 64-bit FNV-1a
    for (std::size_t i = 0; i < sizeof(double) * ir::responseCount * ir::responseLength; ++i) {
        fingerprint ^= bytes[i];
        fingerprint *= 1099511628211ull;
    }
    EXPECT_EQ(fingerprint, 0x17dbfab7c6ea48e4ull) << std::hex << "0x" << fingerprint;
}

TEST(StoredResponses, EveryResponseMeetsTheDataModel)
{
    for (int k = 0; k < ir::responseCount; ++k) {
        const double* h = response(k);
        double peak = 0.0, energy = 0.0, early = 0.0;
        int peakIndex = 0;
        for (int n = 0; n < ir::responseLength; ++n) {
            ASSERT_TRUE(std::isfinite(h[n])) << "response " << k << " sample " << n;
            if (n >= ir::nonZeroLength) {
                ASSERT_EQ(h[n], 0.0) << "response " << k << " sample " << n;
            }
            if (std::fabs(h[n]) > peak) {
                peak = std::fabs(h[n]);
                peakIndex = n;
            }
            energy += h[n] * h[n];
            early += n < 128 ? h[n] * h[n] : 0.0;
        }
        EXPECT_GE(peak, 0.048) << "response " << k;
        EXPECT_LE(peak, 0.365) << "response " << k;
        EXPECT_LT(peakIndex, 69) << "response " << k;
        EXPECT_GT(early / energy, 0.5) << "response " << k;
    }
}

// The band versions are exact samples of one continuous response scaled by the sample period,
// so they share one frequency response. They differ only by the aliasing of the model's
// content above 22.05 kHz into the 44.1 kHz version, which the cone roll-off and the 16 kHz
// capture low-pass keep below about -65 dB of the peak. The bounds (-54 dB of the peak
// everywhere up to 20 kHz, 0.1 dB wherever the response is within 20 dB of its peak) leave
// room for that and still catch a band sampled at a wrong rate or scaled by 1 percent.
TEST(StoredResponses, BandVersionsOfAModelShareOneMagnitudeResponse)
{
    const Magnitudes& m = magnitudes();
    for (int model = 0; model < ir::modelCount; ++model) {
        const std::vector<double>& reference = m.byResponse[static_cast<size_t>(4 * model + 3)];
        const double peak = *std::max_element(reference.begin(), reference.end());
        for (int band = 0; band < 3; ++band) {
            const std::vector<double>& other = m.byResponse[static_cast<size_t>(4 * model + band)];
            for (size_t i = 0; i < m.grid.size(); ++i) {
                EXPECT_LT(std::fabs(other[i] - reference[i]), 2e-3 * peak)
                    << "model " << model << " band " << band << " at " << m.grid[i] << " Hz";
                if (reference[i] > 0.1 * peak) {
                    EXPECT_LT(std::fabs(20.0 * std::log10(other[i] / reference[i])), 0.1)
                        << "model " << model << " band " << band << " at " << m.grid[i] << " Hz";
                }
            }
        }
    }
}

// Spectral distance between two models: the RMS difference of their level curves in dB from
// 60 Hz to 10 kHz. One decibel across the whole range is plainly audible.
TEST(StoredResponses, The27ModelsSoundDistinct)
{
    const Magnitudes& m = magnitudes();
    auto levelDb = [&](int model, size_t i) {
        return 20.0 * std::log10(m.byResponse[static_cast<size_t>(4 * model)][i]);
    };
    for (int a = 0; a < ir::modelCount; ++a)
        for (int b = a + 1; b < ir::modelCount; ++b) {
            double sum = 0.0;
            int count = 0;
            for (size_t i = 0; i < m.grid.size(); ++i)
                if (m.grid[i] >= 60.0 && m.grid[i] <= 10000.0) {
                    const double d = levelDb(a, i) - levelDb(b, i);
                    sum += d * d;
                    ++count;
                }
            EXPECT_GT(std::sqrt(sum / count), 1.0) << "models " << a << " and " << b;
        }
}

// The bass tones reach down to 40 Hz (within 6 dB of their 200 Hz to 2 kHz level); every
// guitar cabinet is more than 6 dB down there.
TEST(StoredResponses, BassTonesReachDeeperThanGuitarTones)
{
    for (int tone = 0; tone < ir::toneCount; ++tone) {
        const double* h = response(4 * ir::modelForTone(tone));
        double midLevel = 0.0;
        int count = 0;
        for (double f : frequencyGrid(200.0, 2000.0, 6)) {
            midLevel += 20.0 * std::log10(magnitudeAt(h, f, 44100.0));
            ++count;
        }
        const double lowRelative = 20.0 * std::log10(magnitudeAt(h, 40.0, 44100.0)) - midLevel / count;
        const bool bassTone = tone <= 2;  // "TBass0", "TBass3", "TBass9"
        if (bassTone) {
            EXPECT_GT(lowRelative, -6.0) << "tone " << tone;
        } else {
            EXPECT_LT(lowRelative, -6.0) << "tone " << tone;
        }
    }
}

} // namespace
