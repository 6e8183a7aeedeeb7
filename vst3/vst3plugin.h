#pragma once
// VST3Plugin: the product's VST3 audio processor and edit controller in one object.
//
// It owns the PluginCore and the connectors and queues through which the core talks to the
// host side, and presents the core to the host as buses, host parameters (one per core
// parameter, 130 MIDI-controller parameters, "Bypass" and the program-change parameter
// "MyPresets"), and the program list "Factory Presets".
//
// The operations are spread over files by concern:
//   vst3plugin.cpp                   identity, creation, initialize/terminate
//   vst3plugin_parameters.cpp        host parameters, program list and unit
//   vst3plugin_process.cpp           process, meters, MIDI mapping
//   vst3plugin_inputchanges.cpp      the host's parameter changes of a block
//   vst3plugin_setup.cpp             activation, processing set-up, bus arrangements
//   vst3plugin_state.cpp             state, program change, controller values
//   vst3plugin_hostnotification.cpp  what the host is told, and when
//
// Threading: process (and what it calls) runs on the host's audio thread; everything else on
// its UI thread. Calls that touch what the editor and the run-loop callbacks touch (values,
// states, programs, the view, initialize and terminate) pass the UI thread gate
// (UiThreadGate), since some hosts turn their run loop from a second thread. initialize and terminate write the owned objects that process reads; hosts
// never run them at the same time. Core parameter values are single 32-bit atomic stores that
// both threads make; `bypass` is an atomic flag for the same reason.
//
// Program changes may reach the plug-in through the controller (setParamNormalized of the
// program-change parameter), through the processor (the block's input parameter changes), or
// both; ProgramChangeArbiter applies each choice once and the last one last. The processor
// applies its programs into the core at once and reports the values in the block's output
// parameter changes; the controller takes them over at its next turn on the UI thread.
//
// What the host is told (vst3plugin_hostnotification.cpp): kParamValuesChanged after a
// program change, kLatencyChanged when the impulse-response mode or its stage switch changes
// the latency; restartComponent only ever on the host's UI thread, never from process, at the
// moment the host's kind allows (HostNotificationMode). getLatencySamples answers from the
// current settings at any time.
#include "shell/bypassdelay.h"
#include "vst3/deferredrestartsender.h"
#include "vst3/hostlooptimer.h"
#include "vst3/hostnotificationmode.h"
#include "vst3/hostscalefactors.h"
#include "vst3/ownreportechoes.h"
#include "vst3/programchangearbiter.h"
#include "vst3/singlecomponenteffect.h"
#include "vst3/statechunk.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class PluginCore;
class PluginParameter;
struct PresetInfo;
struct AudioBlockInfo;
struct HostTimeInfo;

namespace Steinberg {
namespace Vst {
class IParamValueQueue;

namespace Trevok {

class GUIPluginConnector;
class PluginEditor;
class PluginHostConnector;
class VSTMIDIEventQueue;
class VSTParamUpdateQueue;

class VST3Plugin : public SingleComponentEffect, public IMidiMapping
{
public:
    VST3Plugin();
    ~VST3Plugin() override;

    // The factory's create function: a new plug-in with one reference, as IAudioProcessor.
    static FUnknown* createInstance(void* context);
    // The class identifier parsed from PluginCore::vst3ClassIDText, bytes in Windows GUID
    // order. Kept in a module-wide slot that each call renews and terminate clears.
    static const FUID& getClassFUID();

    //--- IPluginBase (one implementation for every interface path) -----------------------
    tresult PLUGIN_API initialize(FUnknown* context) SMTG_OVERRIDE;
    tresult PLUGIN_API terminate() SMTG_OVERRIDE;

    //--- IComponent / IAudioProcessor ---------------------------------------------------
    tresult PLUGIN_API setActive(TBool state) SMTG_OVERRIDE;
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) SMTG_OVERRIDE;
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) SMTG_OVERRIDE;
    uint32 PLUGIN_API getLatencySamples() SMTG_OVERRIDE;
    uint32 PLUGIN_API getTailSamples() SMTG_OVERRIDE;
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) SMTG_OVERRIDE;
    tresult PLUGIN_API process(ProcessData& data) SMTG_OVERRIDE;

    //--- state (getState/setState answer IComponent; setState also IEditController) ------
    tresult PLUGIN_API getState(IBStream* state) SMTG_OVERRIDE;
    tresult PLUGIN_API setState(IBStream* state) SMTG_OVERRIDE;
    tresult PLUGIN_API setComponentState(IBStream* state) SMTG_OVERRIDE;

