#pragma once

// Grid-conduction stages for two channels side by side in the lanes of ChannelPair:
// GridConductionStagePair (one-sided, as GridConductionStage) and
// BipolarGridConductionStagePair (two-sided, as BipolarGridConductionStage).
//
// Each lane is a stage of its own: its own settings, its own switch and its own bias tracker.
// process runs both lanes, processLane one of them; a lane that is switched off passes its input
// and its bias tracker does not run. Every lane computes exactly what the single-channel stage
// with the same settings and tracker state computes, bit for bit; the knee's exponential is
// evaluated, per lane, only for samples above the threshold.
//
// Threading: not shared; set and run on the audio thread or while audio is stopped. Nothing
// allocates.

#include "dsp/channelpair.h"
#include "dsp/statevariablefilterpair.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

template <bool twoSided>
class alignas(16) GridConductionStagePairOf
{
public:
    // Both lanes with these settings, as the single-channel constructor takes them.
    GridConductionStagePairOf(int32_t sizeArgument, double sampleRate, double tubeGain, double threshold,
                              double compressionRatio, double kneeExponent, double offsetBoost, bool conductionOn,
                              double biasCutoffHz, double makeupGain)
        : biasFilter(biasCutoffHz, sampleRate)
    {
        (void)sizeArgument;  // kept by the single-channel stage, read by nothing
        for (int lane = 0; lane < 2; ++lane) {
            rates[lane] = sampleRate;
            this->makeupGain[lane] = makeupGain;
            setTubeGain(lane, tubeGain);
            setThreshold(lane, threshold);
            setCompressionRatio(lane, compressionRatio);
            setKneeExponent(lane, kneeExponent);
            setOffsetBoost(lane, offsetBoost);
            setConductionOn(lane, conductionOn);
            biasCutoffs[lane] = biasCutoffHz;
            setMakeupGain(lane, makeupGain);
        }
    }

    // The setters of GridConductionStageBase, for one lane.
    void setTubeGain(int lane, double value)
    {
        tubeGain[lane] = value;
        inverseTubeGain[lane] = 1.0 / value;
        makeupOverTube[lane] = makeupGain[lane] * inverseTubeGain[lane];
    }
    void setThreshold(int lane, double value) { threshold[lane] = value; }
    void setCompressionRatio(int lane, double value) { compressionRatio[lane] = value; }
    void setKneeExponent(int lane, double value) { kneeExponent[lane] = value; }
    void setOffsetBoost(int lane, double value)
    {
        offsetBoost[lane] = value;
        offsetMagnitude[lane] = std::abs(value);
    }
    void setMakeupGain(int lane, double value)
    {
        makeupGain[lane] = value;
        makeupOverTube[lane] = makeupGain[lane] * inverseTubeGain[lane];
    }
    void setConductionOn(int lane, bool value) { conductionOn[lane] = value; }
    // Both redesign the lane's bias tracker in place; its state carries on.
    void setBiasCutoff(int lane, double valueHz)
    {
        biasCutoffs[lane] = valueHz;
        biasFilter.setFrequency(lane, valueHz, rates[lane]);
    }
    void setSampleRate(int lane, double value)
    {
        rates[lane] = value;
        biasFilter.setFrequency(lane, biasCutoffs[lane], value);
    }
    // Clears both bias trackers; the settings stay.
    void reset() { biasFilter.reset(); }

    bool isOn(int lane) const { return conductionOn[lane]; }

    // One lane's setters under the single-channel names, for code that sets either kind of stage.
    class Lane
    {
    public:
        Lane(GridConductionStagePairOf& pair, int lane) : pair(pair), lane(lane) {}
        void setTubeGain(double value) { pair.setTubeGain(lane, value); }
        void setThreshold(double value) { pair.setThreshold(lane, value); }
        void setCompressionRatio(double value) { pair.setCompressionRatio(lane, value); }
        void setKneeExponent(double value) { pair.setKneeExponent(lane, value); }
        void setOffsetBoost(double value) { pair.setOffsetBoost(lane, value); }
        void setMakeupGain(double value) { pair.setMakeupGain(lane, value); }
        void setConductionOn(bool value) { pair.setConductionOn(lane, value); }
        void setBiasCutoff(double valueHz) { pair.setBiasCutoff(lane, valueHz); }
        void setSampleRate(double value) { pair.setSampleRate(lane, value); }

