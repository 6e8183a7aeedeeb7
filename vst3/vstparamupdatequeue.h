#pragma once
// One core parameter's sample-accurate host changes, seen by the kernel as a stream of
// normalized values. The host's change points for a block become straight segments; a value
// is emitted only where it changes and where the automation granularity allows (every
// `granularity` samples, and always at a segment's ends).
//
// Only a core that asks for sample-accurate automation gets these queues (this product's core
// does not).
//
// Threading: the host's audio thread only. The host queue is valid for the bound block only.
#include "PluginKernel/iparameterupdatequeue.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

class VSTParamUpdateQueue : public IParameterUpdateQueue
{
public:
    VSTParamUpdateQueue() = default;

    void initialize(double minimum, double maximum, const int32* granularity);
    // Binds the queue to one block's points. Segment and last value carry over.
    void setHostQueue(IParamValueQueue* queue, int32 blockSize);

    // IParameterUpdateQueue
    uint32_t parameterID() override;
    bool valueAtOffset(int32_t sampleOffset, double previousValue, double& value) override;
    bool nextValue(double& value) override;

    ~VSTParamUpdateQueue();

private:
    bool evaluateAt(int32 offset, double& value);
    void advanceSegment();
    bool onGranularityGrid(int32 offset) const;

    int32 blockSize = 0;
    double lastValue = 0.0;
    double maximum = 0.0;
    double minimum = 0.0;
    double slope = 1.0;
    double intercept = 0.0;
    const int32* granularity = nullptr;
    int32 nextPoint = 0;
    int32 pointCount = 0;
    IParamValueQueue* hostQueue = nullptr;
    int32 segmentStart = 0;
    int32 segmentEnd = 0;
    double startValue = 0.0;
    double endValue = 0.0;
    bool endsOnLastSample = false;
    int32 runningOffset = 0;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
