#include "dsp/statevariablefilter.h"

#include <cmath>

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

void StateVariableFilter::design(double cutoffHz, double sampleRate, double q)
{
    pi = 3.1415926536;
    qualityFactor = q;
    cutoffAngular = cutoffHz * 6.2831853072;
    samplePeriod = 1.0 / sampleRate;
    // Prewarping puts the digital cutoff exactly where the analog one is.
    prewarpedAngular = (2.0 / samplePeriod) * std::tan(cutoffAngular * samplePeriod * 0.5);
    g = prewarpedAngular * samplePeriod * 0.5;
    damping = 0.5 / q; // designs without a quality factor pass q = 1: exactly 0.5
    twoRPlusG = 2.0 * damping + g;
    h = 1.0 / (2.0 * damping * g + 1.0 + g * g);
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
