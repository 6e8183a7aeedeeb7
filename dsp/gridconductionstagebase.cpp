/*
 * Stores the grid-conduction settings and keeps inverseTubeGain in step with tubeGain through
 * setTubeGain. It owns the bias tracker, whose design changes only through setBiasCutoff and
 * setSampleRate. The short constructor and setDefaults pass the default constants through the full
 * constructor and setParameters.
 */
#include "dsp/gridconductionstagebase.h"

namespace {
constexpr double defaultTubeGain = 10.0;
constexpr double defaultThreshold = 0.1;
// With these defaults a level of 0.5 gives kneeFactor exp(0.4 × -3.2) × 0.55 + 0.45 ≈ 0.60, and
// very loud levels approach 0.45.
constexpr double defaultCompressionRatio = 0.45;
constexpr double defaultKneeExponent = -3.2;
constexpr double defaultOffsetBoost = 1.0;
// Off by default, so a GridConductionStage built with the defaults passes its input straight
// through until setConductionOn(true).
constexpr bool defaultConductionOn = false;
constexpr double defaultBiasCutoffHz = 5.0;
constexpr double defaultMakeupGain = 1.0;
} // namespace

GridConductionStageBase::GridConductionStageBase(int32_t sizeArgument, double sampleRate,
                                                 double tubeGain, double threshold,
                                                 double compressionRatio, double kneeExponent,
                                                 double offsetBoost, bool conductionOn,
                                                 double biasCutoffHz, double makeupGain)
    : sizeArgument(sizeArgument), sampleRate(sampleRate), tubeGain(tubeGain),
      inverseTubeGain(1.0 / tubeGain), threshold(threshold), compressionRatio(compressionRatio),
      kneeExponent(kneeExponent), offsetBoost(offsetBoost), conductionOn(conductionOn),
      biasCutoffHz(biasCutoffHz), makeupGain(makeupGain), biasFilter(biasCutoffHz, sampleRate)
{
}

GridConductionStageBase::GridConductionStageBase(int32_t sizeArgument, double sampleRate)
    : GridConductionStageBase(sizeArgument, sampleRate, defaultTubeGain, defaultThreshold,
                              defaultCompressionRatio, defaultKneeExponent, defaultOffsetBoost,
                              defaultConductionOn, defaultBiasCutoffHz, defaultMakeupGain)
{
}

void GridConductionStageBase::setParameters(double newTubeGain, double newThreshold,
                                            double newCompressionRatio, double newKneeExponent,
                                            double newOffsetBoost, bool newConductionOn,
                                            double newBiasCutoffHz, double newMakeupGain)
{
    // This goes through setTubeGain so inverseTubeGain is recomputed along with the gain.
    setTubeGain(newTubeGain);
    threshold = newThreshold;
    compressionRatio = newCompressionRatio;
    kneeExponent = newKneeExponent;
    offsetBoost = newOffsetBoost;
    conductionOn = newConductionOn;
    // Stored only: the tracker keeps its design until setBiasCutoff or setSampleRate.
    biasCutoffHz = newBiasCutoffHz;
    makeupGain = newMakeupGain;
    output = 0.0;
}

void GridConductionStageBase::setDefaults()
{
    // Only the stored cutoff returns to 5 Hz. A tracker redesigned by setBiasCutoff keeps that
    // design until the next setBiasCutoff or setSampleRate.
    setParameters(defaultTubeGain, defaultThreshold, defaultCompressionRatio, defaultKneeExponent,
                  defaultOffsetBoost, defaultConductionOn, defaultBiasCutoffHz,
                  defaultMakeupGain);
}

void GridConductionStageBase::reset()
{
    output = 0.0;
    biasFilter.reset();
}

void GridConductionStageBase::setTubeGain(double value)
{
    tubeGain = value;
    inverseTubeGain = 1.0 / value;
}

void GridConductionStageBase::setBiasCutoff(double valueHz)
{
    biasCutoffHz = valueHz;
    // The redesign uses the stored rate, and setSampleRate reuses the stored cutoff, so a cutoff
    // set here carries through later rate changes.
    biasFilter.setFrequency(biasCutoffHz, sampleRate);
}

void GridConductionStageBase::setSampleRate(double value)
{
    sampleRate = value;
    biasFilter.setFrequency(biasCutoffHz, sampleRate);
}
