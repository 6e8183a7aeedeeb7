/*
 * Implements one object that is both VST3 component and edit controller. Four bus lists answer the
 * bus queries of IComponent and IAudioProcessor, and processSetup holds the host's last accepted
 * setup. Parameter and unit calls pass through to EditControllerEx1 after index and NaN checks.
 * getBusList maps a media type and direction to one of the four lists, and every bus method that
 * takes an index goes through it and the same range check. Processing, state, routing and I/O-mode
 * calls answer kNotImplemented at this level.
 */
#include "vst3/singlecomponenteffect.h"

#include "vst3/normalizedvalue.h"

namespace Steinberg {
namespace Vst {

// Each BusList is tagged with the media type and direction it holds, and getBusList picks among
// them by these same two values.
SingleComponentEffect::SingleComponentEffect()
    : audioInputs(kAudio, kInput)
    , audioOutputs(kAudio, kOutput)
    , eventInputs(kEvent, kInput)
    , eventOutputs(kEvent, kOutput)
{
    // These values let code that reads processSetup before the host's first accepted
    // setupProcessing find usable numbers.
    processSetup.processMode = kRealtime;
    processSetup.symbolicSampleSize = kSample32;
    processSetup.maxSamplesPerBlock = 1024;
    processSetup.sampleRate = 44100.0;
}

SingleComponentEffect::~SingleComponentEffect() = default;

//--- buses ---------------------------------------------------------------------------

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arrangement, BusType busType,
                                               int32 flags)
{
    // The new bus starts with a reference count of one. Passing false makes the list's IPtr adopt
    // that reference instead of adding another, so the list is the bus's only owner. The returned
    // pointer is borrowed and stays valid only until the buses are removed.
    auto* bus = new AudioBus(name, busType, flags, arrangement);
    audioInputs.emplace_back(bus, false);
    return bus;
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arrangement, BusType busType,
                                                int32 flags)
{
    // Same ownership as addAudioInput: the list owns the bus and the caller only borrows it.
    auto* bus = new AudioBus(name, busType, flags, arrangement);
    audioOutputs.emplace_back(bus, false);
    return bus;
}

EventBus* SingleComponentEffect::addEventInput(const TChar* name, int32 channels, BusType busType, int32 flags)
{
    auto* bus = new EventBus(name, busType, flags, channels);
    eventInputs.emplace_back(bus, false);
    return bus;
}

EventBus* SingleComponentEffect::addEventOutput(const TChar* name, int32 channels, BusType busType, int32 flags)
{
    auto* bus = new EventBus(name, busType, flags, channels);
    eventOutputs.emplace_back(bus, false);
    return bus;
}

tresult SingleComponentEffect::removeAudioBusses()
{
    // Clearing drops each list's only reference, so the buses are freed here. Pointers returned by
    // the add methods must not be used afterwards.
    audioInputs.clear();
    audioOutputs.clear();
    return kResultOk;
}

tresult SingleComponentEffect::removeEventBusses()
{
    eventInputs.clear();
    eventOutputs.clear();
    return kResultOk;
}

tresult SingleComponentEffect::removeAllBusses()
{
    removeAudioBusses();
    removeEventBusses();
    return kResultOk;
}

BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir)
{
    // Any media type other than kAudio or kEvent gives nullptr. Every caller treats that as an
    // invalid request, and getBusCount treats it as zero buses.
    if (type == kAudio)
        return dir == kInput ? &audioInputs : &audioOutputs;
    if (type == kEvent)
        return dir == kInput ? &eventInputs : &eventOutputs;
    return nullptr;
}

tresult SingleComponentEffect::renameBus(MediaType type, BusDirection dir, int32 index, const String128 newName)
{
    BusList* list = getBusList(type, dir);
    // Negative and past-the-end indices are refused before at() is reached. Example: with two
    // buses, index 2 gives kInvalidArgument.
    if (!list || index < 0 || index >= static_cast<int32>(list->size()))
        return kInvalidArgument;
    list->at(index)->setName(newName);
    return kResultTrue;
}

//--- IPluginBase ---------------------------------------------------------------------

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
    return EditControllerEx1::initialize(context);
}

tresult PLUGIN_API SingleComponentEffect::terminate()
{
    // Parameters and buses are emptied before the base terminate runs. After terminate,
    // getBusCount answers 0 and a later initialize starts from empty lists.
    parameters.removeAll();
    removeAllBusses();
    return EditControllerEx1::terminate();
}

//--- IComponent ----------------------------------------------------------------------

