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
    }
    void setThreshold(int lane, double value) { threshold[lane] = value; }
    void setCompressionRatio(int lane, double value) { compressionRatio[lane] = value; }
    void setKneeExponent(int lane, double value) { kneeExponent[lane] = value; }
    void setOffsetBoost(int lane, double value) { offsetBoost[lane] = value; }
    void setMakeupGain(int lane, double value) { makeupGain[lane] = value; }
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

    ChannelPair process(ChannelPair x)
    {
        if (conductionOn[0] != conductionOn[1])
            return ChannelPair{processLane(0, x[0]), processLane(1, x[1])};
        if (!conductionOn[0])
            return x;  // bypassed: the bias trackers do not run
        ChannelPair v = x * tubeGain;
        const ChannelPair level = twoSided ? channelpair::magnitude(v) : v;
        if (channelpair::anyLane(channelpair::greaterThan(level, threshold))) {
            // The factor pair is built in registers (a lane written to memory and read back as a
            // pair would wait for the store); times 1 leaves a lane below the threshold exact.
            const double left = level[0] > threshold[0] ? kneeFactor(0, level[0]) : 1.0;
            const double right = level[1] > threshold[1] ? kneeFactor(1, level[1]) : 1.0;
            v = v * ChannelPair{left, right};
        }
        v = v * (makeupGain * inverseTubeGain);
        const ChannelPair lowPass = biasFilter.lowPass(v);
        if constexpr (twoSided)
            return lowPass * offsetBoost + v;
        else
            return channelpair::magnitude(channelpair::minWithZero(lowPass) * offsetBoost) + v;
    }

    double processLane(int lane, double x)
    {
        if (!conductionOn[lane])
            return x;
        double v = x * tubeGain[lane];
        const double level = twoSided ? std::abs(v) : v;
        if (level > threshold[lane])
            v = v * kneeFactor(lane, level);
        v = v * (makeupGain[lane] * inverseTubeGain[lane]);
        const double lowPass = biasFilter.lowPass(lane, v);
        if constexpr (twoSided)
            return lowPass * offsetBoost[lane] + v;
        else
            return std::abs(std::min(lowPass, 0.0) * offsetBoost[lane]) + v;
    }

private:
    // 1 at the threshold, falling towards compressionRatio for louder levels.
    double kneeFactor(int lane, double level) const
    {
        return std::exp((level - threshold[lane]) * kneeExponent[lane]) * (1.0 - compressionRatio[lane])
             + compressionRatio[lane];
    }

    ChannelPair tubeGain, inverseTubeGain, threshold, compressionRatio, kneeExponent, offsetBoost, makeupGain;
    bool conductionOn[2];
    double biasCutoffs[2];  // Hz
    double rates[2];        // Hz; only the bias trackers' designs depend on it
    StateVariableFilterPair biasFilter;
};

using GridConductionStagePair = GridConductionStagePairOf<false>;
using BipolarGridConductionStagePair = GridConductionStagePairOf<true>;
