#pragma once

// StateVariableFilterPair: two StateVariableFilter sections, one per channel, side by side in
// the lanes of ChannelPair.
//
// Each lane is a filter of its own with its own design and its own two integrator states;
// the operations without a lane run both lanes, those with one run that lane and leave the other
// as it was. Both compute the same, lane by lane. Each step returns the one output its caller
// uses; only the integrator states carry from one sample to the next.
//
// The output is arranged for the amplifier's chain, whose sections follow one another within a
// frame: every output of the filter is a x + b, with a fixed for the design and b known from the
// states before the frame's input is, so the input reaches the output through one multiply and
// one add (the states advance by the filter's own steps). The results equal
// StateVariableFilter's within rounding.
//
// Threading: not shared; designed and run on the audio thread, or while audio is stopped.
// Nothing allocates.

#include "dsp/channelpair.h"
#include "dsp/statevariablefilter.h"

class alignas(16) StateVariableFilterPair
{
public:
    // Both lanes designed for (cutoffHz, sampleRate) with damping 0.5 / q, states cleared.
    StateVariableFilterPair(double cutoffHz, double sampleRate, double q = 1.0);

    // As the StateVariableFilter operations of the same names, for one lane: setup and
    // setupWithQ clear the lane's states, setFrequency and setFrequencyWithQ keep them.
    void setup(int lane, double cutoffHz, double sampleRate) { setupWithQ(lane, cutoffHz, sampleRate, 1.0); }
    void setupWithQ(int lane, double cutoffHz, double sampleRate, double q);
    void setFrequency(int lane, double cutoffHz, double sampleRate) { setFrequencyWithQ(lane, cutoffHz, sampleRate, 1.0); }
    void setFrequencyWithQ(int lane, double cutoffHz, double sampleRate, double q);
    void reset();
    void reset(int lane);

    // One step of both lanes, returning one output.
    ChannelPair lowPass(ChannelPair x)
    {
        const ChannelPair c = s1 * twoRPlusG + s2;
        const ChannelPair out = lowPassGain * x + (g * s1 + s2 - lowPassGain * c);
        advance(x, c);
        return out;
    }
    ChannelPair highPass(ChannelPair x)
    {
        const ChannelPair c = s1 * twoRPlusG + s2;
        const ChannelPair out = (x - c) * h;
        advance(x, c);
        return out;
    }
    ChannelPair bandReject(ChannelPair x)
    {
        const ChannelPair c = s1 * twoRPlusG + s2;
        const ChannelPair out = bandRejectGain * x + twoR * (gh * c - s1);
        advance(x, c);
        return out;
    }

    // One low-pass step of the lanes where `mask` is set (a ChannelPair comparison mask); the
    // other lanes pass x and keep their states, as if their filter were not in circuit.
    ChannelPair lowPassWhere(ChannelPair mask, ChannelPair x)
    {
        const ChannelPair c = s1 * twoRPlusG + s2;
        const ChannelPair out = lowPassGain * x + (g * s1 + s2 - lowPassGain * c);
        const ChannelPair keptS1 = s1, keptS2 = s2;
        advance(x, c);
        s1 = channelpair::select(mask, s1, keptS1);
        s2 = channelpair::select(mask, s2, keptS2);
        return channelpair::select(mask, out, x);
    }

    // One step of one lane.
    double lowPass(int lane, double x)
    {
        const double c = s1[lane] * twoRPlusG[lane] + s2[lane];
        const double out = lowPassGain[lane] * x + (g[lane] * s1[lane] + s2[lane] - lowPassGain[lane] * c);
        advance(lane, x, c);
        return out;
    }
    double highPass(int lane, double x)
    {
        const double c = s1[lane] * twoRPlusG[lane] + s2[lane];
        const double out = (x - c) * h[lane];
        advance(lane, x, c);
        return out;
    }
    double bandReject(int lane, double x)
    {
        const double c = s1[lane] * twoRPlusG[lane] + s2[lane];
        const double out = bandRejectGain[lane] * x + twoR[lane] * (gh[lane] * c - s1[lane]);
        advance(lane, x, c);
        return out;
    }

private:
    // The integrators' step, with c = s1 (2R + g) + s2:
    //   hp = (x - c) h, bp = g hp + s1, s1 = bp + g hp, lp = g bp + s2, s2 = lp + g bp.
    void advance(ChannelPair x, ChannelPair c)
    {
        const ChannelPair highPassed = (x - c) * h;
        const ChannelPair bandPassed = g * highPassed + s1;
        s1 = bandPassed + g * highPassed;
        const ChannelPair lowPassed = g * bandPassed + s2;
        s2 = lowPassed + g * bandPassed;
    }
    void advance(int lane, double x, double c)
    {
        const double highPassed = (x - c) * h[lane];
        const double bandPassed = g[lane] * highPassed + s1[lane];
        s1[lane] = bandPassed + g[lane] * highPassed;
        const double lowPassed = g[lane] * bandPassed + s2[lane];
        s2[lane] = lowPassed + g[lane] * bandPassed;
    }

private:
    // The design: integrator gain g, h = 1 / (1 + 2R g + g^2), 2R + g, and the gains of the
    // input in the outputs: g h, g^2 h (low-pass) and 1 - 2R g h (band-reject), with 2R.
    ChannelPair g, h, twoRPlusG, twoR, gh, lowPassGain, bandRejectGain;
    ChannelPair s1, s2;  // integrator states
};
