#pragma once

// What the generator checks of every stored response before writing it, and the optional
// report that helps to voice the models.

namespace irgen {

struct ResponseFacts
{
    double peakMagnitude;     // largest |h[n]|
    int peakIndex;            // first n where it occurs
    int lastNonZero;          // index of the last non-zero sample, -1 if none
    double earlyEnergyShare;  // share of the energy in samples 0 to 127
    double energy;            // sum of h[n]^2
};

// `response`: 8704 samples.
ResponseFacts measureResponse(const double* response);

// Peak between 0.048 and 0.365 within the first 69 samples, non-zero samples only in 0 to
// 8189, and more than half of the energy in the first 128 samples.
bool meetsDataModel(const ResponseFacts& facts);

void printFacts(int index, const char* tone, const ResponseFacts& facts, const double* response,
                double sampleRateHz);

} // namespace irgen
