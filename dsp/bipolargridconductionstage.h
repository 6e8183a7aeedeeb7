#pragma once

#include "dsp/gridconductionstagebase.h"

#include <cmath>

// Two-sided grid conduction, as in a push-pull power stage: both polarities meet the same
// knee, and the bias tracker's output is added back with its sign.
class BipolarGridConductionStage : public GridConductionStageBase
{
public:
    using GridConductionStageBase::GridConductionStageBase;

    void processSample(double x)
    {
        if (!conductionOn) {
            output = x; // bypassed: the bias tracker does not run
            return;
        }
        double v = x * tubeGain;
        const double level = std::abs(v);
        if (level > threshold)
            v = v * kneeFactor(level);
        v = v * (makeupGain * inverseTubeGain);
        biasFilter.processSample(v);
        output = biasFilter.getLowPass() * offsetBoost + v;
    }
};
