/*
 * Wraps one plug-in instance. create() has the factory make the component. adopt() initializes it,
 * finds the processor and controller (the same object, or a separate controller that is made,
 * connected and given the component's state) and hooks in the component handler. setParameter
 * records each value with the handler and, per ValueRoute, sends it to the controller and/or
 * queues it under pendingChangesLock; takePendingChanges collects the queue. HostHabits, set at
 * creation, decide how the run loop is offered, how state loads call the plug-in, whether loads
 * take processingLock, and whether restarts reload state.
 */
#include "tools/vst3host/plugininstance.h"

#include "tools/vst3host/runloop.h"
#include "tools/vst3host/text.h"

#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <cmath>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
// Returns a new reference or null. A null object, or any answer other than kResultOk, gives null
// even if the plug-in wrote a pointer.
template <typename Interface>
Interface* query(FUnknown* object)
{
    Interface* result = nullptr;
    if (object && object->queryInterface(Interface::iid, reinterpret_cast<void**>(&result)) != kResultOk)
        result = nullptr;
    return result;
}

template <typename Interface>
void releaseAndClear(Interface*& pointer)
{
    if (pointer)
        pointer->release();
    pointer = nullptr;
}
} // namespace

std::unique_ptr<PluginInstance> PluginInstance::create(Module& module, std::string& error, const ClassInfo* cls,
                                                       const HostHabits& habits)
{
    // With no class given, the first audio effect class of the module is used.
    if (!cls)
        cls = module.firstAudioEffectClass();
    if (!cls) {
        error = "the module has no audio effect class";
        return nullptr;
    }
    // The context exists before the component, so that the factory can be given it first.
    std::unique_ptr<PluginInstance> instance(new PluginInstance);
    using Offer = HostHabits::RunLoopOffer;
    instance->hostContext.setName(habits.name);
    instance->factoryContext.setName(habits.name);
    // The instance context offers the run loop only for the inInstanceContext habit. The factory
    // context always carries the habit's run loop, which may be null.
    instance->hostContext.offerRunLoop(habits.runLoopOffer == Offer::inInstanceContext ? habits.runLoop : nullptr);
    instance->factoryContext.offerRunLoop(habits.runLoop);
    instance->componentHandler.setRestartHabit(habits.restart);
    instance->stateLoading = habits.stateLoading;
    instance->sendsChangesInParameterOrder = habits.sendsChangesInParameterOrder;
    instance->locksProcessingAroundLoads = habits.locksProcessingAroundLoads;
    instance->projectValueRoute = habits.projectValueRoute;
    // The listener keeps a raw pointer to the instance. The handler it is given to is a member of
    // that instance, so the handler cannot call it after the instance is gone.
    if (habits.reloadsStateOnRestart) {
        PluginInstance* host = instance.get();
        instance->componentHandler.setRestartListener([host](int32) { host->reloadStateAfterRestart(); });
    }
    // The factory gets the context only when the run loop is offered through the factory alone.
    // The destructor clears it again before releasing contextFactory.
    if (habits.runLoop && habits.runLoopOffer == Offer::inFactoryContextOnly) {
        if (auto* factory3 = query<IPluginFactory3>(module.factory())) {
            factory3->setHostContext(&instance->factoryContext);
            instance->contextFactory = factory3;  // the query's reference
        }
    }
    void* object = nullptr;
    // On failure the instance is destroyed here; its destructor finds no component and only undoes
    // the factory context set above.
    if (module.factory()->createInstance(cls->cid.data(), IComponent::iid, &object) != kResultOk || !object) {
        error = "the factory cannot create the component of class \"" + cls->name + "\"";
        return nullptr;
    }
    std::unique_ptr<PluginInstance> adopted =
        adopt(std::move(instance), static_cast<IComponent*>(object), error, module.factory());
    // The order list needs the controller, so it is filled after adopt; takePendingChanges sorts
    // by it.
    if (adopted && adopted->sendsChangesInParameterOrder) {
        for (const ParameterDescription& parameter : adopted->parameters())
            adopted->parameterOrder.push_back(parameter.id);
    }
    return adopted;
}

std::unique_ptr<PluginInstance> PluginInstance::adopt(IComponent* component, std::string& error,
                                                      IPluginFactory* factory)
{
    return adopt(std::unique_ptr<PluginInstance>(new PluginInstance), component, error, factory);
}

