// VST3Plugin: one audio block (host audio thread). Applies the host's parameter changes
// (vst3plugin_inputchanges.cpp), lets the core render the block or
// copies input to output while bypassed, and reports meters (and, after a program change or
// state load, every value: vst3plugin_hostnotification.cpp). Allocates, locks and waits for
// nothing, whatever the host sends.
#include "vst3/vst3plugin.h"

#include "vst3/channelformats.h"
#include "vst3/hosttags.h"
#include "vst3/vstmidieventqueue.h"

#include "core/plugincore.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

// Channels of a bus the plug-in may touch: its arrangement's speakers, but never more
// channel buffers than the host actually passed.
uint32_t usableChannels(SpeakerArrangement arrangement, const AudioBusBuffers& buffers)
{
    const int32 speakers = SpeakerArr::getChannelCount(arrangement);
    const int32 passed = buffers.channelBuffers32 ? buffers.numChannels : 0;
    return static_cast<uint32_t>(std::max(0, std::min(speakers, passed)));
}

} // namespace

tresult PLUGIN_API VST3Plugin::process(ProcessData& data)
{
    if (!core)
        return kResultFalse;
    // Only 32-bit buffers were ever accepted (setupProcessing); a block of any other sample
    // size is refused before anything is applied or written.
    if (data.symbolicSampleSize != kSample32)
        return kInvalidArgument;
    applyInputParameterChanges(data);
    reportValuesToHost(data);
    if (data.numOutputs <= 0 || !data.outputs)
        return kResultOk;
    const uint32_t frames = static_cast<uint32_t>(std::max<int32>(0, data.numSamples));
    if (data.numInputs <= 0 || !data.inputs) {
        // Nothing to process, but the host's output buffers hold whatever it left there.
        writeSilence(data.outputs[0], frames);
        return kResultOk;
    }
    renderBlock(data);
    return kResultOk;
}

void VST3Plugin::writeSilence(AudioBusBuffers& bus, uint32_t frames)
{
    if (!bus.channelBuffers32)
        return;
    for (int32 c = 0; c < bus.numChannels; ++c) {
        if (bus.channelBuffers32[c])
            std::fill(bus.channelBuffers32[c], bus.channelBuffers32[c] + frames, 0.0f);
    }
}

// Every output channel carries an input: its own, or the last one there is (a mono input
// feeds both sides of a stereo output, as it feeds both chains when processed), delayed by
// the latency the processed signal has, so a host's latency compensation keeps the dry
// signal in time. Without any input channel the output is silent.
void VST3Plugin::writeBypassedBlock(const AudioBlockInfo& block, uint32_t frames)
{
    bypassDelay.writeDelayed(block.inputs, block.inputChannels, block.outputs, block.outputChannels, frames,
                             core->latencySamplesOfSettings());
}

void VST3Plugin::renderBlock(ProcessData& data)
{
    SpeakerArrangement inputArrangement = 0;
    SpeakerArrangement outputArrangement = 0;
    getBusArrangement(kInput, 0, inputArrangement);
    getBusArrangement(kOutput, 0, outputArrangement);

    AudioBlockInfo block;
    block.inputs = data.inputs[0].channelBuffers32;
    block.outputs = data.outputs[0].channelBuffers32;
    block.inputChannels = usableChannels(inputArrangement, data.inputs[0]);
    block.outputChannels = usableChannels(outputArrangement, data.outputs[0]);
    block.inputFormat = channelFormatFromArrangement(inputArrangement);
    block.outputFormat = channelFormatFromArrangement(outputArrangement);
    const uint32_t frames = static_cast<uint32_t>(std::max<int32>(0, data.numSamples));

    if (bypass.load(std::memory_order_relaxed)) {
        writeBypassedBlock(block, frames);
        sendMeterValues(data, true);
        return;
    }

    bypassDelay.listen(block.inputs, block.inputChannels, frames);
    const bool sidechain = hasSidechain && audioInputs.size() >= 2 && audioInputs[1]->isActive() &&
                           data.numInputs >= 2;
    if (sidechain) {
        const AudioBusBuffers& aux = data.inputs[1];
        block.auxInputs = aux.channelBuffers32;
        block.auxInputChannels = aux.channelBuffers32 ? static_cast<uint32_t>(std::max(0, aux.numChannels)) : 0;
    }
    block.frameCount = frames;
    block.auxInputFormat = channelFormatFromAuxCount(static_cast<int32>(block.auxInputChannels));
    block.auxOutputFormat = kCFNone;

    midiEventQueue->setEventList(data.inputEvents);
    block.midiQueue = midiEventQueue.get();

    HostTimeInfo hostTime;
    fillHostTimeInfo(data, hostTime);
    block.hostTime = &hostTime;

    core->renderBuffer(block);
    sendMeterValues(data, false);
}

void VST3Plugin::fillHostTimeInfo(ProcessData& data, HostTimeInfo& hostTime)
{
    hostTime.sampleAccurateAutomation = core ? core->apiInfo.sampleAccurateAutomation : false;
    if (!core || !data.processContext)
        return;
    const ProcessContext& context = *data.processContext;
    // Only the low 32 bits of the project position reach the core.
    hostTime.samplePosition = static_cast<uint32_t>(static_cast<uint64>(context.projectTimeSamples));
    hostTime.seconds = static_cast<double>(hostTime.samplePosition) / core->sampleRate;
    hostTime.tempo = context.tempo;
    hostTime.timeSigNumerator = static_cast<float>(context.timeSigNumerator);
    hostTime.timeSigDenominator = static_cast<uint32_t>(context.timeSigDenominator);
}

void VST3Plugin::sendMeterValues(ProcessData& data, bool bypassed)
{
    if (!core || !data.outputParameterChanges)
        return;
    uint32_t position = 0;
    int32 meterNumber = 0;
    while (position != kParameterScanEnd) {
        PluginParameter* meter = core->nextParameterOfType(position, ControlValueType::kMeter);
        if (!meter)
            break;
        int32 queueIndex = 0;
        const ParamID tag = static_cast<ParamID>(meter->controlID);
        if (IParamValueQueue* queue = data.outputParameterChanges->addParameterData(tag, queueIndex)) {
            const double value = bypassed ? 0.0 : static_cast<double>(meter->value.load(std::memory_order_relaxed));
            int32 pointIndex = 0;
            queue->addPoint(meterNumber, value, pointIndex);
        }
        ++meterNumber;
    }
}

tresult PLUGIN_API VST3Plugin::getMidiControllerAssignment(int32 busIndex, int16 /*channel*/,
                                                           CtrlNumber midiControllerNumber, ParamID& id)
{
    if (!core)
        return kResultFalse;
    id = 0xFFFFFFFF;
    if (busIndex != 0)
        return kResultFalse;
    if (midiControllerNumber < kMidiControllerParameterCount) {
        id = MIDI_CC_ID_BASE + static_cast<ParamID>(midiControllerNumber);
        return kResultOk;
    }
    id = 0;
    return kResultFalse;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
