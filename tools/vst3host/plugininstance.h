#pragma once
// One plug-in instance as a host drives it: the component, its audio processor and its edit
// controller (the same object for a single-component plug-in, a second object created from
// the controller class and connected to the component otherwise), with the host context and
// component handler it was given.
//
// Everything goes through the VST3 interfaces; nothing here knows any plug-in's internals.
// Values are normalized (0..1) unless a name says plain.
//
// The module an instance was created from must outlive it.
//
// Threading: the host's UI thread, except what ProcessDriver does on its processing thread.
// Parameter values set here reach the processor as changes at offset 0 of the next block
// that a ProcessDriver runs (takePendingChanges); the hand-over between the two threads is
// guarded, so the driver may run on a thread of its own while the UI thread sets values.

#include "tools/vst3host/componenthandler.h"
#include "tools/vst3host/controllervaluerelay.h"
#include "tools/vst3host/hostcontext.h"
#include "tools/vst3host/hosthabits.h"
#include "tools/vst3host/module.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vst3host {

struct BusDescription
{
    std::string name;
    Steinberg::int32 channelCount = 0;
    Steinberg::Vst::BusType busType = Steinberg::Vst::kMain;
    Steinberg::uint32 flags = 0;
    Steinberg::Vst::SpeakerArrangement arrangement = 0;  // audio buses only
};

struct ParameterDescription
{
    Steinberg::Vst::ParamID id = 0;
    std::string title;
    std::string shortTitle;
    std::string units;
    Steinberg::int32 stepCount = 0;
    Steinberg::Vst::ParamValue defaultNormalized = 0;
    Steinberg::Vst::UnitID unitId = 0;
    Steinberg::int32 flags = 0;
};

struct ProgramListDescription
{
    Steinberg::Vst::ProgramListID id = 0;
    std::string name;
    std::vector<std::string> programs;
};

// What a state load answered: the component's setState and the controller's calls after it
// (StateLoading; of several, the first answer that is not kResultOk), each when the host made
// it.
struct StateLoadResult
{
    Steinberg::tresult component = Steinberg::kResultFalse;
    Steinberg::tresult controller = Steinberg::kResultFalse;
    bool componentCalled = false;
    bool controllerCalled = false;
    bool ok() const
    {
        return (!componentCalled || component == Steinberg::kResultOk) &&
               (!controllerCalled || controller == Steinberg::kResultOk);
    }
};

// What a host keeps of an instance in its project file, as Carla does: the program it last
// chose, and the state, or instead of the state every value its copy holds (Carla with its chunk
// option off).
struct ProjectEntry
{
    std::optional<Steinberg::int32> program;
    std::vector<std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>> values;
    std::vector<char> state;
};

class PluginInstance
{
public:
    // Creates and initializes an instance of `cls` (default: the module's first audio effect
    // class), as a host with `habits`. Null with `error` filled on failure.
    static std::unique_ptr<PluginInstance> create(Module& module, std::string& error, const ClassInfo* cls = nullptr,
                                                  const HostHabits& habits = {});
    // Takes over one reference to a component made elsewhere (a plug-in linked into a test)
    // and initializes it. A component that is not its own controller gets its controller
    // class from `factory`; without one only single-component plug-ins can be driven.
    static std::unique_ptr<PluginInstance> adopt(Steinberg::Vst::IComponent* component, std::string& error,
                                                 Steinberg::IPluginFactory* factory = nullptr);

    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    Steinberg::Vst::IComponent* component() const { return componentPtr; }
    Steinberg::Vst::IAudioProcessor* processor() const { return processorPtr; }
    Steinberg::Vst::IEditController* controller() const { return controllerPtr; }
    Steinberg::Vst::IUnitInfo* unitInfo() const { return unitInfoPtr; }
    bool isSingleComponent() const { return singleComponent; }
    ComponentHandler& handler() { return componentHandler; }
    // The context given to initialize, for a host that terminates the instance and initializes
    // it again.
    HostContext& context() { return hostContext; }

    //--- buses ---
    std::vector<BusDescription> buses(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) const;
    // Proposes `mainInput`/`mainOutput` for bus 0 of each direction and the current
    // arrangement for every other audio bus; answers the plug-in's setBusArrangements.
    Steinberg::tresult setMainArrangements(Steinberg::Vst::SpeakerArrangement mainInput,
                                           Steinberg::Vst::SpeakerArrangement mainOutput);
    // Activates every bus the plug-in flags as active by default and deactivates the others.
    void activateDefaultBuses();

    //--- parameters ---
    std::vector<ParameterDescription> parameters() const;
    std::optional<ParameterDescription> parameter(Steinberg::Vst::ParamID id) const;
    Steinberg::Vst::ParamValue normalizedValue(Steinberg::Vst::ParamID id) const;
    Steinberg::Vst::ParamValue plainValue(Steinberg::Vst::ParamID id) const;
    std::string valueText(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized) const;
    Steinberg::Vst::ParamValue plainToNormalized(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue plain) const;
    // Sets the controller's value and queues the change for the processor (or only one of
    // them, or the controller later through the relay). Answers the controller's answer, or
    // kResultOk when the controller is not called now.
    Steinberg::tresult setParameter(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized,
                                    ValueRoute route = ValueRoute::controllerThenProcessor);
    Steinberg::tresult setParameterPlain(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue plain);
    // Processing thread (or the UI thread while nothing processes). In the order they were set,
    // or one per parameter in parameter order (HostHabits::sendsChangesInParameterOrder).
    std::vector<std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>> takePendingChanges();