    //--- IEditController / IUnitInfo ----------------------------------------------------
    // NaN is ignored (kInvalidArgument); any other value is limited to 0..1 first.
    tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) SMTG_OVERRIDE;
    // A value the plug-in sets itself (an edit in its editor, a message of its core such as the
    // page-selector reset): as setParamNormalized, but never taken for the host handing back a
    // value the processor reported, whatever its value.
    tresult applyOwnValue(ParamID tag, ParamValue value);
    // Read inside the UI thread gate: an editor edit or a timer on another of the host's
    // threads may be writing it.
    ParamValue PLUGIN_API getParamNormalized(ParamID tag) SMTG_OVERRIDE;
    tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) SMTG_OVERRIDE;
    tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) SMTG_OVERRIDE;
    IPlugView* PLUGIN_API createView(FIDString name) SMTG_OVERRIDE;

    //--- IMidiMapping -------------------------------------------------------------------
    tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                   ParamID& id) SMTG_OVERRIDE;

    //--- FObject / ComponentBase --------------------------------------------------------
    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) SMTG_OVERRIDE;
    tresult receiveText(const char8* text) SMTG_OVERRIDE;

    //--- processing and state helpers ----------------------------------------------------
    bool applyInputParameterChanges(ProcessData& data);
    // Audio thread: one value of the block's input changes, other than a program change.
    void applyInputValue(ParamID tag, IParamValueQueue& queue, ParamValue value, int32 blockFrames);
    void sendMeterValues(ProcessData& data, bool bypassed);
    bool queueMidiControllerEvent(ParamID tag, ParamValue normalized);
    void fillHostTimeInfo(ProcessData& data, HostTimeInfo& hostTime);
    tresult applyPlainValue(ParamID tag, ParamValue actualValue);
    // UI thread, outside any host call: takes over what the processor changed and tells the
    // host what it has not heard yet (new values after a program, a latency other than the one
    // it last had). The editor's refresh timer and the host run loop's timer call it.
    void tellHostWhatChanged();
    // The clock that dates the processor's reports and the values handed back (tests: their
    // own, so that a report's lifetime passes without waiting). While nothing processes.
    void setReportClock(OwnReportEchoes::ClockReading reading) { ownReports.setClock(reading); }

    //--- identity -----------------------------------------------------------------------
    OBJ_METHODS(VST3Plugin, SingleComponentEffect)
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE;
    REFCOUNT_METHODS(SingleComponentEffect)

    // Owned objects; made by initialize, deleted by terminate (or, failing that, by the
    // destructor). Read by the editor's view and by tests.
    PluginCore* pluginCore() const { return core.get(); }
    GUIPluginConnector* editorConnector() const { return guiConnector.get(); }
    PluginHostConnector* coreHostConnector() const { return hostConnector.get(); }
    VSTMIDIEventQueue* midiQueue() const { return midiEventQueue.get(); }
    bool isBypassed() const { return bypass.load(std::memory_order_relaxed); }

    // The views createView made that still exist (UI thread). terminate tells each of them
    // before it deletes the core and the connectors the view points to; a view holds a
    // reference on the plug-in, so the plug-in outlives every view on this list.
    void viewCreated(PluginEditor* view);
    void viewDestroyed(PluginEditor* view);
    // The screen's scale the host last gave one of this instance's views, if it gave one:
    // every view made later starts from it. It belongs to the screen, not to the sound: no
    // parameter, not in the state. UI thread.
    std::optional<double> hostContentScaleFactor() const { return lastHostContentScale; }
    void rememberHostContentScaleFactor(std::optional<double> factor) { lastHostContentScale = factor; }
    // Whether a factor this host tells its views is its scale, or a default that says nothing
    // (hostscalefactors.h). UI thread.
    bool isHostsContentScale(double factor) const { return isTheHostsScale(hostScaleFactors, factor); }

