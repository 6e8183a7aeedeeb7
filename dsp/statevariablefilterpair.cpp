/*
 * Designs each lane through StateVariableFilter::designFor and keeps, per lane, the coefficients
 * and input gains that the one-multiply, one-add outputs need. The constructor designs lane 0 and
 * then lane 1 with the same values.
 */
#include "dsp/statevariablefilterpair.h"

StateVariableFilterPair::StateVariableFilterPair(double cutoffHz, double sampleRate, double q)
{
    setupWithQ(0, cutoffHz, sampleRate, q);
    setupWithQ(1, cutoffHz, sampleRate, q);
}

void StateVariableFilterPair::setupWithQ(int lane, double cutoffHz, double sampleRate, double q)
{
    setFrequencyWithQ(lane, cutoffHz, sampleRate, q);
    reset(lane);
}

void StateVariableFilterPair::setFrequencyWithQ(int lane, double cutoffHz, double sampleRate, double q)
{
    const StateVariableFilter::Design d = StateVariableFilter::designFor(cutoffHz, sampleRate, q);
    g[lane] = d.g;
    h[lane] = d.h;
    twoRPlusG[lane] = d.twoRPlusG;
    twoR[lane] = 2.0 * d.damping;
    // g h and g^2 h are the input's gains into band-pass and low-pass, and 1 - 2R g h its gain
    // into band-reject.
    gh[lane] = d.g * d.h;
    lowPassGain[lane] = d.g * d.g * d.h;
    bandRejectGain[lane] = 1.0 - 2.0 * d.damping * d.g * d.h;
}

void StateVariableFilterPair::reset()
{
    s1 = s2 = channelpair::both(0.0);
}

void StateVariableFilterPair::reset(int lane)
{
    s1[lane] = s2[lane] = 0.0;
}
