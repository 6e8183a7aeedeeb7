// VST3Plugin: state stream, program change, controller values and program names. UI thread;
// processing reads and writes the same core parameters on the audio thread, each value one
// 32-bit atomic store. What the host must hear of after these calls (new values after a
// program, a new latency) is told from here, on the UI thread (see vst3plugin.h).
#include "vst3/vst3plugin.h"

#include "vst3/hosttags.h"
#include "vst3/normalizedvalue.h"
#include "vst3/pluginhostconnector.h"
#include "vst3/statechunk.h"

#include "core/plugincore.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

// What a stored value may put into a parameter. Streams this plug-in wrote hold only values
// inside each parameter's range; anything else comes from a damaged or foreign stream. Taken
// as it is, such a value reaches the amplifier at the next parameter sync and can turn the
// output non-finite (a cabinet cutoff beyond the Nyquist frequency, a push of zero, gains
// that multiply past the float range, NaN anywhere). So a finite value is limited to the
// range, and NaN or infinity leaves the parameter as it was.
std::optional<float> loadableValue(const PluginParameter& parameter, double stored)
{
    if (!std::isfinite(stored))
        return std::nullopt;
    if (parameter.minValue <= parameter.maxValue)
        stored = std::clamp(stored, parameter.minValue, parameter.maxValue);
    return static_cast<float>(stored);
}

// Values in a chunk of this core: one per registered parameter.
std::size_t chunkValueCount(const std::vector<PluginParameter*>& parameters)
{
    return static_cast<std::size_t>(
        std::count_if(parameters.begin(), parameters.end(), [](const PluginParameter* p) { return p != nullptr; }));
}

} // namespace

tresult PLUGIN_API VST3Plugin::getState(IBStream* state)
{
    if (!core)
        return kResultFalse;
    return StateChunk::write(state, core->parameters, bypass.load(std::memory_order_relaxed)) ? kResultOk
                                                                                                 : kResultFalse;
}

// A refused stream (one that ends before its last field) changes nothing: the values, the
// bypass flag and the controller stay as they were.
tresult PLUGIN_API VST3Plugin::setState(IBStream* state)
{
    if (!core)
        return kResultFalse;
    const std::optional<StateChunk::Content> content = StateChunk::read(state, chunkValueCount(core->parameters));
    if (!content)
        return kResultFalse;
    beginControllerCall();
    std::size_t next = 0;
    for (PluginParameter* parameter : core->parameters) {
        if (!parameter)
            continue;
        // Straight into the value, never the smoothing target; the core takes it up at its
        // next parameter sync.
        if (const auto value = loadableValue(*parameter, content->values[next++]))
            parameter->value.store(*value, std::memory_order_relaxed);
    }
    bypass.store(content->bypassed, std::memory_order_relaxed);
    setParamNormalized(BYPASS_ID, content->bypassed ? 1.0 : 0.0);
    endControllerCall(CallKind::loadsValues);
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream* state)
{
    if (!core)
        return kResultFalse;
    const std::optional<StateChunk::Content> content = StateChunk::read(state, chunkValueCount(core->parameters));
    if (!content)
        return kResultFalse;
    beginControllerCall();
    std::size_t next = 0;
    for (const PluginParameter* corePart : core->parameters) {
        if (!corePart)
            continue;
        const double stored = content->values[next++];
        const auto tag = static_cast<ParamID>(corePart->controlID);
        Parameter* hostParameter = getParameterObject(tag);
        if (!hostParameter)
            continue;
        // The rule setState applies to the core, so that controller and core agree.
        if (const auto value = loadableValue(*corePart, stored))
            EditControllerEx1::setParamNormalized(tag, convertibleNormalized(hostParameter->toNormalized(*value)));
        sendPageSelectorReset();
    }
    bypass.store(content->bypassed, std::memory_order_relaxed);
    endControllerCall(CallKind::loadsValues);
    return kResultOk;
}

