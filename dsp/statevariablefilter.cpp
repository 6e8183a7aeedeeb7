#include "dsp/statevariablefilter.h"

#include <cmath>

#include "dsp/designcorner.h"

StateVariableFilter::StateVariableFilter(double cutoffHz, double sampleRate)
{
    setup(cutoffHz, sampleRate);
}

StateVariableFilter::StateVariableFilter(double cutoffHz, double sampleRate, double q)
{
    setupWithQ(cutoffHz, sampleRate, q);
}

void StateVariableFilter::setup(double cutoffHz, double sampleRate)
{
    design(cutoffHz, sampleRate, 1.0);
    reset();
}

void StateVariableFilter::setupWithQ(double cutoffHz, double sampleRate, double q)
{
    design(cutoffHz, sampleRate, q);
    reset();
}

void StateVariableFilter::setFrequency(double cutoffHz, double sampleRate)
{
    design(cutoffHz, sampleRate, 1.0);
}

void StateVariableFilter::setFrequencyWithQ(double cutoffHz, double sampleRate, double q)
{
    design(cutoffHz, sampleRate, q);
}

void StateVariableFilter::setDefaults()
{
    // 440 Hz at 44 100 Hz, damping 0.5, written out rather than computed.
    pi = 3.1415926536;
    cutoffAngular = 2764.601535168;
    samplePeriod = 2.2675736961451248e-05;
    prewarpedAngular = 2765.5072884571537;
    qualityFactor = 1.0;
    damping = 0.5;
    g = 0.031354957919015346;
    h = 0.9686749025561621;
    twoRPlusG = 1.0313549579190153;
    reset();
}

StateVariableFilter::Design StateVariableFilter::designFor(double cutoffHz, double sampleRate, double q)
{
    Design d;
    d.qualityFactor = q;
    // A cutoff at or above half the rate would put the prewarp's tangent at or past its pole.
    d.cutoffAngular = designcorner::heldBelowHalfTheRate(cutoffHz, sampleRate) * 6.2831853072;
    d.samplePeriod = 1.0 / sampleRate;
    // Prewarping puts the digital cutoff exactly where the analog one is.
    d.prewarpedAngular = (2.0 / d.samplePeriod) * std::tan(d.cutoffAngular * d.samplePeriod * 0.5);
    d.g = d.prewarpedAngular * d.samplePeriod * 0.5;
    d.damping = 0.5 / q; // designs without a quality factor pass q = 1: exactly 0.5
    d.twoRPlusG = 2.0 * d.damping + d.g;
    d.h = 1.0 / (2.0 * d.damping * d.g + 1.0 + d.g * d.g);
    return d;
}

void StateVariableFilter::design(double cutoffHz, double sampleRate, double q)
{
    const Design d = designFor(cutoffHz, sampleRate, q);
    pi = 3.1415926536;
    qualityFactor = d.qualityFactor;
    cutoffAngular = d.cutoffAngular;
    samplePeriod = d.samplePeriod;
    prewarpedAngular = d.prewarpedAngular;
    g = d.g;
    damping = d.damping;
    twoRPlusG = d.twoRPlusG;
    h = d.h;
}

void StateVariableFilter::reset()
{
    lowPass = 0.0;
    bandPass = 0.0;
    bandReject = 0.0;
    highPass = 0.0;
    s1 = 0.0;
    s2 = 0.0;
}
