#pragma once

#include "dsp/statevariablefilter.h"

#include <cmath>
#include <cstdint>

// Settings, bias tracker and setters shared by the one-sided and the two-sided grid-conduction
// stages (GridConductionStage, BipolarGridConductionStage); each adds its own processSample.
//
// Physics: when a tube's grid is driven positive it starts to draw current, which compresses
// the peaks above a threshold with a soft exponential knee and shifts the bias point with the
// slow average of the signal. The knee factor
//     exp((level - threshold) * kneeExponent) * (1 - compressionRatio) + compressionRatio
// is 1 at the threshold and falls towards compressionRatio for loud peaks (kneeExponent < 0),
// so large signals see the gain compressionRatio * makeupGain. A state-variable low-pass
// (the bias tracker, damping 0.5) follows the bias shift, which the stage adds back.
//
// Threading: not shared; set and run on the audio thread or while audio is stopped.
// Nothing allocates after construction.
class GridConductionStageBase
{
public:
    GridConductionStageBase(int32_t sizeArgument, double sampleRate, double tubeGain,
                            double threshold, double compressionRatio, double kneeExponent,
                            double offsetBoost, bool conductionOn, double biasCutoffHz,
                            double makeupGain);
    // Defaults: tube gain 10, threshold 0.1, ratio 0.45, knee exponent -3.2, offset boost 1,
    // off, bias cutoff 5 Hz, make-up gain 1.
    GridConductionStageBase(int32_t sizeArgument, double sampleRate);

    // Stores all settings and clears the output; the bias tracker keeps its design and state.
    void setParameters(double newTubeGain, double newThreshold, double newCompressionRatio,
                       double newKneeExponent, double newOffsetBoost, bool newConductionOn,
                       double newBiasCutoffHz, double newMakeupGain);
    void setDefaults();
    // Clears the output and the bias tracker's state; settings and design stay.
    void reset();

    void setTubeGain(double value);
    void setThreshold(double value) { threshold = value; }
    void setCompressionRatio(double value) { compressionRatio = value; }
    void setKneeExponent(double value) { kneeExponent = value; }
    void setOffsetBoost(double value) { offsetBoost = value; }
    void setMakeupGain(double value) { makeupGain = value; }
    void setConductionOn(bool value) { conductionOn = value; }
    // Both redesign the bias tracker in place; its state carries on.
    void setBiasCutoff(double valueHz);
    void setSampleRate(double value);

    double getOutput() const { return output; }

protected:
    double kneeFactor(double level) const
    {
        return std::exp((level - threshold) * kneeExponent) * (1.0 - compressionRatio)
             + compressionRatio;
    }

    int32_t sizeArgument;      // kept as given; nothing reads it
    double sampleRate;         // Hz; only the bias tracker's design depends on it
    double output = 0.0;
    double tubeGain;
    double inverseTubeGain;    // always 1 / tubeGain
    double threshold;
    double compressionRatio;
    double kneeExponent;
    double offsetBoost;
    bool conductionOn;
    double biasCutoffHz;
    double makeupGain;
    StateVariableFilter biasFilter;
};
