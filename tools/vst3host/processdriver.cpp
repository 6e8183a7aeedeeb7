/*
 * Drives a PluginInstance's audio processor block by block. start stops any running session,
 * allocates zeroed buffers of maxBlockSize samples for every audio bus from the arrangements the
 * plug-in reports at that moment, then sets up processing and activates. Each process call points
 * the bus buffers at those arrays, or at the caller's for bus 0, and run builds the ProcessData.
 * run also honours the instance's processing lock and activation cycle, adds the instance's
 * pending parameter changes at offset 0, and advances the context's time. process answers
 * kInvalidArgument until start has succeeded, and arrangement changes take effect only at the next
 * start.
 */
#include "tools/vst3host/processdriver.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

ProcessDriver::ProcessDriver(PluginInstance& instance)
    : plugin(instance)
{
}

ProcessDriver::~ProcessDriver()
{
    stop();
}

// Channel count comes from the arrangement, not channelCount. The pointers stay valid because the
// channel vectors are never resized, and moving a BusBuffers keeps their heap storage.
void ProcessDriver::allocateBuses(BusDirection dir, std::vector<BusBuffers>& buses)
{
    buses.clear();
    for (const BusDescription& description : plugin.buses(kAudio, dir)) {
        BusBuffers bus;
        const int32 channels = SpeakerArr::getChannelCount(description.arrangement);
        bus.channels.assign(static_cast<std::size_t>(channels),
                            std::vector<float>(static_cast<std::size_t>(current.maxBlockSize), 0.0f));
        for (auto& channel : bus.channels)
            bus.pointers.push_back(channel.data());
        buses.push_back(std::move(bus));
    }
}

tresult ProcessDriver::start(const ProcessSettings& settings)
{
    // Deactivating first means setupProcessing is always made on an inactive component.
    stop();
    current = settings;
    allocateBuses(kInput, inputBuses);
    allocateBuses(kOutput, outputBuses);
    inputBusBuffers.assign(inputBuses.size(), AudioBusBuffers());
    outputBusBuffers.assign(outputBuses.size(), AudioBusBuffers());

    // Resets to 4/4, playing, with project and continuous time at 0.
    processContext = ProcessContext{};
    processContext.sampleRate = settings.sampleRate;
    processContext.tempo = settings.tempo;
    processContext.timeSigNumerator = 4;
    processContext.timeSigDenominator = 4;
    processContext.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid |
                           ProcessContext::kContTimeValid;

    ProcessSetup setup{settings.processMode, kSample32, settings.maxBlockSize, settings.sampleRate};
    tresult result = plugin.processor()->setupProcessing(setup);
    // On either failure isRunning stays false, so run rejects every block.
    if (result != kResultOk)
        return result;
    result = plugin.component()->setActive(true);
    if (result != kResultOk)
        return result;
    isRunning = true;
    // The answer of setProcessing is ignored; running depends only on setActive.
    plugin.processor()->setProcessing(true);
    return kResultOk;
}

void ProcessDriver::stop()
{
    // Makes no calls when not running, so the destructor after a failed start or a second stop
    // does nothing.
    if (!isRunning)
        return;
    plugin.processor()->setProcessing(false);
    plugin.component()->setActive(false);
    isRunning = false;
}

float* ProcessDriver::inputChannel(int bus, int channel)
{
    // at() throws std::out_of_range for a bus or channel that does not exist.
    return inputBuses.at(static_cast<std::size_t>(bus)).pointers.at(static_cast<std::size_t>(channel));
}

float* ProcessDriver::outputChannel(int bus, int channel)
{
    return outputBuses.at(static_cast<std::size_t>(bus)).pointers.at(static_cast<std::size_t>(channel));
}

int ProcessDriver::inputChannelCount(int bus) const
{
    // Unlike inputChannel, an out-of-range bus answers 0 instead of throwing.
    if (bus < 0 || bus >= static_cast<int>(inputBuses.size()))
        return 0;
    return static_cast<int>(inputBuses[static_cast<std::size_t>(bus)].pointers.size());
}

int ProcessDriver::outputChannelCount(int bus) const
{
    if (bus < 0 || bus >= static_cast<int>(outputBuses.size()))
        return 0;
    return static_cast<int>(outputBuses[static_cast<std::size_t>(bus)].pointers.size());
}

tresult ProcessDriver::process(int32 frames)
{
    // Reset on every call because the other overload may have left bus 0 pointing at caller
    // arrays.
    for (std::size_t bus = 0; bus < inputBuses.size(); ++bus)
        inputBusBuffers[bus].channelBuffers32 = inputBuses[bus].pointers.data();
    for (std::size_t bus = 0; bus < outputBuses.size(); ++bus)
        outputBusBuffers[bus].channelBuffers32 = outputBuses[bus].pointers.data();
    return run(frames);
}