// The component reference passed in becomes the instance's own. On each failure the returned null
// destroys the instance, and its destructor releases whatever was obtained up to that point.
std::unique_ptr<PluginInstance> PluginInstance::adopt(std::unique_ptr<PluginInstance> instance, IComponent* component,
                                                      std::string& error, IPluginFactory* factory)
{
    if (!component) {
        error = "no component";
        return nullptr;
    }
    instance->componentPtr = component;

    // A plug-in that made objects before failing its initialize frees them in terminate,
    // so the destructor calls terminate after a failed initialize too.
    instance->componentInitialized = true;
    if (instance->componentPtr->initialize(&instance->hostContext) != kResultOk) {
        error = "the component's initialize failed";
        return nullptr;
    }

    instance->processorPtr = query<IAudioProcessor>(instance->componentPtr);
    if (!instance->processorPtr) {
        error = "the component has no IAudioProcessor";
        return nullptr;
    }

    instance->controllerPtr = query<IEditController>(instance->componentPtr);
    // When the component itself answers IEditController, it is a single object, and no separate
    // controller class is asked for.
    instance->singleComponent = instance->controllerPtr != nullptr;
    if (!instance->singleComponent && !instance->connectSeparateController(factory, error))
        return nullptr;

    // Reached only with a controller: either queried above or made by connectSeparateController.
    instance->controllerPtr->setComponentHandler(&instance->componentHandler);
    instance->componentHandler.attach(instance->controllerPtr, instance->processorPtr);
    instance->unitInfoPtr = query<IUnitInfo>(instance->controllerPtr);
    return instance;
}

bool PluginInstance::connectSeparateController(IPluginFactory* factory, std::string& error)
{
    TUID controllerClass{};
    void* object = nullptr;
    // getControllerClassId must answer exactly kResultTrue. A null factory, as adopt may be given,
    // means no separate controller can be made.
    if (!factory || componentPtr->getControllerClassId(controllerClass) != kResultTrue ||
        factory->createInstance(controllerClass, IEditController::iid, &object) != kResultOk || !object) {
        error = "the plug-in has no edit controller";
        return false;
    }
    controllerPtr = static_cast<IEditController*>(object);
    // Set before initialize for the same reason as componentInitialized: terminate runs even after
    // a failed initialize.
    controllerInitialized = true;
    if (controllerPtr->initialize(&hostContext) != kResultOk) {
        error = "the controller's initialize failed";
        return false;
    }

    componentConnection = query<IConnectionPoint>(componentPtr);
    controllerConnection = query<IConnectionPoint>(controllerPtr);
    // The two are connected only if both answer IConnectionPoint; the destructor disconnects under
    // the same condition.
    if (componentConnection && controllerConnection) {
        componentConnection->connect(controllerConnection);
        controllerConnection->connect(componentConnection);
    }

    // The controller starts from the component's state.
    MemoryStream stream;
    if (componentPtr->getState(&stream) == kResultOk) {
        // getState left the position at the end, so the stream is rewound before the controller
        // reads it.
        stream.seek(0, IBStream::kIBSeekSet, nullptr);
        controllerPtr->setComponentState(&stream);
    }
    return true;
}

PluginInstance::~PluginInstance()
{
    // The relay was made from the controller, so it goes first, before any controller reference is
    // dropped.
    valueRelay.reset();
    if (componentConnection && controllerConnection) {
        componentConnection->disconnect(controllerConnection);
        controllerConnection->disconnect(componentConnection);
    }
    releaseAndClear(componentConnection);
    releaseAndClear(controllerConnection);
    releaseAndClear(unitInfoPtr);
    if (controllerPtr)
        controllerPtr->setComponentHandler(nullptr);

    if (singleComponent) {
        releaseAndClear(controllerPtr);  // the same object as the component: one terminate below
    } else if (controllerPtr) {
        // The handler lets go of the controller before the controller's terminate and keeps the
        // processor until the component's terminate.
        componentHandler.attach(nullptr, processorPtr);
        if (controllerInitialized)
            controllerPtr->terminate();
        releaseAndClear(controllerPtr);
    }
    // The component holds the last reference until its release below, so what the handler
    // reads through stays valid through terminate (which ends every call the plug-in makes).
    if (componentPtr && componentInitialized)
        componentPtr->terminate();
    componentHandler.attach(nullptr, nullptr);
    releaseAndClear(processorPtr);
    releaseAndClear(componentPtr);
    // contextFactory is set only by create(), and only from an IPluginFactory3 query, which makes
    // this cast hold.
    if (auto* factory3 = static_cast<IPluginFactory3*>(contextFactory)) {
        factory3->setHostContext(nullptr);  // the context goes with this instance
        releaseAndClear(contextFactory);
    }
}

