/*
 * A gain effect whose one object serves as both audio processor and edit controller. initialize
 * declares stereo buses, a 16-channel event input, the gain, bypass and program parameters, and
 * one program list. process first takes the last queued value of each parameter change, then
 * writes every output channel as an input channel times the gain. The atomics gain and bypassed
 * are what the controller calls and process share. getState writes the plain gain as a double and
 * then the bypass as an int32, both little-endian; setState and setComponentState read that same
 * layout back.
 */
#include "gaineffect.h"

#include "base/source/fstreamer.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>

namespace gaintest {

const FUID GainEffect::classId(0x6D4F524C, 0x49584741, 0x494E5445, 0x53543031);

FUnknown* GainEffect::createInstance(void* /*context*/)
{
    // The cast selects the IAudioProcessor base, so the returned FUnknown pointer is unambiguous
    // among the several interface bases.
    return static_cast<IAudioProcessor*>(new GainEffect);
}

GainEffect::GainEffect()
{
    // Asks the host to put the tempo into the process context it hands to process.
    processContextRequirements.needTempo();
}

tresult PLUGIN_API GainEffect::initialize(FUnknown* context)
{
    // The base must set up its buses and parameter container before anything is added, and its
    // failure is passed straight back.
    const tresult result = SingleComponentEffect::initialize(context);
    if (result != kResultOk)
        return result;

    addAudioInput(u"Stereo Input", SpeakerArr::kStereo);
    addAudioOutput(u"Stereo Output", SpeakerArr::kStereo);
    addEventInput(u"Event Input", 16);

    // Plain range 0 to kMaxGain with default 1.0, so a normalized 0.5 means unity gain, because
    // 0.5 * 2.0 = 1.0.
    parameters.addParameter(new RangeParameter(u"Gain", kGainTag, u"x", 0.0, kMaxGain, 1.0));
    // The kIsBypass flag marks this as the effect's bypass parameter; the value is treated as on
    // above 0.5.
    parameters.addParameter(new RangeParameter(u"Bypass", kBypassTag, nullptr, 0.0, 1.0, 0.0, 0,
                                               ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass));

    // The program list and the program parameter are both filled from kPrograms in the same order,
    // so program index i is kPrograms[i]; with four entries, index i has the normalized value i /
    // 3.
    auto* programs = new ProgramList(u"Factory Presets", kProgramListId, kRootUnitId);
    for (const Program& program : kPrograms)
        programs->addProgram(program.name);
    auto* programParameter = new StringListParameter(u"Programs", kProgramTag, nullptr,
                                                     ParameterInfo::kIsProgramChange | ParameterInfo::kIsList);
    for (const Program& program : kPrograms)
        programParameter->appendString(program.name);
    parameters.addParameter(programParameter);
    addProgramList(programs);
    // The root unit is tied to kProgramListId, which links the list to the unit.
    addUnit(new Unit(u"Root", kRootUnitId, kNoParentUnitId, kProgramListId));
    return kResultOk;
}

tresult PLUGIN_API GainEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts)
{
    const auto monoOrStereo = [](SpeakerArrangement a) { return a == SpeakerArr::kMono || a == SpeakerArr::kStereo; };
    // Only one input bus and one output bus are accepted, each mono or stereo; anything else gets
    // kResultFalse before the base sees it, so the current arrangement stays.
    if (numIns != 1 || numOuts != 1 || !inputs || !outputs || !monoOrStereo(inputs[0]) || !monoOrStereo(outputs[0]))
        return kResultFalse;
    return SingleComponentEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
}

tresult PLUGIN_API GainEffect::setProcessing(TBool /*state*/)
{
    // There is nothing to start or stop, so every state is accepted.
    return kResultOk;
}