    private:
        GridConductionStagePairOf& pair;
        int lane;
    };
    Lane lane(int index) { return Lane(*this, index); }

    // One step of both lanes, or of one, for the stage input x.
    ChannelPair process(ChannelPair x) { return processDriven(x, channelpair::both(1.0)); }
    double processLane(int lane, double x) { return processLaneDriven(lane, x, 1.0); }

    // The same for the stage input y times `drive` (as the chain drives its stages). The drive
    // and the stage's gains are known before y is, so y reaches the output through as few steps
    // as it can: y (drive tubeGain makeupGain / tubeGain) for the bias tracker and the output, and
    // y (drive tubeGain) only where the knee needs the level. The results equal the written
    // stage's within rounding; the two ways agree exactly.
    ChannelPair processDriven(ChannelPair y, ChannelPair drive)
    {
        using namespace channelpair;
        if (conductionOn[0] != conductionOn[1])
            return ChannelPair{processLaneDriven(0, y[0], drive[0]), processLaneDriven(1, y[1], drive[1])};
        if (!conductionOn[0])
            return y * drive;  // bypassed: the bias trackers do not run
        const ChannelPair gain = drive * tubeGain;
        ChannelPair v = y * (gain * makeupOverTube);
        const ChannelPair driven = y * gain;
        const ChannelPair level = twoSided ? magnitude(driven) : driven;
        const ChannelPair above = greaterThan(level, threshold);
        if (anyLane(above)) {
            // The knee's factors are built in registers (a lane written to memory and read back
            // as a pair would wait for the store).
            const ChannelPair knee{level[0] > threshold[0] ? kneeFactor(0, level[0]) * makeupOverTube[0] : 0.0,
                                   level[1] > threshold[1] ? kneeFactor(1, level[1]) * makeupOverTube[1] : 0.0};
            v = select(above, driven * knee, v);
        }
        return output(biasFilter.lowPass(v), v);
    }

    double processLaneDriven(int lane, double y, double drive)
    {
        if (!conductionOn[lane])
            return y * drive;
        const double gain = drive * tubeGain[lane];
        const double driven = y * gain;
        const double level = twoSided ? std::abs(driven) : driven;
        const double v = level > threshold[lane] ? driven * (kneeFactor(lane, level) * makeupOverTube[lane])
                                                 : y * (gain * makeupOverTube[lane]);
        const double lowPass = biasFilter.lowPass(lane, v);
        if constexpr (twoSided)
            return lowPass * offsetBoost[lane] + v;
        else
            return v - std::min(lowPass, 0.0) * offsetMagnitude[lane];
    }

private:
    // The bias term added to the stage's signal v: the tracker's low-pass output with its sign
    // (two-sided), or the magnitude of its negative part (one-sided: |min(lp, 0) boost| is
    // -min(lp, 0) |boost|).
    ChannelPair output(ChannelPair lowPass, ChannelPair v) const
    {
        if constexpr (twoSided)
            return lowPass * offsetBoost + v;
        else
            return v - channelpair::lowerOf(ChannelPair{}, lowPass) * offsetMagnitude;
    }

    // 1 at the threshold, falling towards compressionRatio for louder levels.
    double kneeFactor(int lane, double level) const
    {
        return std::exp((level - threshold[lane]) * kneeExponent[lane]) * (1.0 - compressionRatio[lane])
             + compressionRatio[lane];
    }

    ChannelPair tubeGain, inverseTubeGain, threshold, compressionRatio, kneeExponent, offsetBoost, makeupGain;
    ChannelPair makeupOverTube = {1.0, 1.0};   // makeupGain / tubeGain, as makeupGain * inverseTubeGain
    ChannelPair offsetMagnitude = {1.0, 1.0};  // |offsetBoost|
    bool conductionOn[2];
    double biasCutoffs[2];  // Hz
    double rates[2];        // Hz; only the bias trackers' designs depend on it
    StateVariableFilterPair biasFilter;
};

using GridConductionStagePair = GridConductionStagePairOf<false>;
using BipolarGridConductionStagePair = GridConductionStagePairOf<true>;