//--- buses -----------------------------------------------------------------------------

std::vector<BusDescription> PluginInstance::buses(MediaType type, BusDirection dir) const
{
    std::vector<BusDescription> list;
    // Buses whose info the component refuses are left out of the list.
    const int32 count = componentPtr->getBusCount(type, dir);
    for (int32 index = 0; index < count; ++index) {
        BusInfo info{};
        if (componentPtr->getBusInfo(type, dir, index, info) != kResultTrue)
            continue;
        BusDescription bus;
        bus.name = toUtf8(info.name);
        bus.channelCount = info.channelCount;
        bus.busType = info.busType;
        bus.flags = info.flags;
        // Only audio buses have a speaker arrangement; event buses keep the default in
        // BusDescription.
        if (type == kAudio)
            processorPtr->getBusArrangement(dir, index, bus.arrangement);
        list.push_back(bus);
    }
    return list;
}

// Keeps every bus's current arrangement and replaces only the first bus of each direction. With
// outputs {stereo, stereo} and mainOutput mono, the request is {mono, stereo}. The processor's
// answer is returned as is.
tresult PluginInstance::setMainArrangements(SpeakerArrangement mainInput, SpeakerArrangement mainOutput)
{
    std::vector<SpeakerArrangement> inputs;
    std::vector<SpeakerArrangement> outputs;
    for (const BusDescription& bus : buses(kAudio, kInput))
        inputs.push_back(bus.arrangement);
    for (const BusDescription& bus : buses(kAudio, kOutput))
        outputs.push_back(bus.arrangement);
    if (!inputs.empty())
        inputs[0] = mainInput;
    if (!outputs.empty())
        outputs[0] = mainOutput;
    return processorPtr->setBusArrangements(inputs.data(), static_cast<int32>(inputs.size()), outputs.data(),
                                            static_cast<int32>(outputs.size()));
}

// For audio and event buses in both directions, each bus is set active exactly when it carries
// kDefaultActive, so the rest are explicitly deactivated.
void PluginInstance::activateDefaultBuses()
{
    for (MediaType type : {kAudio, kEvent}) {
        for (BusDirection dir : {kInput, kOutput}) {
            const std::vector<BusDescription> list = buses(type, dir);
            for (std::size_t index = 0; index < list.size(); ++index) {
                const bool active = (list[index].flags & BusInfo::kDefaultActive) != 0;
                componentPtr->activateBus(type, dir, static_cast<int32>(index), active);
            }
        }
    }
}

//--- parameters ------------------------------------------------------------------------

namespace {
ParameterDescription describe(const ParameterInfo& info)
{
    ParameterDescription out;
    out.id = info.id;
    out.title = toUtf8(info.title);
    out.shortTitle = toUtf8(info.shortTitle);
    out.units = toUtf8(info.units);
    out.stepCount = info.stepCount;
    out.defaultNormalized = info.defaultNormalizedValue;
    out.unitId = info.unitId;
    out.flags = info.flags;
    return out;
}
} // namespace

// Asks the controller afresh on each call, with no cache. parameter() and programChangeParameter()
// each walk this whole list.
std::vector<ParameterDescription> PluginInstance::parameters() const
{
    std::vector<ParameterDescription> list;
    const int32 count = controllerPtr->getParameterCount();
    for (int32 index = 0; index < count; ++index) {
        ParameterInfo info{};
        if (controllerPtr->getParameterInfo(index, info) == kResultTrue)
            list.push_back(describe(info));
    }
    return list;
}

std::optional<ParameterDescription> PluginInstance::parameter(ParamID id) const
{
    for (const ParameterDescription& description : parameters()) {
        if (description.id == id)
            return description;
    }
    return std::nullopt;
}

