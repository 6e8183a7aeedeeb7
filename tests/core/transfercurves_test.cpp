// The three transfer curves, point by point, against their written tables: the core's stored
// copies, and what the core's six shapers return at each point's input.
#include <gtest/gtest.h>

#include "core/plugincore.h"
#include "core/transfercurves.h"
#include "dsp/transfercurvetable.h"
#include "plugincoreprobe.h"
#include "reference/writtencurves.h"

namespace {

template <std::size_t N>
void expectSameCurve(const std::array<double, N>& stored, const std::array<double, N>& written)
{
    for (std::size_t i = 0; i < N; ++i)
        EXPECT_EQ(stored[i], written[i]) << "point " << i;
}

TEST(TransferCurves, StoredCurvesHoldEveryWrittenPoint)
{
    expectSameCurve(curves::firstStage, writtencurves::firstStage);
    expectSameCurve(curves::secondStage, writtencurves::secondStage);
    expectSameCurve(curves::powerAmp, writtencurves::powerAmp);
}

TEST(TransferCurves, EachShaperPassesThroughEveryPointOfItsCurve)
{
    PluginCore core;
    PluginCoreProbe probe(core);
    const struct {
        int stage;
        const double* points;
        int count;
        double scale;
    } curvesOfStages[] = {{1, writtencurves::firstStage.data(), 101, 50.0},
                          {2, writtencurves::secondStage.data(), 101, 50.0},
                          {3, writtencurves::powerAmp.data(), 51, 25.0}};
    for (const auto& c : curvesOfStages)
        for (int channel = 0; channel < 2; ++channel) {
            TransferCurveTable& shaper = probe.shaper(c.stage, channel);
            for (int i = 0; i < c.count; ++i) {
                // Point i stands for the input i/scale - 1; rounding of that input moves the
                // result along the segment by far less than 1e-14.
                shaper.processSample(i / c.scale - 1.0);
                EXPECT_NEAR(shaper.getOutput(), c.points[i], 1e-14)
                    << "stage " << c.stage << ", channel " << channel << ", point " << i;
            }
        }
}

}  // namespace
