#pragma once
// Test plug-in linked into the harness tests: it records what the host hands to process
// (block sizes, project time, parameter points, events, bus channel counts) and writes
// each output sample as its input sample plus 1.

#include "vst3/singlecomponenteffect.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <vector>

namespace recorder {

using namespace Steinberg;
using namespace Steinberg::Vst;

struct Point
{
    ParamID id;
    int32 offset;
    ParamValue value;
    bool operator==(const Point&) const = default;
};

struct Block
{
    int32 frames = 0;
    bool hasContext = false;
    int64 projectTime = 0;
    double sampleRate = 0;
    std::vector<int32> inputChannels;
    std::vector<int32> outputChannels;
    std::vector<Point> points;
    int32 eventCount = 0;
};

class RecorderEffect : public SingleComponentEffect
{
public:
    static constexpr ParamID kLevelTag = 5;

    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        const tresult result = SingleComponentEffect::initialize(context);
        if (result != kResultOk)
            return result;
        addAudioInput(u"Main In", SpeakerArr::kStereo);
        addAudioInput(u"Side In", SpeakerArr::kStereo, kAux, 0);
        addAudioOutput(u"Main Out", SpeakerArr::kStereo);
        addEventInput(u"Events", 16);
        parameters.addParameter(new RangeParameter(u"Level", kLevelTag, u"dB", -60.0, 0.0, -6.0));
        return kResultOk;
    }

    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) override
    {
        proposedInputs.assign(inputs, inputs + numIns);
        proposedOutputs.assign(outputs, outputs + numOuts);
        return SingleComponentEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
    }

    tresult PLUGIN_API setActive(TBool state) override
    {
        activeCalls.push_back(state != 0);
        return kResultOk;
    }

    tresult PLUGIN_API process(ProcessData& data) override
    {
        Block block;
        block.frames = data.numSamples;
        block.hasContext = data.processContext != nullptr;
        if (data.processContext) {
            block.projectTime = data.processContext->projectTimeSamples;
            block.sampleRate = data.processContext->sampleRate;
        }
        for (int32 bus = 0; bus < data.numInputs; ++bus)
            block.inputChannels.push_back(data.inputs[bus].numChannels);
        for (int32 bus = 0; bus < data.numOutputs; ++bus)
            block.outputChannels.push_back(data.outputs[bus].numChannels);
        if (IParameterChanges* changes = data.inputParameterChanges) {
            for (int32 i = 0; i < changes->getParameterCount(); ++i) {
                IParamValueQueue* queue = changes->getParameterData(i);
                for (int32 p = 0; p < queue->getPointCount(); ++p) {
                    Point point{queue->getParameterId(), 0, 0};
                    queue->getPoint(p, point.offset, point.value);
                    block.points.push_back(point);
                }
            }
        }
        block.eventCount = data.inputEvents ? data.inputEvents->getEventCount() : 0;
        blocks.push_back(block);

        const AudioBusBuffers& in = data.inputs[0];
        AudioBusBuffers& out = data.outputs[0];
        for (int32 c = 0; c < out.numChannels; ++c)
            for (int32 i = 0; i < data.numSamples; ++i)
                out.channelBuffers32[c][i] = (c < in.numChannels ? in.channelBuffers32[c][i] : 0.0f) + 1.0f;
        return kResultOk;
    }

    bool isBusActive(MediaType type, BusDirection dir, int32 index)
    {
        BusList* list = getBusList(type, dir);
        return list && index < static_cast<int32>(list->size()) && list->at(index)->isActive();
    }
    ProcessSetup setup() const { return processSetup; }

    std::vector<Block> blocks;
    std::vector<bool> activeCalls;
    std::vector<SpeakerArrangement> proposedInputs;
    std::vector<SpeakerArrangement> proposedOutputs;
};

} // namespace recorder