ParamValue PluginInstance::normalizedValue(ParamID id) const
{
    return controllerPtr->getParamNormalized(id);
}

ParamValue PluginInstance::plainValue(ParamID id) const
{
    return controllerPtr->normalizedParamToPlain(id, controllerPtr->getParamNormalized(id));
}

std::string PluginInstance::valueText(ParamID id, ParamValue normalized) const
{
    String128 text{};
    if (controllerPtr->getParamStringByValue(id, normalized, text) != kResultTrue)
        return {};
    return toUtf8(text);
}

ParamValue PluginInstance::plainToNormalized(ParamID id, ParamValue plain) const
{
    return controllerPtr->plainParamToNormalized(id, plain);
}

tresult PluginInstance::setParameter(ParamID id, ParamValue normalized, ValueRoute route)
{
    // The handler always records the host's value, whatever the route.
    componentHandler.noteHostValue(id, normalized);
    tresult result = kResultOk;
    // The controller is written for controllerThenProcessor and controllerOnly. Every route except
    // controllerOnly queues the value for the processing side. processorThenController also pushes
    // it to the relay. The result is the controller's answer, or kResultOk when the controller is
    // not written.
    if (route == ValueRoute::controllerThenProcessor || route == ValueRoute::controllerOnly)
        result = controllerPtr->setParamNormalized(id, normalized);
    if (route != ValueRoute::controllerOnly) {
        const std::lock_guard<std::mutex> guard(pendingChangesLock);
        pendingChanges.emplace_back(id, normalized);
    }
    if (route == ValueRoute::processorThenController)
        relay().push(id, normalized);
    return result;
}

// The relay is made on first use by a processorThenController write; the destructor resets it
// before anything else.
ControllerValueRelay& PluginInstance::relay()
{
    if (!valueRelay)
        valueRelay = std::make_unique<ControllerValueRelay>(*controllerPtr);
    return *valueRelay;
}

tresult PluginInstance::setParameterPlain(ParamID id, ParamValue plain)
{
    // The controller converts the plain value; its answer decides what normalized value is
    // written.
    return setParameter(id, plainToNormalized(id, plain));
}

std::vector<std::pair<ParamID, ParamValue>> PluginInstance::takePendingChanges()
{
    std::vector<std::pair<ParamID, ParamValue>> taken;
    {
        const std::lock_guard<std::mutex> guard(pendingChangesLock);
        // The vector is swapped out under the lock, so the lock is held only for the swap.
        taken = std::exchange(pendingChanges, {});
    }
    if (!sendsChangesInParameterOrder)
        return taken;
    // The last value set for each parameter, in the controller's parameter order.
    std::vector<std::pair<ParamID, ParamValue>> ordered;
    // Keeps each parameter's last value only, and drops ids missing from parameterOrder. Example:
    // taken [(5, 0.1), (2, 0.3), (5, 0.9)] with order [2, 5] gives [(2, 0.3), (5, 0.9)].
    for (const ParamID id : parameterOrder) {
        const auto last = std::find_if(taken.rbegin(), taken.rend(), [id](const auto& change) { return change.first == id; });
        if (last != taken.rend())
            ordered.push_back(*last);
    }
    return ordered;
}

bool PluginInstance::tryBeginBlock()
{
    // With the locking habit, a block is skipped while a load holds the lock. endBlock must follow
    // only a true answer here, or it unlocks a lock this thread does not hold.
    return !locksProcessingAroundLoads || processingLock.try_lock();
}

void PluginInstance::endBlock()
{
    if (locksProcessingAroundLoads)
        processingLock.unlock();
}

PluginInstance::LockedProcessing::LockedProcessing(PluginInstance& instance) : instance(instance)
{
    // Blocks until any block in progress ends, so a load never overlaps processing.
    if (instance.locksProcessingAroundLoads)
        instance.processingLock.lock();
}

PluginInstance::LockedProcessing::~LockedProcessing()
{
    if (!instance.locksProcessingAroundLoads)
        return;
    // Set while the lock is still held, so the flag is in place before processing can resume.
    instance.activationCycleDue = true;
    instance.processingLock.unlock();
}

//--- programs --------------------------------------------------------------------------

