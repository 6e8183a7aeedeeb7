// VST3Plugin: state stream, program change, controller values and program names. UI thread;
// processing reads and writes the same core parameters on the audio thread, each value one
// 32-bit atomic store.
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

} // namespace

tresult PLUGIN_API VST3Plugin::getState(IBStream* state)
{
    if (!core)
        return kResultFalse;
    return StateChunk::write(state, core->parameters, bypass.load(std::memory_order_relaxed)) ? kResultOk
                                                                                                 : kResultFalse;
}

tresult PLUGIN_API VST3Plugin::setState(IBStream* state)
{
    if (!core)
        return kResultFalse;
    StateChunkReader reader(state);
    if (!reader.readHeader())
        return kResultFalse;
    for (PluginParameter* parameter : core->parameters) {
        if (!parameter)
            continue;
        double stored = 0.0;
        if (!reader.readValue(stored))
            return kResultFalse;  // the values read so far stay applied
        // Straight into the value, never the smoothing target; the core takes it up at its
        // next parameter sync.
        if (const auto value = loadableValue(*parameter, stored))
            parameter->value.store(*value, std::memory_order_relaxed);
    }
    bool bypassed = false;
    if (!reader.readBypass(bypassed)) {
        bypass.store(false, std::memory_order_relaxed);
        return kResultFalse;
    }
    bypass.store(bypassed, std::memory_order_relaxed);
    setParamNormalized(BYPASS_ID, bypassed ? 1.0 : 0.0);
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream* state)
{
    if (!core)
        return kResultFalse;
    StateChunkReader reader(state);
    if (!reader.readHeader())
        return kResultFalse;
    for (const PluginParameter* corePart : core->parameters) {
        if (!corePart)
            continue;
        double stored = 0.0;
        if (!reader.readValue(stored))
            return kResultFalse;
        const auto tag = static_cast<ParamID>(corePart->controlID);
        Parameter* hostParameter = getParameterObject(tag);
        if (!hostParameter)
            continue;
        const ParamValue normalized = hostParameter->toNormalized(stored);
        // A NaN would stay in the controller (the SDK clamps only ordered values) and break
        // its text display; the controller keeps its value instead.
        if (!std::isnan(normalized))
            EditControllerEx1::setParamNormalized(tag, normalized);
        sendPageSelectorReset();
    }
    bool bypassed = false;
    if (!reader.readBypass(bypassed)) {
        bypass.store(false, std::memory_order_relaxed);
        return kResultFalse;
    }
    bypass.store(bypassed, std::memory_order_relaxed);
    return kResultOk;
}

tresult VST3Plugin::applyPlainValue(ParamID tag, ParamValue actualValue)
{
    Parameter* hostParameter = getParameterObject(tag);
    if (!hostParameter)
        return kResultFalse;
    const tresult result = EditControllerEx1::setParamNormalized(tag, hostParameter->toNormalized(actualValue));
    sendPageSelectorReset();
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
    if (tag == PROGRAM_CHANGE_ID)
        return applyProgramChange(*settable);
    const tresult result = EditControllerEx1::setParamNormalized(tag, *settable);
    if (core)
        core->writeParameterValue(tag, normalizedParamToPlain(tag, *settable));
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