tresult PLUGIN_API SingleComponentEffect::getControllerClassId(TUID /*classID*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode(IoMode /*mode*/)
{
    return kNotImplemented;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
    BusList* list = getBusList(type, dir);
    return list ? static_cast<int32>(list->size()) : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info)
{
    BusList* list = getBusList(type, dir);
    if (!list || index < 0 || index >= static_cast<int32>(list->size()))
        return kInvalidArgument;
    // Type and direction come from the request and the bus fills in the rest. A bus whose getInfo
    // fails gives kResultFalse.
    info.mediaType = type;
    info.direction = dir;
    return list->at(index)->getInfo(info) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo(RoutingInfo& /*inInfo*/, RoutingInfo& /*outInfo*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
    BusList* list = getBusList(type, dir);
    if (!list || index < 0 || index >= static_cast<int32>(list->size()))
        return kInvalidArgument;
    list->at(index)->setActive(state);
    return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::setActive(TBool /*state*/)
{
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setState(IBStream* /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::getState(IBStream* /*state*/)
{
    return kNotImplemented;
}

//--- IAudioProcessor -----------------------------------------------------------------

tresult PLUGIN_API SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                             SpeakerArrangement* outputs, int32 numOuts)
{
    // All checks run before any bus changes, so a refused call leaves every arrangement as it was.
    if (numIns < 0 || numOuts < 0)
        return kInvalidArgument;
    if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
        return kInvalidArgument;
    // The host may name fewer arrangements than there are buses, and only the first numIns inputs
    // and numOuts outputs change. Example: with two input buses, numIns 1 updates bus 0 only,
    // while numIns 3 gives kResultFalse.
    if (numIns > static_cast<int32>(audioInputs.size()) || numOuts > static_cast<int32>(audioOutputs.size()))
        return kResultFalse;

    for (int32 index = 0; index < numIns; ++index) {
        // An entry that is not an AudioBus is skipped, and the call still answers kResultTrue.
        if (auto* bus = FCast<AudioBus>(audioInputs[index].get()))
            bus->setArrangement(inputs[index]);
    }
    for (int32 index = 0; index < numOuts; ++index) {
        if (auto* bus = FCast<AudioBus>(audioOutputs[index].get()))
            bus->setArrangement(outputs[index]);
    }
    return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index,
                                                            SpeakerArrangement& arrangement)
{
    BusList* list = getBusList(kAudio, dir);
    if (!list || index < 0 || index >= static_cast<int32>(list->size()))
        return kInvalidArgument;
    if (auto* bus = FCast<AudioBus>(list->at(index).get())) {
        arrangement = bus->getArrangement();
        return kResultTrue;
    }
    return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
    // Only 32-bit float processing is accepted, so kSample64 gives kResultFalse.
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API SingleComponentEffect::getLatencySamples()
{
    return 0;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing(ProcessSetup& setup)
{
    // The virtual call lets a derived class narrow the accepted sample sizes.
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
        return kResultFalse;
    // The whole setup is copied, so processSetup keeps the host's values after the call returns.
    processSetup = setup;
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setProcessing(TBool /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::process(ProcessData& /*data*/)
{
    return kNotImplemented;
}

uint32 PLUGIN_API SingleComponentEffect::getTailSamples()
{
    return kNoTail;
}

uint32 PLUGIN_API SingleComponentEffect::getProcessContextRequirements()
{
    return processContextRequirements.flags();
}

//--- index checks --------------------------------------------------------------------
// The SDK's container and unit list look entries up with at(), which throws for an index
// outside the list; an exception must never leave the module into the host, so a bad
// index is answered with kInvalidArgument here.

tresult PLUGIN_API SingleComponentEffect::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    // Example: with three parameters, indices 0 to 2 pass and 3 is refused.
    if (paramIndex < 0 || paramIndex >= parameters.getParameterCount())
        return kInvalidArgument;
    return EditControllerEx1::getParameterInfo(paramIndex, info);
}

tresult PLUGIN_API SingleComponentEffect::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
    if (unitIndex < 0 || unitIndex >= static_cast<int32>(units.size()))
        return kInvalidArgument;
    return EditControllerEx1::getUnitInfo(unitIndex, info);
}

//--- normalized values from the host ----------------------------------------------------

tresult PLUGIN_API SingleComponentEffect::setParamNormalized(ParamID tag, ParamValue value)
{
    // settableNormalized decides between refusing and limiting. An empty result returns before the
    // base is called, so the stored value stays as it was.
    const std::optional<ParamValue> settable = settableNormalized(value);
    if (!settable)
        return kInvalidArgument;
    return EditControllerEx1::setParamNormalized(tag, *settable);
}

tresult PLUGIN_API SingleComponentEffect::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                                String128 string)
{
    // The output is emptied when one is given, so a host that reads it despite the error finds no
    // stale text.
    if (std::isnan(valueNormalized)) {
        if (string)
            string[0] = 0;
        return kInvalidArgument;
    }
    return EditControllerEx1::getParamStringByValue(tag, convertibleNormalized(valueNormalized), string);
}

ParamValue PLUGIN_API SingleComponentEffect::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized)
{
    return EditControllerEx1::normalizedParamToPlain(tag, convertibleNormalized(valueNormalized));
}

tresult PLUGIN_API SingleComponentEffect::getParamValueByString(ParamID tag, TChar* string,
                                                                ParamValue& valueNormalized)
{
    ParamValue parsed = 0.0;
    // Parsing goes into a local, so the host's valueNormalized is written only on success. A
    // failing base result is passed on unchanged.
    const tresult result = EditControllerEx1::getParamValueByString(tag, string, parsed);
    if (result != kResultTrue)
        return result;
    // A text that the parameter parses to NaN is refused with kResultFalse and leaves the output
    // untouched.
    if (std::isnan(parsed))
        return kResultFalse;
    valueNormalized = convertibleNormalized(parsed);
    return result;
}

ParamValue PLUGIN_API SingleComponentEffect::plainParamToNormalized(ParamID tag, ParamValue plainValue)
{
    // The limit applies to the base's result, whatever plain value the host passed.
    return convertibleNormalized(EditControllerEx1::plainParamToNormalized(tag, plainValue));
}

//--- identity ------------------------------------------------------------------------

tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID iid, void** obj)
{
    // The three interfaces this class adds are matched first. Anything else, including the
    // controller interfaces and FUnknown, goes to EditControllerEx1. On a match QUERY_INTERFACE
    // adds a reference and returns.
    QUERY_INTERFACE(iid, obj, IComponent::iid, IComponent)
    QUERY_INTERFACE(iid, obj, IAudioProcessor::iid, IAudioProcessor)
    QUERY_INTERFACE(iid, obj, IProcessContextRequirements::iid, IProcessContextRequirements)
    return EditControllerEx1::queryInterface(iid, obj);
}

} // namespace Vst
} // namespace Steinberg