std::optional<ParameterDescription> PluginInstance::programChangeParameter() const
{
    // The first parameter flagged kIsProgramChange is taken as the program parameter.
    for (const ParameterDescription& description : parameters()) {
        if (description.flags & ParameterInfo::kIsProgramChange)
            return description;
    }
    return std::nullopt;
}

std::vector<ProgramListDescription> PluginInstance::programLists() const
{
    std::vector<ProgramListDescription> lists;
    if (!unitInfoPtr)
        return lists;
    const int32 count = unitInfoPtr->getProgramListCount();
    for (int32 index = 0; index < count; ++index) {
        ProgramListInfo info{};
        if (unitInfoPtr->getProgramListInfo(index, info) != kResultTrue)
            continue;
        ProgramListDescription list;
        list.id = info.id;
        list.name = toUtf8(info.name);
        for (int32 program = 0; program < info.programCount; ++program) {
            String128 name{};
            unitInfoPtr->getProgramName(info.id, program, name);
            list.programs.push_back(toUtf8(name));
        }
        lists.push_back(list);
    }
    return lists;
}

std::vector<std::string> PluginInstance::programNames() const
{
    const auto programParameter = programChangeParameter();
    if (!programParameter)
        return {};

    // The program list of the parameter's unit names the programs...
    if (unitInfoPtr) {
        ProgramListID listId = kNoProgramListId;
        // The loop does not stop at a match, so the last unit with the parameter's unit id
        // decides. If no program list has that id, including kNoProgramListId, the texts below are
        // used.
        for (int32 index = 0; index < unitInfoPtr->getUnitCount(); ++index) {
            UnitInfo unit{};
            if (unitInfoPtr->getUnitInfo(index, unit) == kResultTrue && unit.id == programParameter->unitId)
                listId = unit.programListId;
        }
        for (const ProgramListDescription& list : programLists()) {
            if (list.id == listId)
                return list.programs;
        }
    }
    // ...else the parameter's own texts do.
    std::vector<std::string> names;
    // Plain values 0 to stepCount inclusive: a stepCount of 3 gives 4 names.
    for (int32 index = 0; index <= programParameter->stepCount; ++index)
        names.push_back(valueText(programParameter->id, plainToNormalized(programParameter->id, index)));
    return names;
}

std::optional<ParamValue> PluginInstance::programValue(int32 index) const
{
    const auto programParameter = programChangeParameter();
    // Valid indexes run 0 to stepCount. The normalized value is whatever the controller's
    // plainParamToNormalized gives for that index.
    if (!programParameter || index < 0 || index > programParameter->stepCount)
        return std::nullopt;
    return plainToNormalized(programParameter->id, index);
}

tresult PluginInstance::selectProgram(int32 index, ValueRoute route)
{
    const auto programParameter = programChangeParameter();
    const auto value = programValue(index);
    if (!programParameter || !value)
        return kInvalidArgument;
    // The index is recorded before the write and kept even if the controller refuses.
    // saveToProject stores it.
    lastChosenProgram = index;
    // The write happens with processing held off when the locking habit is on.
    const LockedProcessing locked(*this);
    return setParameter(programParameter->id, *value, route);
}

tresult PluginInstance::selectProgram(const std::string& name, ValueRoute route)
{
    const std::vector<std::string> names = programNames();
    // Names are matched exactly, in programNames order, and the first match wins.
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name)
            return selectProgram(static_cast<int32>(index), route);
    }
    return kInvalidArgument;
}

//--- state -----------------------------------------------------------------------------

std::vector<char> PluginInstance::saveState(tresult* result) const
{
    MemoryStream stream;
    const tresult answer = componentPtr->getState(&stream);
    if (result)
        *result = answer;
    // A stream the component wrote nothing into gives an empty vector. `result`, when given,
    // receives the component's answer.
    const char* data = stream.getData();
    return data ? std::vector<char>(data, data + stream.getSize()) : std::vector<char>{};
}

