// VST3Plugin: activation, processing set-up, sample size, latency, tail and bus arrangements.
// UI thread, while no block is processed.
#include "vst3/vst3plugin.h"

#include "vst3/channelformats.h"
#include "vst3/utf16text.h"

#include "core/plugincore.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <string>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

// "Mono Input", "Stereo Output", ...; the bare suffix for an arrangement without a name.
std::u16string busName(SpeakerArrangement arrangement, const char* suffix)
{
    return utf16FromUtf8(std::string(SpeakerArr::getSpeakerArrangementString(arrangement, false)) + suffix);
}

// False when the core refuses the rate (and stays as it was).
bool resetCore(PluginCore& core, double sampleRate, int32 symbolicSampleSize)
{
    ResetParameters reset;
    reset.sampleRate = sampleRate;
    reset.sampleSizeCode = static_cast<uint32_t>(symbolicSampleSize);
    return core.resetForSampleRate(reset);
}

} // namespace

tresult PLUGIN_API VST3Plugin::setActive(TBool state)
{
    active = state != 0;
    bypassDelay.clear();
    if (state && core)
        resetCore(*core, processSetup.sampleRate, processSetup.symbolicSampleSize);
    return kResultOk;
}

// A set-up is checked whole before anything is stored or reset: a sample size other than
// 32 bits is refused by canProcessSampleSize, a sample rate the core cannot run at (not
// finite, below 1 Hz, beyond a whole 32-bit number of hertz) by the core's reset, which then
// leaves the core as it was.
tresult PLUGIN_API VST3Plugin::setupProcessing(ProcessSetup& setup)
{
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
        return kResultFalse;
    if (core && !resetCore(*core, setup.sampleRate, setup.symbolicSampleSize))
        return kResultFalse;
    return SingleComponentEffect::setupProcessing(setup);
}

tresult PLUGIN_API VST3Plugin::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

// The latency of the current settings, which the host now has.
uint32 PLUGIN_API VST3Plugin::getLatencySamples()
{
    const int32 latency = latencyOfCurrentSettings();
    reportedLatencySamples.store(latency, std::memory_order_relaxed);
    return static_cast<uint32>(latency);
}

int32 VST3Plugin::latencyOfCurrentSettings() const
{
    return core ? static_cast<int32>(core->latencySamplesOfSettings()) : 0;
}

uint32 PLUGIN_API VST3Plugin::getTailSamples()
{
    if (!core)
        return 0;
    if (core->description.infiniteTail)
        return kInfiniteTail;
    return static_cast<uint32>(core->description.tailTimeMs * 0.001 * processSetup.sampleRate);
}

// VST3 lets the arrangements change only while the component is inactive; an active one
// refuses and keeps its buses. The answer is kResultOk only when the buses now have exactly the
// arrangements asked for, and a refusal changes nothing: a host that is refused keeps the
// layout it had, which still works.
tresult PLUGIN_API VST3Plugin::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts)
{
    if (active)
        return kResultFalse;
    // One main input, or a main input and the side-chain; one output.
    const bool knownShape = (numIns == 1 || numIns == 2) && numOuts == 1 && inputs && outputs;
    if (!knownShape || !core)
        return kResultFalse;

    const SpeakerArrangement input = inputs[0];
    const SpeakerArrangement output = outputs[0];
    // The two formats must form one supported pair: the core renders nothing for a mix of
    // formats that each occur only in other pairs (stereo in, mono out), so accepting it
    // would leave the host with a silent plug-in.
    if (!core->acceptsMainPair(channelFormatFromArrangement(input), channelFormatFromArrangement(output)))
        return kResultFalse;
    // The side-chain bus is stereo and exists only where the core declares one.
    const bool withSidechain = numIns == 2;
    if (withSidechain && (!hasSidechain || inputs[1] != SpeakerArr::kStereo))
        return kResultFalse;

    removeAudioBusses();
    addAudioInput(busName(input, " Input").c_str(), input);
    addAudioOutput(busName(output, " Output").c_str(), output);
    if (withSidechain)
        addAudioInput(u"AuxInput", SpeakerArr::kStereo, kAux);
    return kResultOk;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
