/*
 * Reports how much of a biquad's next output comes from its stored state, and clears that state.
 */
#include "dsp/structuredbiquad.h"

double StructuredBiquad::storageComponent()
{
    const BiquadCoefficients& c = coefficients;
    // Canonical and transposed direct structures leave it at 0.
    storageValue = 0.0;
    if (structure == BiquadStructure::kDirect)
        storageValue = c.a1 * s0 + c.a2 * s1 - c.b1 * s2 - c.b2 * s3;
    else if (structure == BiquadStructure::kTransposedCanonical)
        storageValue = s0;
    return storageValue;
}

void StructuredBiquad::reset()
{
    s0 = 0.0;
    s1 = 0.0;
    s2 = 0.0;
    s3 = 0.0;
    storageValue = 0.0;
}
