#pragma once
// Runs a plug-in's audio processing the way a host's engine does.
//
// start() reads the plug-in's audio buses, gives every channel of every audio bus a buffer
// of the maximum block size, and calls setupProcessing, setActive(true) and
// setProcessing(true). Each process call hands the plug-in one block: all audio buses (the
// main buses may point at the caller's memory instead), the input parameter changes (the
// instance's pending changes at offset 0 first, then whatever the caller added), the input
// events, an output parameter-changes list and a process context whose project time
// advances by each block's length. stop() (also run by the destructor) calls
// setProcessing(false) and setActive(false).
//
// Threading: process runs on the caller's thread, which plays the host's audio thread; the
// driver allocates nothing per block unless the caller adds more changes or events than any
// block before.

#include "tools/vst3host/eventlist.h"
#include "tools/vst3host/parameterchanges.h"
#include "tools/vst3host/plugininstance.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <vector>

namespace vst3host {

struct ProcessSettings
{
    double sampleRate = 44100.0;
    Steinberg::int32 maxBlockSize = 1024;
    Steinberg::int32 processMode = Steinberg::Vst::kOffline;
    double tempo = 120.0;
};

class ProcessDriver
{
public:
    explicit ProcessDriver(PluginInstance& instance);
    ~ProcessDriver();
    ProcessDriver(const ProcessDriver&) = delete;
    ProcessDriver& operator=(const ProcessDriver&) = delete;

    // The first answer that is not kResultOk of setupProcessing and setActive, else kResultOk.
    // setProcessing may answer kNotImplemented, which does not count as a failure.
    Steinberg::tresult start(const ProcessSettings& settings);
    void stop();
    bool running() const { return isRunning; }
    const ProcessSettings& settings() const { return current; }

    // Owned channel buffers (maxBlockSize samples), by bus and channel.
    float* inputChannel(int bus, int channel);
    float* outputChannel(int bus, int channel);
    // Channels of an audio bus; 0 for a bus the plug-in does not have.
    int inputChannelCount(int bus) const;
    int outputChannelCount(int bus) const;

    // One block over the owned buffers.
    Steinberg::tresult process(Steinberg::int32 frames);
    // One block with the main buses on the caller's channel pointers (as many as the main
    // bus has channels); the other buses use the owned buffers.
    Steinberg::tresult process(Steinberg::int32 frames, float* const* mainInputs, float* const* mainOutputs);

    // Takes the instance's pending changes into the next block now, as a host's engine does as
    // its block begins, before it calls the plug-in: values set from now on reach the block
    // after. Once per block at most; process gathers them itself when this was not called.
    void gatherPendingChanges();
    // For the next block; emptied after each block.
    ParameterChanges& inputChanges() { return inputParameterChanges; }
    EventList& inputEvents() { return inputEventList; }
    // What the plug-in reported in the last block.
    ParameterChanges& outputChanges() { return outputParameterChanges; }
    // What hosts do with those after the block (on their UI thread; here the caller's): hand
    // the last point of each parameter to the edit controller (setParamNormalized). Answers
    // how many parameters were handed on.
    int passOutputChangesToController();
    // Or relay them as JUCE-based hosts do: after every block (on the processing thread) into
    // `relay`, which hands them to the controller when the UI thread flushes it. Null for none.
    void relayOutputChangesTo(ControllerValueRelay* relay) { outputRelay = relay; }
    // Sent with every block; set `processContextEnabled` false to send none.
    Steinberg::Vst::ProcessContext& context() { return processContext; }
    bool processContextEnabled = true;

private:
    struct BusBuffers
    {
        std::vector<std::vector<float>> channels;
        std::vector<float*> pointers;
    };

    void allocateBuses(Steinberg::Vst::BusDirection dir, std::vector<BusBuffers>& buses);
    Steinberg::tresult run(Steinberg::int32 frames);

    PluginInstance& plugin;
    ProcessSettings current;
    bool isRunning = false;
    std::vector<BusBuffers> inputBuses;
    std::vector<BusBuffers> outputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> inputBusBuffers;
    std::vector<Steinberg::Vst::AudioBusBuffers> outputBusBuffers;
    ParameterChanges inputParameterChanges;
    ParameterChanges outputParameterChanges;
    EventList inputEventList;
    Steinberg::Vst::ProcessContext processContext{};
    ControllerValueRelay* outputRelay = nullptr;
    bool pendingChangesGathered = false;  // for the next block
};

} // namespace vst3host
