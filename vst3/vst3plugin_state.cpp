// VST3Plugin: state stream, program change, controller values and program names. UI thread;
// processing reads and writes the same core parameters on the audio thread, each value one
// 32-bit atomic store. What the host must hear of after these calls (new values after a
// program, a new latency) is told from here, on the UI thread (see vst3plugin.h).
#include "vst3/vst3plugin.h"

#include "vst3/hosttags.h"
#include "vst3/normalizedvalue.h"
#include "vst3/pluginhostconnector.h"
#include "vst3/statechunk.h"

#include "editorhost/uithreadgate.h"

#include "shell/valuerules.h"

#include "core/plugincore.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Steinberg {
namespace Vst {
namespace Trevok {

using editorhost::UiThreadGate;

namespace {

// What a stored value may put into a parameter (shell/valuerules.h): a finite value limited to
// the parameter's range; NaN or infinity leaves the parameter as it was.
std::optional<float> loadableValue(const PluginParameter& parameter, double stored)
{
    return valuerules::loadable(stored, parameter.minValue, parameter.maxValue);
}

// Calls `load(parameter, value)` for every core parameter whose stored value may be loaded, by
// the rule above.
template <typename Load>
void forEachLoadableValue(const std::vector<PluginParameter*>& parameters, const StateChunk::Content& content,
                          Load load)
{
    std::size_t next = 0;
    for (PluginParameter* parameter : parameters) {
        if (!parameter)
            continue;
        if (const auto value = loadableValue(*parameter, content.values[next++]))
            load(*parameter, *value);
    }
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
    const UiThreadGate::HostCall gate;
    if (!core)
        return kResultFalse;
    return StateChunk::write(state, core->parameters, bypass.load(std::memory_order_relaxed)) ? kResultOk
                                                                                                 : kResultFalse;
}

// A state holds the whole plug-in, so both state calls load all of it the same way, into the
// core (the sound), the bypass flag and the controller (every host parameter of a core
// parameter, the editor's page among them, and "Bypass"). Either call alone, or both in either
// order, leaves the same plug-in: hosts that treat this single-component effect as one object
// load a state through setState alone, hand setComponentState a stream setState has already
// read, or give the controller alone its state, and then read, show, save and send back
// whatever the controller answers.
//
// A refused stream (one that ends before its last field) changes nothing: the values, the
// bypass flag and the controller stay as they were.
//
// The host hears of a load as of a program (kParamValuesChanged), once: when it changed a
// value of the core or the controller, or the bypass flag (the sound changes even when the
// controller already showed that flag). A second call finds everything in place, and a load of
// exactly what the plug-in holds (hosts save and restore the state on every restartComponent)
// changes nothing and tells nothing.
//
// The controller call spans the reading too: a host may turn its run loop while the stream is
// read (a host's stream reading a file, say), and nothing may tell it anything before the call
// returns. A refused load still ends as a loading call, so a host that waits on itself inside
// its own loading calls is not told inside this one.
tresult PLUGIN_API VST3Plugin::setState(IBStream* state)
{
    const UiThreadGate::HostCall gate;
    if (!core)
        return kResultFalse;
    beginControllerCall();
    const std::optional<StateChunk::Content> content = StateChunk::read(state, chunkValueCount(core->parameters));
    if (!content) {
        endControllerCall(CallKind::loadsValues);
        return kResultFalse;
    }
    bool soundChanges = false;
    {
        // A program the processor is applying meanwhile does not mix into the state; one that
        // arrives later is the host's newer choice (or the skipped copy of an older one).
        ProgramWritingTurn turn(programChanges);
        soundChanges = loadIntoCore(*content);
        controllerGeneration = programChanges.stateLoaded();
        stateLoadAwaitsBlock.store(true, std::memory_order_release);
    }
    soundChanges = soundChanges || bypass.load(std::memory_order_relaxed) != content->bypassed;
    bypass.store(content->bypassed, std::memory_order_relaxed);
    const ParamValue bypassValue = content->bypassed ? 1.0 : 0.0;
    const bool bypassShownChanges = getParamNormalized(BYPASS_ID) != bypassValue;
    applyOwnValue(BYPASS_ID, bypassValue);
    const bool controllerChanges = loadIntoController(*content) || bypassShownChanges;
    endControllerCall(CallKind::loadsValues, soundChanges || controllerChanges ? kParamValuesChanged : 0);
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream* state)
{
    return setState(state);
}

// Inside the arbiter's writing turn. Straight into each value, never the smoothing target; the
// core takes them up at its next parameter sync. True when a value changed.
bool VST3Plugin::loadIntoCore(const StateChunk::Content& content)
{
    bool changed = false;
    forEachLoadableValue(core->parameters, content, [&changed](PluginParameter& parameter, float value) {
        changed = changed || parameter.value.load(std::memory_order_relaxed) != value;
        parameter.value.store(value, std::memory_order_relaxed);
    });
    return changed;
}

// The loaded values as the controller's values of the core parameters' host parameters, by
// the rule the core's loading applies, so that controller and core agree (an open editor
// follows, to the page the state holds). True when a value changed as the core and the state
// hold values: actual, in single precision (a preset's value and the same value read back from
// a state differ only below that).
bool VST3Plugin::loadIntoController(const StateChunk::Content& content)
{
    const auto held = [](const Parameter& hostParameter) {
        return static_cast<float>(hostParameter.toPlain(hostParameter.getNormalized()));
    };
    bool changed = false;
    forEachLoadableValue(core->parameters, content, [&](PluginParameter& parameter, float value) {
        const auto tag = static_cast<ParamID>(parameter.controlID);
        Parameter* hostParameter = getParameterObject(tag);
        if (!hostParameter)
            return;
        const float before = held(*hostParameter);
        EditControllerEx1::setParamNormalized(tag, convertibleNormalized(hostParameter->toNormalized(value)));
        changed = changed || held(*hostParameter) != before;
    });
    return changed;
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
    const UiThreadGate::HostCall gate;
    return setNormalized(tag, value, ValueSource::host);
}

tresult VST3Plugin::applyOwnValue(ParamID tag, ParamValue value)
{
    return setNormalized(tag, value, ValueSource::plugin);
}

tresult VST3Plugin::setNormalized(ParamID tag, ParamValue value, ValueSource source)
{
    const std::optional<ParamValue> settable = settableNormalized(value);
    if (!settable)
        return kInvalidArgument;  // NaN: nothing changes
    beginControllerCall();
    if (tag != PROGRAM_CHANGE_ID) {
        // The processor's own report handed back by the host changes nothing: by now it is
        // the value the parameter has, or one a later change overtook. The plug-in's own
        // values (the user's edits, the page-selector reset after a program) apply whatever
        // their value; like any value, they end the wait for the report.
        const bool isOwnReport = arrivalIsOwnReport(tag, *settable);
        const bool echo = isOwnReport && source == ValueSource::host;
        const tresult result = echo ? kResultOk : applyNormalizedValue(tag, *settable);
        endControllerCall(CallKind::setsOneValue);
        return result;
    }
    const uint32_t generationBefore = controllerGeneration;
    const tresult result = applyProgramChange(*settable);
    // The host keeps showing (and automating from) the old values until it hears of the new.
    const bool applied = controllerGeneration != generationBefore;
    endControllerCall(CallKind::loadsValues, applied ? kParamValuesChanged : 0);
    return result;
}

bool VST3Plugin::arrivalIsOwnReport(ParamID tag, ParamValue value)
{
    if (!core)
        return false;
    const PluginParameter* parameter = core->findParameter(tag);
    if (!parameter)
        return false;
    const auto position = std::find(core->parameters.begin(), core->parameters.end(), parameter);
    return ownReports.valueArrives(static_cast<std::size_t>(position - core->parameters.begin()), value);
}

tresult VST3Plugin::applyNormalizedValue(ParamID tag, ParamValue value)
{
    const tresult result = EditControllerEx1::setParamNormalized(tag, value);
    if (core)
        core->writeParameterValue(tag, normalizedParamToPlain(tag, value));
    return result;
}

// The program-change parameter's own conversion (a list of programCount entries): the
// integer part of programCount × value, at most the last program.
uint32_t VST3Plugin::programIndex(ParamValue normalized) const
{
    if (programCount == 0)
        return 0;
    const auto scaled = static_cast<uint32_t>(normalized * programCount);
    return std::min(scaled, programCount - 1);
}

// Writes the chosen preset into the core and the controller, unless it is the copy of a
// change the processor applied already (then the controller takes that over below, as at any
// turn). "MyPresets" follows the program, so a host reading it back sees the program it chose,
// and the editor turns to its first page, a value the plug-in sets itself.
tresult VST3Plugin::applyProgramChange(ParamValue value)
{
    if (!getParameterObject(PROGRAM_CHANGE_ID) || !core)
        return kResultFalse;
    const uint32_t index = programIndex(value);
    const PresetInfo* preset = core->presetAt(index);
    if (!preset)
        return kResultFalse;

    ProgramWritingTurn turn(programChanges);
    const ProgramChangeArbiter::Decision decision =
        programChanges.arrive(ProgramChangeArbiter::Path::controller, index);
    if (!decision.apply)
        return kResultTrue;
    writePresetIntoCore(*preset);
    controllerGeneration = decision.generation;
    const tresult result = writePresetIntoController(index, *preset);
    sendPageSelectorReset();
    return result;
}

// Any thread, inside the arbiter's writing turn.
void VST3Plugin::writePresetIntoCore(const PresetInfo& preset)
{
    for (const PresetValue& entry : preset.presetParameters)
        core->writeParameterValue(entry.controlID, entry.actualValue);
    core->writeParameterValue(kPageSelectorTag, 0.0);
}

// UI thread: the preset's values and the program-change parameter, as the controller's values;
// the editor's page is the caller's to set. Answers the result of the last value set.
tresult VST3Plugin::writePresetIntoController(uint32_t program, const PresetInfo& preset)
{
    tresult result = kResultFalse;
    for (const PresetValue& entry : preset.presetParameters) {
        result = EditControllerEx1::setParamNormalized(entry.controlID,
                                                       plainParamToNormalized(entry.controlID, entry.actualValue));
    }
    EditControllerEx1::setParamNormalized(PROGRAM_CHANGE_ID, plainParamToNormalized(PROGRAM_CHANGE_ID, program));
    return result;
}

// UI thread, as the outermost controller call begins (the values it sets count as part of it).
void VST3Plugin::takeOverProcessorProgram()
{
    const ProgramChangeArbiter::Newest newest = programChanges.newest();
    if (newest.generation == controllerGeneration)
        return;
    controllerGeneration = newest.generation;
    // A program the controller applied or a state it loaded is in the controller already.
    if (newest.program == ProgramChangeArbiter::kNoProgram || newest.path != ProgramChangeArbiter::Path::processor)
        return;
    const PresetInfo* preset = core ? core->presetAt(newest.program) : nullptr;
    if (!preset)
        return;
    writePresetIntoController(newest.program, *preset);
    takeOverValuesSetOverProgram(*preset);
    pendingRestartFlags |= kParamValuesChanged;
}

// Where the core holds another value than the program wrote, the processor applied a value
// the host set on top of the program, for the same block or a later one: the controller takes
// it. The processor reports it as well, or reported the program's value before the host's
// arrived (JUCE-based hosts then hand back that report in place of the value they set), and a
// report coming back changes nothing, so the controller must hold the core's value already.
void VST3Plugin::takeOverValuesSetOverProgram(const PresetInfo& preset)
{
    const auto takeOver = [this](ParamID tag, float coreValue) {
        if (Parameter* hostParameter = getParameterObject(tag))
            EditControllerEx1::setParamNormalized(tag, convertibleNormalized(hostParameter->toNormalized(coreValue)));
    };
    for (const PresetValue& entry : preset.presetParameters) {
        const auto coreValue = static_cast<float>(core->parameterValue(entry.controlID));
        if (entry.controlID != kPageSelectorTag && coreValue != static_cast<float>(entry.actualValue))
            takeOver(entry.controlID, coreValue);
    }
    // A program turns the editor to its first page, whatever page the preset stores: the
    // processor turned the core's page with the program, and a page the host set since is on
    // top of it. The controller takes the core's page like the values above, not as a value the
    // plug-in sets itself, which would end the wait for the processor's report of the first
    // page: handed back late, that report would then turn the page the host set back to the first.
    takeOver(kPageSelectorTag, static_cast<float>(core->parameterValue(kPageSelectorTag)));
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
