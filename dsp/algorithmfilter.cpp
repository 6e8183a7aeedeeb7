/*
 * Stores the design settings and, in calculateCoefficients, designs from them at the stored sample
 * rate, which is 44100 Hz until setSampleRate. The section gets new coefficients only when the
 * design succeeds.
 */
#include "dsp/algorithmfilter.h"

void AlgorithmFilter::setParameters(FilterAlgorithm newAlgorithm, double newFrequencyHz,
                                    double newQ, double newBoostCutDb)
{
    algorithm = newAlgorithm;
    frequencyHz = newFrequencyHz;
    q = newQ;
    boostCutDb = newBoostCutDb;
}

bool AlgorithmFilter::calculateCoefficients()
{
    coefficients = BiquadCoefficients{};
    if (!designFilterCoefficients({algorithm, frequencyHz, q, boostCutDb, sampleRate},
                                  coefficients))
        return false;
    section.setCoefficients(coefficients);
    return true;
}