    //--- the host's processing lock (HostHabits::locksProcessingAroundLoads) ---
    // Processing thread, around each block: false while the UI thread holds the lock (the
    // block is skipped). Always true for a host without the habit.
    bool tryBeginBlock();
    void endBlock();
    // Processing thread, once a block has begun: whether it must begin with an activation cycle.
    bool takeActivationCycleDue() { return activationCycleDue.exchange(false); }

    //--- programs ---
    // The parameter flagged as program change, if the plug-in has one.
    std::optional<ParameterDescription> programChangeParameter() const;
    std::vector<ProgramListDescription> programLists() const;
    // The names of the programs the program-change parameter selects between.
    std::vector<std::string> programNames() const;
    // Selects a program through the program-change parameter; kInvalidArgument when there is
    // no such parameter or program.
    Steinberg::tresult selectProgram(Steinberg::int32 index, ValueRoute route = ValueRoute::controllerThenProcessor);
    Steinberg::tresult selectProgram(const std::string& name, ValueRoute route = ValueRoute::controllerThenProcessor);
    // The normalized value of the program-change parameter that selects program `index`.
    std::optional<Steinberg::Vst::ParamValue> programValue(Steinberg::int32 index) const;

    //--- the host's late hand-over to the controller (ValueRoute::processorThenController,
    //    output changes a ProcessDriver relays) ---
    ControllerValueRelay& relay();

    //--- state ---
    // The component's state (IComponent::getState); `result` receives its answer.
    std::vector<char> saveState(Steinberg::tresult* result = nullptr) const;
    // IComponent::setState, then the controller's calls, as the host's StateLoading makes them,
    // with one stream over the bytes (and one of its own for IEditController::setState after
    // setComponentState).
    StateLoadResult loadState(const std::vector<char>& bytes);

    //--- the host's project ---
    // The program the host last chose through selectProgram, and the state (withState) or every
    // value its copy holds but the program's own and read-only ones.
    ProjectEntry saveToProject(bool withState) const;
    // Carla 2.5's order: the saved program, then every saved value when there is no state,
    // then the state (loadState) and every value read; program and values travel the way
    // HostHabits::projectValueRoute says.
    void restoreFromProject(const ProjectEntry& entry);

private:
    // HostHabits::reloadsStateOnRestart, at the end of a restartComponent.
    void reloadStateAfterRestart();
    // StateLoading::readBackRewritesValuesOnTheirWay.
    void rewriteValuesOnTheirWay();
    // Holds the processing lock for a host call (HostHabits::locksProcessingAroundLoads), and
    // makes the next block begin with an activation cycle.
    class LockedProcessing
    {
    public:
        explicit LockedProcessing(PluginInstance& instance);
        ~LockedProcessing();
        LockedProcessing(const LockedProcessing&) = delete;
        LockedProcessing& operator=(const LockedProcessing&) = delete;

    private:
        PluginInstance& instance;
    };
    PluginInstance() = default;
    static std::unique_ptr<PluginInstance> adopt(std::unique_ptr<PluginInstance> instance,
                                                 Steinberg::Vst::IComponent* component, std::string& error,
                                                 Steinberg::IPluginFactory* factory);
    bool connectSeparateController(Steinberg::IPluginFactory* factory, std::string& error);

    HostContext hostContext;
    HostContext factoryContext;  // what the factory is given (HostHabits::inFactoryContextOnly)
    ComponentHandler componentHandler;
    Steinberg::IPluginFactory* contextFactory = nullptr;  // holds our context (givesFactoryTheContext)
    std::unique_ptr<ControllerValueRelay> valueRelay;
    Steinberg::Vst::IComponent* componentPtr = nullptr;
    Steinberg::Vst::IAudioProcessor* processorPtr = nullptr;
    Steinberg::Vst::IEditController* controllerPtr = nullptr;
    Steinberg::Vst::IUnitInfo* unitInfoPtr = nullptr;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    bool singleComponent = false;
    StateLoading stateLoading;
    bool reloadingState = false;  // UI thread: the guard against a restart inside the reload
    bool componentInitialized = false;
    bool controllerInitialized = false;
    bool sendsChangesInParameterOrder = false;
    bool locksProcessingAroundLoads = false;
    ValueRoute projectValueRoute = ValueRoute::controllerThenProcessor;
    std::vector<Steinberg::Vst::ParamID> parameterOrder;  // the controller's, for sendsChangesInParameterOrder
    std::optional<Steinberg::int32> lastChosenProgram;    // UI thread
    std::mutex processingLock;                            // locksProcessingAroundLoads
    std::atomic<bool> activationCycleDue{false};
    std::mutex pendingChangesLock;  // the UI thread adds, the processing thread takes
    std::vector<std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>> pendingChanges;
};

} // namespace vst3host
