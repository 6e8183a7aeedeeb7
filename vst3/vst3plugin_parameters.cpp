// VST3Plugin: registration of the host parameters, the program list and the root unit (UI
// thread, inside initialize), and the host's reading of a value. Registration order is the order in which the host sees the
// parameters: the core's parameters (control IDs as tags), the MIDI-controller parameters,
// "Bypass", then "MyPresets".
#include "vst3/vst3plugin.h"

#include "vst3/hosttags.h"
#include "vst3/peakparameter.h"
#include "vst3/taperparameters.h"
#include "vst3/utf16text.h"
#include "vst3/vstparamupdatequeue.h"

#include "editorhost/uithreadgate.h"

#include "core/plugincore.h"

#include <string>

namespace Steinberg {
namespace Vst {
namespace Trevok {

using editorhost::UiThreadGate;

namespace {

// Chooses the host parameter class by the core parameter's taper, and every other taper gets a
// RangeParameter. Each is automatable, continuous (step count 0) and in the root unit, with the
// control ID as its tag. The caller takes the returned object and hands it to the parameter
// container.
Parameter* makeNumericParameter(const PluginParameter& p, const std::u16string& title, const std::u16string& units)
{
    const auto tag = static_cast<ParamID>(p.controlID);
    const int32 flags = ParameterInfo::kCanAutomate;
    switch (p.taper) {
    case ParameterTaper::kLog:
        return new LogParameter(title.c_str(), tag, units.c_str(), p.minValue, p.maxValue, p.defaultValue, 0, flags,
                                kRootUnitId);
    case ParameterTaper::kAntiLog:
        return new AntiLogParameter(title.c_str(), tag, units.c_str(), p.minValue, p.maxValue, p.defaultValue, 0,
                                    flags, kRootUnitId);
    case ParameterTaper::kVoltOctave:
        return new VoltOctaveParameter(title.c_str(), tag, units.c_str(), p.minValue, p.maxValue, p.defaultValue, 0,
                                       flags, kRootUnitId);
    default:
        return new RangeParameter(title.c_str(), tag, units.c_str(), p.minValue, p.maxValue, p.defaultValue, 0, flags,
                                  kRootUnitId);
    }
}

Parameter* makeListParameter(const PluginParameter& p, const std::u16string& title)
{
    auto* list = new StringListParameter(title.c_str(), static_cast<ParamID>(p.controlID), nullptr,
                                         ParameterInfo::kCanAutomate | ParameterInfo::kIsList, kRootUnitId);
    for (const std::string& entry : p.listEntries)
        list->appendString(utf16FromUtf8(entry).c_str());
    // The controller starts on the core's default entry, so that the host shows (and resets
    // to) the entry the core actually uses.
    if (list->getInfo().stepCount > 0) {
        // A step count above 0 means at least two entries. The core's default entry index becomes
        // a fraction of the step count: with three entries (step count 2), default 1 gives 0.5.
        const ParamValue normalizedDefault = list->toNormalized(p.defaultValue);
        list->getInfo().defaultNormalizedValue = normalizedDefault;
        list->setNormalized(normalizedDefault);
    }
    return list;
}

} // namespace

// Registration order here fixes the order the host lists the parameters in. "MyPresets" is added
// later, by registerProgramList.
void VST3Plugin::registerHostParameters()
{
    size_t index = 0;
    for (const PluginParameter* parameter : core->parameters) {
        if (parameter)
            registerCoreParameter(*parameter, index);
        // The index also advances past null slots, so it stays the position in core->parameters.
        // applyInputValue finds that same position with std::find to pick the parameter's update
        // queue.
        ++index;
    }
    registerMidiControllerParameters();
    parameters.addParameter(new RangeParameter(u"Bypass", BYPASS_ID, u"", 0.0, 1.0, 0.0, 0,
                                               ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kRootUnitId));
}

// Meters and read-only values become read-only PeakParameters that start at 0. String lists become
// list parameters, and everything else becomes a numeric parameter. Integer values are shown with
// no decimals.
void VST3Plugin::registerCoreParameter(const PluginParameter& p, size_t index)
{
    const std::u16string title = utf16FromUtf8(p.name);
    const std::u16string units = utf16FromUtf8(p.units);
    const auto tag = static_cast<ParamID>(p.controlID);

    switch (p.valueType) {
    case ControlValueType::kMeter:
    case ControlValueType::kReadOnly: {
        auto* peak = new PeakParameter(ParameterInfo::kIsReadOnly, tag, title.c_str());
        peak->setNormalized(0.0);
        parameters.addParameter(peak);
        break;
    }
    case ControlValueType::kStringList:
        parameters.addParameter(makeListParameter(p, title));
        break;
    default: {
        Parameter* numeric = makeNumericParameter(p, title, units);
        numeric->setPrecision(p.valueType == ControlValueType::kInt ? 0 : p.displayPrecision);
        parameters.addParameter(numeric);
        break;
    }
    }

    // An update queue exists only under sample-accurate automation and only for a slot that
    // parameterUpdateQueues already has room for. It carries the parameter's range and the shared
    // granularity. The processor later hands it the host's queue for each block.
    if (sampleAccurateAutomation && index < parameterUpdateQueues.size()) {
        auto queue = std::make_unique<VSTParamUpdateQueue>();
        queue->initialize(p.minValue, p.maxValue, &automationGranularity);
        parameterUpdateQueues[index] = std::move(queue);
    }
}

// Creates kMidiControllerParameterCount parameters, tagged MIDI_CC_ID_BASE + n.
// getMidiControllerAssignment maps a controller number to the same tag. For example, n = 64 gives
// "midiCC_64", while 128 and 129 are renamed.
void VST3Plugin::registerMidiControllerParameters()
{
    for (int32 n = 0; n < kMidiControllerParameterCount; ++n) {
        std::string title = "midiCC_" + std::to_string(n);
        if (n == 128)
            title = "midiAT";
        else if (n == 129)
            title = "midiPB";
        // Controller 7 (channel volume) rests at full scale.
        const double defaultValue = n == 7 ? 1.0 : 0.0;
        parameters.addParameter(new RangeParameter(utf16FromUtf8(title).c_str(), MIDI_CC_ID_BASE + n, u"", 0.0, 1.0,
                                                   defaultValue, 0, ParameterInfo::kCanAutomate, kRootUnitId));
    }
}

// Without presets there is no program-change parameter, no program list and no unit. The processor
// then skips program changes because programCount is 0.
void VST3Plugin::registerProgramList()
{
    if (core->presets.empty())
        return;

    auto* programChange =
        new StringListParameter(u"MyPresets", PROGRAM_CHANGE_ID, u"", ParameterInfo::kIsProgramChange, kRootUnitId);
    auto* programs = new ProgramList(u"Factory Presets", FACTORY_PROGRAM_LIST_ID, kRootUnitId);
    // Both lists are appended in preset order, so entry i of "MyPresets" and program i of the list
    // both name preset i. programIndex relies on this when it turns a normalized value back into a
    // preset.
    for (uint32_t index = 0; index < core->presets.size(); ++index) {
        const std::u16string name = utf16FromUtf8(core->presetNameAt(index));
        programChange->appendString(name.c_str());
        programs->addProgram(name.c_str());
    }
    parameters.addParameter(programChange);
    addProgramList(programs);
    // The root unit points at the factory program list, which is what ties "MyPresets" to the
    // host's program handling.
    addUnit(new Unit(u"Root", kRootUnitId, kNoParentUnitId, FACTORY_PROGRAM_LIST_ID));
}

ParamValue PLUGIN_API VST3Plugin::getParamNormalized(ParamID tag)
{
    // Like getState and setParamNormalized, the read runs under a HostCall gate for as long as it
    // lasts.
    const UiThreadGate::HostCall gate;
    return SingleComponentEffect::getParamNormalized(tag);
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
