#pragma once

#include "dsp/gridconductionstagebase.h"

#include <algorithm>
#include <cmath>

// One-sided grid conduction, as in a preamp triode: only positive peaks reach the knee (the
// grid conducts only when driven positive), and the bias tracker's negative excursions are
// added back by magnitude, lifting the signal as the bias point drifts.
class GridConductionStage : public GridConductionStageBase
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
        if (v > threshold)
            v = v * kneeFactor(v);
        v = v * (makeupGain * inverseTubeGain);
        biasFilter.processSample(v);
        output = std::abs(std::min(biasFilter.getLowPass(), 0.0) * offsetBoost) + v;
    }
};
