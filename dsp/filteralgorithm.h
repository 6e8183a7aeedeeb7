#pragma once

#include "dsp/structuredbiquad.h"

#include <cstdint>

// The design algorithms of AlgorithmFilter; the values are the stored codes.
enum class FilterAlgorithm : int32_t
{
    kOnePoleLowPass = 0,
    kLowPass1 = 1,
    kHighPass1 = 2,
    kLowPass2 = 3,
    kHighPass2 = 4,
    kBandPass2 = 5,
    kBandStop2 = 6,
    kButterworthLowPass = 7,
    kButterworthHighPass = 8,
    kButterworthBandPass = 9,
    kButterworthBandStop = 10,
    kResonantLowPassA = 11,
    kResonantLowPassB = 12,
    kLowShelf = 13,
    kHighShelf = 14,
    kPeakingVariableQ = 15,
    kPeakingConstantQ = 16,
    kLinkwitzRileyLowPass = 17,
    kLinkwitzRileyHighPass = 18,
    kAllPass1 = 19,
    kAllPass2 = 20,
    kResonatorA = 21,
    kResonatorB = 22,
    kMatchedLowPassA = 23,
    kMatchedLowPassB = 24,
    kMatchedBandPassA = 25,
    kMatchedBandPassB = 26,
    kImpulseInvariantLowPass1 = 27,
    kImpulseInvariantLowPass2 = 28,
};

// What a design starts from: frequencies in Hz, boost or cut in dB (shelving and peaking only).
struct FilterDesignSettings
{
    FilterAlgorithm algorithm;
    double frequencyHz;     // cut-off or centre frequency
    double q;
    double boostCutDb;
    double sampleRate;
};

// Writes the algorithm's coefficients over `coefficients`, which must hold the reset values
// (a0 = 1, wet = 1, the rest 0): every value an algorithm does not name keeps them. A frequency
// above 0.475 of the rate is designed at that fraction (dsp/designcorner.h).
// Returns false, writing nothing, for a code outside the enumeration.
bool designFilterCoefficients(const FilterDesignSettings& settings,
                              BiquadCoefficients& coefficients);