tresult ProcessDriver::process(int32 frames, float* const* mainInputs, float* const* mainOutputs)
{
    // The caller's arrays must hold bus 0's channel count, since run takes numChannels from the
    // owned bus, and at least `frames` samples each.
    for (std::size_t bus = 0; bus < inputBuses.size(); ++bus)
        inputBusBuffers[bus].channelBuffers32 =
            bus == 0 ? const_cast<float**>(mainInputs) : inputBuses[bus].pointers.data();
    for (std::size_t bus = 0; bus < outputBuses.size(); ++bus)
        outputBusBuffers[bus].channelBuffers32 =
            bus == 0 ? const_cast<float**>(mainOutputs) : outputBuses[bus].pointers.data();
    return run(frames);
}

// Answers how many parameters were handed on; queues for which lastPointValue gives nothing are
// skipped.
int ProcessDriver::passOutputChangesToController()
{
    int handedOn = 0;
    for (int32 index = 0; index < outputParameterChanges.getParameterCount(); ++index) {
        IParamValueQueue* queue = outputParameterChanges.getParameterData(index);
        const std::optional<ParamValue> value = lastPointValue(queue);
        if (!value)
            continue;
        plugin.controller()->setParamNormalized(queue->getParameterId(), *value);
        ++handedOn;
    }
    return handedOn;
}

// The instance's pending changes go in at offset 0, unless the caller put a point of the same
// parameter there already (the caller's point wins).
void ProcessDriver::gatherPendingChanges()
{
    const auto pending = plugin.takePendingChanges();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const auto [id, value] = pending[i];
        // Only the last pending value of a parameter is added. For example,
        // (5,0.2),(7,0.9),(5,0.4) adds 7→0.9, then 5→0.4.
        bool setAgainLater = false;
        for (std::size_t later = i + 1; later < pending.size(); ++later)
            setAgainLater = setAgainLater || pending[later].first == id;
        const ParamValueQueue* queue = inputParameterChanges.find(id);
        const bool callerPointAtZero = queue && !queue->points().empty() && queue->points().front().sampleOffset == 0;
        if (!setAgainLater && !callerPointAtZero)
            inputParameterChanges.add(id, 0, value);
    }
    pendingChangesGathered = true;
}

tresult ProcessDriver::run(int32 frames)
{
    // Zero frames is accepted; more than maxBlockSize would overrun the buffers.
    if (!isRunning || frames < 0 || frames > current.maxBlockSize)
        return kInvalidArgument;

    for (std::size_t bus = 0; bus < inputBuses.size(); ++bus) {
        inputBusBuffers[bus].numChannels = static_cast<int32>(inputBuses[bus].pointers.size());
        inputBusBuffers[bus].silenceFlags = 0;
    }
    for (std::size_t bus = 0; bus < outputBuses.size(); ++bus) {
        outputBusBuffers[bus].numChannels = static_cast<int32>(outputBuses[bus].pointers.size());
        outputBusBuffers[bus].silenceFlags = 0;
    }

    // The zeroing writes through channelBuffers32, which may be the caller's arrays. The
    // instance's pending changes were not taken, so they wait for the next block.
    if (!plugin.tryBeginBlock()) {
        // The host holds processing locked: the block is silence, what was queued waits.
        for (std::size_t bus = 0; bus < outputBuses.size(); ++bus)
            for (int32 channel = 0; channel < outputBusBuffers[bus].numChannels; ++channel)
                std::fill_n(outputBusBuffers[bus].channelBuffers32[channel], frames, 0.0f);
        inputParameterChanges.clear();
        inputEventList.clear();
        return kResultOk;
    }
    // Deactivates and reactivates before this block, after a locked load.
    if (plugin.takeActivationCycleDue()) {
        plugin.processor()->setProcessing(false);
        plugin.component()->setActive(false);
        plugin.component()->setActive(true);
        plugin.processor()->setProcessing(true);
    }
    // A gather already made for this block is not repeated; clearing the flag makes the next block
    // gather again.
    if (!pendingChangesGathered)
        gatherPendingChanges();
    pendingChangesGathered = false;
    // Cleared before process and kept afterwards, so passOutputChangesToController sees exactly
    // this block's output.
    outputParameterChanges.clear();

    ProcessData data;
    data.processMode = current.processMode;
    data.symbolicSampleSize = kSample32;
    data.numSamples = frames;
    data.numInputs = static_cast<int32>(inputBusBuffers.size());
    data.numOutputs = static_cast<int32>(outputBusBuffers.size());
    data.inputs = inputBusBuffers.empty() ? nullptr : inputBusBuffers.data();
    data.outputs = outputBusBuffers.empty() ? nullptr : outputBusBuffers.data();
    data.inputParameterChanges = &inputParameterChanges;
    data.outputParameterChanges = &outputParameterChanges;
    data.inputEvents = &inputEventList;
    // With the context disabled the plug-in gets null.
    data.processContext = processContextEnabled ? &processContext : nullptr;

    const tresult result = plugin.processor()->process(data);
    // Ends the block right after process, so the lock covers only the plug-in's call.
    plugin.endBlock();
    if (outputRelay)
        outputRelay->pushLastPoints(outputParameterChanges);

    inputParameterChanges.clear();
    inputEventList.clear();
    // Advances even when process failed; three 512-frame blocks put project time at 1536.
    processContext.projectTimeSamples += frames;
    processContext.continousTimeSamples += frames;
    return result;
}

} // namespace vst3host