private:
    void registerHostParameters();
    void registerCoreParameter(const ::PluginParameter& parameter, size_t index);
    void registerMidiControllerParameters();
    void registerProgramList();
    void addDefaultBuses();
    void sendPageSelectorReset();
    // UI thread: a loaded state into the core (inside the arbiter's writing turn) and into the
    // controller, every value; each answers whether a value changed.
    bool loadIntoCore(const StateChunk::Content& content);
    bool loadIntoController(const StateChunk::Content& content);
    // The factory program a normalized value of the program-change parameter selects.
    uint32_t programIndex(ParamValue normalized) const;
    tresult applyProgramChange(ParamValue value);
    tresult applyNormalizedValue(ParamID tag, ParamValue value);
    enum class ValueSource { host, plugin };
    tresult setNormalized(ParamID tag, ParamValue value, ValueSource source);
    // UI thread: a value arrives for `tag`. Ends the wait for the processor's report of it;
    // true when the value is that report coming back (in time, before any other value).
    bool arrivalIsOwnReport(ParamID tag, ParamValue value);
    // Audio thread: a program change among the block's input parameter changes; one the host
    // queued before a state load is not applied.
    void takeProgramFromProcessor(uint32_t program, bool queuedBeforeLoad);
    void writePresetIntoCore(const PresetInfo& preset);
    // UI thread: the controller takes over a program the processor applied since its last turn,
    // with the values the host set on top of it (the editor's page among them) in the same block
    // or since.
    void takeOverProcessorProgram();
    void takeOverValuesSetOverProgram(const PresetInfo& preset);
    tresult writePresetIntoController(uint32_t program, const PresetInfo& preset);
    void renderBlock(ProcessData& data);
    void writeBypassedBlock(const AudioBlockInfo& block, uint32_t frames);
    static void writeSilence(AudioBusBuffers& bus, uint32_t frames);
    int32 latencyOfCurrentSettings() const;
    // UI thread. Brackets each controller call that may change what the host must hear of.
    // The outermost call begins by taking over a program the processor applied meanwhile.
    // Calls nested in it (the page-selector reset inside a program change goes through
    // setParamNormalized) only add their flags; when the outermost call ends, the host is told
    // as its kind allows (HostNotificationMode).
    enum class CallKind { setsOneValue, loadsValues };
    void beginControllerCall();
    void endControllerCall(CallKind kind, int32 restartFlags = 0);
    bool hasNewsForHost() const;
    // kLatencyChanged when the latency differs from the one the host last had, which it now
    // has (any thread); otherwise 0.
    int32 takeLatencyNewsForHost();
    // UI thread: tells the host the pending restart flags and a new latency.
    void tellHost();
    // initialize / terminate: the way this host is told, and what that way needs.
    void startHostNotification(FUnknown* context);
    void stopHostNotification();
    // Audio thread: the current value of every core parameter, once, after a call that left
    // news pending.
    void reportValuesToHost(ProcessData& data);

    std::vector<PluginEditor*> liveViews;
    std::optional<double> lastHostContentScale;  // UI thread
    HostScaleFactors hostScaleFactors = HostScaleFactors::theHostsOwn;  // chosen by initialize (UI thread)
    HostNotificationChoice notification;          // chosen by initialize (UI thread)
    std::unique_ptr<HostLoopTimer> hostLoopTimer;  // only where the host offers its run loop
    ProgramChangeArbiter programChanges;
    // The arbiter's generation whose values the controller holds (UI thread).
    uint32_t controllerGeneration = 0;
    // Audio thread: a program the processor could not take in its block (the UI thread was
    // writing one); tried again at the next block, and whether it was queued before a load.
    uint32_t deferredProcessorProgram = ProgramChangeArbiter::kNoProgram;
    bool deferredProgramQueuedBeforeLoad = false;
    // Set on the UI thread by every state load, taken by the next block on the audio thread:
    // what that block brings, the host queued before the load.
    std::atomic<bool> stateLoadAwaitsBlock{false};
    uint32_t programCount = 0;  // factory programs; set by initialize
    OwnReportEchoes ownReports;
    // The latency the host last had: told through restartComponent or read through
    // getLatencySamples. Written on the UI thread and by getLatencySamples, which some hosts
    // call from their engine thread; hence atomic, relaxed: a value of its own.
    std::atomic<int32> reportedLatencySamples{0};
    // Written on the UI thread; the restart sender's thread reads the depth and takes the flags.
    std::atomic<int32> controllerCallDepth{0};
    bool callLoadedValues = false;  // UI thread: the current outermost call did
    std::atomic<int32> pendingRestartFlags{0};
    // The next block reports every value: set on the UI thread when a loading call leaves its
    // news for later, or on the audio thread when the processor applied a program; taken by
    // the next block (audio thread).
    std::atomic<bool> valuesToReport{false};
    // Between setActive(true) and setActive(false); bus arrangements are fixed meanwhile.
    // UI thread.
    bool active = false;
    std::unique_ptr<PluginCore> core;
    std::unique_ptr<GUIPluginConnector> guiConnector;
    std::unique_ptr<PluginHostConnector> hostConnector;
    std::unique_ptr<VSTMIDIEventQueue> midiEventQueue;
    // afterLoadingCalls only. Made by initialize, stopped and deleted by terminate before the
    // core goes.
    std::unique_ptr<DeferredRestartSender> restartSender;
    // Written by the walk (audio) and state loading (UI). Relaxed: the flag is a value of its
    // own and publishes no other data (a state load publishes its values through
    // stateLoadAwaitsBlock, and stores the flag after that).
    std::atomic<bool> bypass{false};
    BypassDelay bypassDelay;          // audio thread; cleared by setActive
    bool hasSidechain = false;
    // One per core parameter in registration order; only with sample-accurate automation.
    std::vector<std::unique_ptr<VSTParamUpdateQueue>> parameterUpdateQueues;
    int32 automationGranularity = 1;
    bool sampleAccurateAutomation = false;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
