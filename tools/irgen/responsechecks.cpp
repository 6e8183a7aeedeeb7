/*
 * Measures one stored response in a single pass over all its samples, checks the measured facts
 * against fixed bounds, and prints them as a report line. For every fourth index the line also
 * shows the response's magnitude in dB at twelve frequencies, each computed as a direct sum over
 * the samples.
 */
#include "responsechecks.h"

#include "dsp/impulseresponselayout.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

namespace irgen {

ResponseFacts measureResponse(const double* response)
{
    // peakIndex starts at 0 and lastNonZero at -1, so an all-zero response reports a peak of 0 at
    // index 0 and no non-zero sample.
    ResponseFacts facts{0.0, 0, -1, 0.0, 0.0};
    double early = 0.0;
    for (int n = 0; n < impulse_responses::responseLength; ++n) {
        const double v = response[n];
        // Strict greater-than keeps the first index of a tied peak.
        if (std::fabs(v) > facts.peakMagnitude) {
            facts.peakMagnitude = std::fabs(v);
            facts.peakIndex = n;
        }
        if (v != 0.0)
            facts.lastNonZero = n;
        facts.energy += v * v;
        if (n < 128)
            early += v * v;
    }
    // An all-zero response has no energy, so its share is set to 0 instead of dividing by zero,
    // and it then fails the share test in meetsDataModel.
    facts.earlyEnergyShare = facts.energy > 0.0 ? early / facts.energy : 0.0;
    return facts;
}

bool meetsDataModel(const ResponseFacts& facts)
{
    return facts.peakMagnitude >= 0.048 && facts.peakMagnitude <= 0.365 && facts.peakIndex < 69
        && facts.lastNonZero < impulse_responses::nonZeroLength && facts.earlyEnergyShare > 0.5;
}

void printFacts(int index, const char* tone, const ResponseFacts& facts, const double* response,
                double sampleRateHz)
{
    std::printf("%3d %-7s band %d  peak %.3f @%2d  early %.2f  last %4d |", index, tone, index % 4,
                facts.peakMagnitude, facts.peakIndex, facts.earlyEnergyShare, facts.lastNonZero);
    if (index % 4 != 0) {
        std::printf("\n");
        return;
    }
    // Magnitude in dB at a few frequencies (report only; library functions are fine here).
    for (double f : {63.0, 125.0, 250.0, 500.0, 1000.0, 2000.0, 3000.0, 4000.0, 6000.0, 8000.0,
                     12000.0, 16000.0}) {
        std::complex<double> sum = 0.0;
        for (int n = 0; n < impulse_responses::responseLength; ++n)
            sum += response[n] * std::polar(1.0, -2.0 * std::numbers::pi * f * n / sampleRateHz);
        std::printf(" %5.1f", 20.0 * std::log10(std::abs(sum)));
    }
    std::printf("\n");
}

} // namespace irgen