void GainEffect::applyParameterChanges(IParameterChanges* changes)
{
    // A null queue set means no parameter changed in this block.
    if (!changes)
        return;
    for (int32 index = 0; index < changes->getParameterCount(); ++index) {
        IParamValueQueue* queue = changes->getParameterData(index);
        if (!queue || queue->getPointCount() <= 0)
            continue;
        int32 offset = 0;
        ParamValue value = 0;
        // Only the last point of each queue counts, so the new value holds for the whole block;
        // with points 0.25 and 0.75, the gain becomes 0.75 * 2.0 = 1.5.
        if (queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
            continue;
        if (queue->getParameterId() == kGainTag)
            gain = static_cast<float>(value * kMaxGain);
        else if (queue->getParameterId() == kBypassTag)
            bypassed = value > 0.5;
    }
}

tresult PLUGIN_API GainEffect::process(ProcessData& data)
{
    // Changes are applied before the early return, so a block with no samples still updates gain
    // and bypass.
    applyParameterChanges(data.inputParameterChanges);
    if (data.numInputs < 1 || data.numOutputs < 1 || data.numSamples <= 0)
        return kResultOk;

    const AudioBusBuffers& in = data.inputs[0];
    AudioBusBuffers& out = data.outputs[0];
    // The factor is read once, so one block never mixes two gains.
    const float factor = bypassed ? 1.0f : gain.load();
    for (int32 channel = 0; channel < out.numChannels; ++channel) {
        float* target = out.channelBuffers32[channel];
        // With no input channels, every output channel is filled with zeros.
        if (in.numChannels <= 0) {
            std::fill(target, target + data.numSamples, 0.0f);
            continue;
        }
        // min maps extra output channels to the last input channel: a mono input feeds both stereo
        // outputs from channel 0.
        const float* source = in.channelBuffers32[std::min(channel, in.numChannels - 1)];
        for (int32 i = 0; i < data.numSamples; ++i)
            target[i] = source[i] * factor;
    }
    // The output is marked as not silent, even when it was filled with zeros.
    out.silenceFlags = 0;
    return kResultOk;
}

tresult PLUGIN_API GainEffect::getState(IBStream* state)
{
    IBStreamer streamer(state, kLittleEndian);
    if (!streamer.writeDouble(static_cast<double>(gain.load())) || !streamer.writeInt32(bypassed ? 1 : 0))
        return kResultFalse;
    return kResultOk;
}

tresult PLUGIN_API GainEffect::setState(IBStream* state)
{
    IBStreamer streamer(state, kLittleEndian);
    double plainGain = 0;
    int32 bypass = 0;
    // A short or failed read returns kResultFalse and leaves gain and bypass as they were.
    if (!streamer.readDouble(plainGain) || !streamer.readInt32(bypass))
        return kResultFalse;
    // Out-of-range stored gains are clamped, so 5.0 becomes 2.0 and -1.0 becomes 0.0.
    gain = static_cast<float>(std::clamp(plainGain, 0.0, kMaxGain));
    bypassed = bypass != 0;
    return kResultOk;
}

tresult PLUGIN_API GainEffect::setComponentState(IBStream* state)
{
    IBStreamer streamer(state, kLittleEndian);
    double plainGain = 0;
    int32 bypass = 0;
    if (!streamer.readDouble(plainGain) || !streamer.readInt32(bypass))
        return kResultFalse;
    // Calls the base directly, so this override's write to gain is skipped; only the controller's
    // values are set, with plain 1.5 becoming normalized 0.75.
    EditControllerEx1::setParamNormalized(kGainTag, plainParamToNormalized(kGainTag, plainGain));
    EditControllerEx1::setParamNormalized(kBypassTag, bypass != 0 ? 1.0 : 0.0);
    return kResultOk;
}

tresult PLUGIN_API GainEffect::setParamNormalized(ParamID tag, ParamValue value)
{
    // The normalized value is turned into a list index, so 1/3 gives index 1 ("Half"). The gain is
    // then set to 0.5 in both the processing and the controller, where the normalized value is
    // 0.25.
    if (tag == kProgramTag) {
        // A program change writes the program's gain into the controller and the processing.
        const auto index = static_cast<int32>(normalizedParamToPlain(kProgramTag, value));
        if (index < 0 || index >= static_cast<int32>(std::size(kPrograms)))
            return kResultFalse;
        const double programGain = kPrograms[index].gain;
        gain = static_cast<float>(programGain);
        return EditControllerEx1::setParamNormalized(kGainTag, programGain / kMaxGain);
    }
    // The base stores the value first; for the gain tag, the audio-side gain then follows it as
    // value times kMaxGain.
    const tresult result = EditControllerEx1::setParamNormalized(tag, value);
    if (tag == kGainTag)
        gain = static_cast<float>(value * kMaxGain);
    return result;
}

} // namespace gaintest