tresult VST3Plugin::applyPlainValue(ParamID tag, ParamValue actualValue)
{
    Parameter* hostParameter = getParameterObject(tag);
    if (!hostParameter)
        return kResultFalse;
    if (std::isnan(actualValue))
        return kInvalidArgument;
    beginControllerCall();
    const tresult result =
        EditControllerEx1::setParamNormalized(tag, convertibleNormalized(hostParameter->toNormalized(actualValue)));
    sendPageSelectorReset();
    endControllerCall(CallKind::setsOneValue);
    return result;
}

void VST3Plugin::sendPageSelectorReset()
{
    if (!hostConnector)
        return;
    HostMessage message;
    message.messageCode = kHostMessageUpdateParameters;
    GuiParameterUpdate firstPage;
    firstPage.controlID = kPageSelectorTag;
    firstPage.actualValue = 0.0;
    message.parameterUpdates.push_back(firstPage);
    hostConnector->deliverHostMessage(message);
}

tresult PLUGIN_API VST3Plugin::setParamNormalized(ParamID tag, ParamValue value)
{
    const std::optional<ParamValue> settable = settableNormalized(value);
    if (!settable)
        return kInvalidArgument;  // NaN: nothing changes
    beginControllerCall();
    if (tag != PROGRAM_CHANGE_ID) {
        const tresult result = applyNormalizedValue(tag, *settable);
        endControllerCall(CallKind::setsOneValue);
        return result;
    }
    const tresult result = applyProgramChange(*settable);
    // The host keeps showing (and automating from) the old values until it hears of the new.
    endControllerCall(CallKind::loadsValues, result == kResultTrue ? kParamValuesChanged : 0);
    return result;
}

tresult VST3Plugin::applyNormalizedValue(ParamID tag, ParamValue value)
{
    const tresult result = EditControllerEx1::setParamNormalized(tag, value);
    if (core)
        core->writeParameterValue(tag, normalizedParamToPlain(tag, value));
    return result;
}

// Writes the chosen preset into the core and the controller. "MyPresets" keeps its value.
tresult VST3Plugin::applyProgramChange(ParamValue value)
{
    Parameter* programChange = getParameterObject(PROGRAM_CHANGE_ID);
    if (!programChange || !core)
        return kResultFalse;
    const auto index = static_cast<int32>(programChange->toPlain(value));
    const PresetInfo* preset = core->presetAt(static_cast<uint32_t>(index));
    if (!preset)
        return kResultFalse;

    tresult result = kResultFalse;
    for (const PresetValue& entry : preset->presetParameters) {
        core->writeParameterValue(entry.controlID, entry.actualValue);
        result = EditControllerEx1::setParamNormalized(entry.controlID,
                                                       plainParamToNormalized(entry.controlID, entry.actualValue));
    }
    sendPageSelectorReset();
    return result;
}

tresult PLUGIN_API VST3Plugin::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
    if (listId != FACTORY_PROGRAM_LIST_ID)
        return kResultFalse;
    Parameter* programChange = getParameterObject(PROGRAM_CHANGE_ID);
    if (!programChange || !name)
        return kResultFalse;
    // Only existing programs have names: the list parameter would throw for an index below 0
    // and repeat its last entry for one past the end.
    const int32 programCount = programChange->getInfo().stepCount + 1;
    if (programIndex < 0 || programIndex >= programCount)
        return kResultFalse;
    programChange->toString(programChange->toNormalized(programIndex), name);
    return kResultOk;
}

void PLUGIN_API VST3Plugin::update(FUnknown* changedUnknown, int32 message)
{
    auto* list = FCast<ProgramList>(changedUnknown);
    if (!list)
        return;
    const bool ours = std::any_of(programLists.begin(), programLists.end(),
                                  [list](const IPtr<ProgramList>& held) { return held.get() == list; });
    if (ours)
        EditControllerEx1::update(changedUnknown, message);
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