StateLoadResult PluginInstance::loadState(const std::vector<char>& bytes)
{
    using Call = StateLoading::ControllerCall;
    StateLoadResult result;
    const LockedProcessing locked(*this);
    // The streams only read the caller's bytes; MemoryStream takes a non-const pointer.
    std::vector<char> copy = bytes;
    MemoryStream stream(copy.data(), static_cast<TSize>(copy.size()));
    result.componentCalled = stateLoading.callsComponentSetState;
    if (result.componentCalled)
        result.component = componentPtr->setState(&stream);
    // The controller is called unless the habit is setComponentStateIfRefused and the component
    // was called and accepted. Example: the component answers kResultFalse, so the controller gets
    // setComponentState.
    result.controllerCalled = stateLoading.controllerCall != Call::setComponentStateIfRefused ||
                              !result.componentCalled || result.component != kResultOk;
    if (result.controllerCalled) {
        // Without the rewind, the controller reads on from where the component stopped.
        if (stateLoading.rewinds)
            stream.seek(0, IBStream::kIBSeekSet, nullptr);
        result.controller = stateLoading.controllerCall == Call::controllersOwnSetState
                                ? controllerPtr->setState(&stream)
                                : controllerPtr->setComponentState(&stream);
        // setState gets a fresh stream over the same bytes. A failure of the earlier
        // setComponentState is kept; otherwise setState's answer is reported.
        if (stateLoading.controllerCall == Call::setComponentStateThenOwnSetState) {
            MemoryStream controllerStream(copy.data(), static_cast<TSize>(copy.size()));
            const tresult answer = controllerPtr->setState(&controllerStream);
            if (result.controller == kResultOk)
                result.controller = answer;
        }
    }
    // The handler re-reads the controller's values after the load, so later saves and restores see
    // the loaded values.
    if (stateLoading.readsValuesAfter)
        componentHandler.renewValueCopy();
    if (stateLoading.readsValuesAfter && stateLoading.readBackRewritesValuesOnTheirWay)
        rewriteValuesOnTheirWay();
    return result;
}

// Queued writes and values still on their way through the relay are replaced by the values just
// read. This keeps a write queued before the load from undoing what the load set. Ids the read did
// not return are left alone.
void PluginInstance::rewriteValuesOnTheirWay()
{
    const ComponentHandler::ValueCopy read = componentHandler.valueCopy();
    const std::lock_guard<std::mutex> guard(pendingChangesLock);
    for (auto& [id, value] : pendingChanges) {
        const auto held = read.values.find(id);
        if (held != read.values.end())
            value = held->second;
    }
    if (!valueRelay)
        return;  // nothing on its way to the controller
    for (const auto& [id, value] : read.values)
        valueRelay->rewritePending(id, value);
}

// With state, the entry holds the program and the component state. Without state, it holds the
// handler's copy of each settable value, skipping program-change and read-only parameters.
ProjectEntry PluginInstance::saveToProject(bool withState) const
{
    ProjectEntry entry;
    entry.program = lastChosenProgram;
    if (withState) {
        entry.state = saveState();
        return entry;
    }
    const ComponentHandler::ValueCopy copy = componentHandler.valueCopy();
    for (const ParameterDescription& parameter : parameters()) {
        const auto held = copy.values.find(parameter.id);
        const bool settable = !(parameter.flags & (ParameterInfo::kIsProgramChange | ParameterInfo::kIsReadOnly));
        if (settable && held != copy.values.end())
            entry.values.emplace_back(parameter.id, held->second);
    }
    return entry;
}

void PluginInstance::restoreFromProject(const ProjectEntry& entry)
{
    // The program comes first, so state or values loaded after it override what the program set.
    if (entry.program)
        selectProgram(*entry.program, projectValueRoute);
    if (entry.state.empty()) {
        for (const auto& [id, value] : entry.values)
            setParameter(id, value, projectValueRoute);
        return;
    }
    loadState(entry.state);
}

void PluginInstance::reloadStateAfterRestart()
{
    // loadState can make the controller ask for another restart, which would call back here; the
    // flag ends that loop.
    if (reloadingState)
        return;
    reloadingState = true;
    loadState(saveState());
    const std::vector<ParameterDescription> all = parameters();
    // The [id = id] capture is needed because a lambda cannot capture a structured binding before
    // C++20. Each value the reload produced is sent to the processor only, skipping read-only
    // parameters.
    for (const auto& [id, value] : componentHandler.renewValueCopy()) {
        const auto described = std::find_if(all.begin(), all.end(), [id = id](const auto& p) { return p.id == id; });
        if (described != all.end() && !(described->flags & ParameterInfo::kIsReadOnly))
            setParameter(id, value, ValueRoute::processorOnly);
    }
    reloadingState = false;
}

} // namespace vst3host
