#pragma once
// The host's side of a controller's notifications (IComponentHandler, IUnitHandler). The
// harness has no user interface and no automation lanes, so it records what the plug-in
// reports: edits, restart requests and program-list changes, for tests and diagnostics.
//
// Hosts differ in how they take restartComponent, and RestartHabit plays those ways: record it
// and return, take a long time inside it, or run it on the UI thread and make a caller on any
// other thread wait for that (hosts that marshal calls do), and optionally read every value
// and the latency inside the call, as Ardour does. Each restart is recorded with whether it
// came on the UI thread (the thread that made the handler), as VST3 asks and JUCE asserts.
//
// A host that reads values inside restartComponent (readsValues) keeps them as its own copy,
// the way hosts that cache parameter values do (JUCE reads them only when told; Ardour keeps
// what it read for its session): taken when the handler is attached, renewed by each
// restartComponent, by the plug-in's performEdit and by the values the host sets itself. What
// such a host shows, automates and saves right after its own program change or state load is
// this copy.
//
// Threading: plug-ins call it from the UI thread; the harness reads it on that thread.
// restartComponent may also come from a thread of the plug-in's own (a plug-in telling the
// host of news when the host gave it no UI-thread call), so restart requests and the value
// copy are kept under a lock and read as copies.

#include "tools/vst3host/hostobject.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vst3host {

class RunLoop;

struct RestartHabit
{
    enum class Kind {
        records,                 // records it and returns at once
        blocks,                  // takes `duration` inside the call
        runsOnUiThreadAndWaits,  // from another thread: posted to `uiLoop`, the caller waits
        handledLater,            // recorded; handled at the host's next turn (handleLaterRestarts)
    };
    Kind kind = Kind::records;
    std::chrono::milliseconds duration{0};
    RunLoop* uiLoop = nullptr;
    // Reads, inside the call and on whichever thread runs it (or, handledLater, when the host
    // handles it), the latency for kLatencyChanged and every parameter value for
    // kParamValuesChanged.
    bool readsValues = false;
};

class ComponentHandler : public Steinberg::Vst::IComponentHandler, public Steinberg::Vst::IUnitHandler
{
public:
    struct Edit
    {
        enum Kind { Begin, Perform, End } kind;
        Steinberg::Vst::ParamID id;
        Steinberg::Vst::ParamValue value;
    };
    struct ProgramListChange
    {
        Steinberg::Vst::ProgramListID listId;
        Steinberg::int32 programIndex;
    };

    virtual ~ComponentHandler() = default;

    struct Restart
    {
        Steinberg::int32 flags;
        bool onUiThread;
    };

    const std::vector<Edit>& edits() const { return editLog; }
    std::vector<Steinberg::int32> restartRequests() const;
    std::vector<Restart> restarts() const;
    // Restarts that came on another thread than the UI thread.
    std::size_t restartsOffTheUiThread() const;
    // Restarts that came while the host was still handling another (a plug-in telling the host
    // from inside what the host does about its restart).
    std::size_t nestedRestarts() const { return nestedRestartCount.load(); }
    // Whether a restartComponent is being handled now, on any thread (its log entry comes first,
    // the values it reads after).
    bool restartUnderWay() const { return restartsUnderWay.load() != 0; }
    // A caller that waited for the UI thread and gave up (runsOnUiThreadAndWaits, 10 s): the
    // host would have been frozen.
    bool waitedInVain() const { return gaveUpWaiting.load(); }
    void setRestartHabit(RestartHabit habit) { restartHabit = habit; }
    // RestartHabit::handledLater: the host's turn on its UI thread (JUCE's message thread)
    // handles the restarts requested since its last turn, all flags at once.
    void handleLaterRestarts();
    // What readsValues reads through; set by the instance once it has them. Takes the first
    // copy of the values and the latency.
    void attach(Steinberg::Vst::IEditController* controller, Steinberg::Vst::IAudioProcessor* processor);

    struct ValueCopy
    {
        std::map<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue> values;
        Steinberg::uint32 latencySamples = 0;
    };
    // The host's own copy of the values and the latency (see above).
    ValueCopy valueCopy() const;
    // A value the host sets itself: its copy has it at once.
    void noteHostValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized);
    // Reads every value into the copy now; answers those that differ from what it held.
    std::vector<std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>> renewValueCopy();
    // Called at the end of every restartComponent, on the thread that runs it (a habit the
    // instance plays); an empty function for none.
    using RestartListener = std::function<void(Steinberg::int32 flags)>;
    void setRestartListener(RestartListener listener) { restartListener = std::move(listener); }
    const std::vector<ProgramListChange>& programListChanges() const { return listChanges; }
    void clear();
    // Called after each performEdit is recorded (a host habit the editor session plays);
    // an empty function for none.
    using EditListener = std::function<void(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue)>;
    void setPerformEditListener(EditListener listener) { performEditListener = std::move(listener); }

    //--- IComponentHandler ---
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue valueNormalized) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) SMTG_OVERRIDE;

    //--- IUnitHandler ---
    Steinberg::tresult PLUGIN_API notifyUnitSelection(Steinberg::Vst::UnitID unitId) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API notifyProgramListChange(Steinberg::Vst::ProgramListID listId,
                                                          Steinberg::int32 programIndex) SMTG_OVERRIDE;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return refs.add(); }
    Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return refs.remove(); }

private:
    void takeRestart(Steinberg::int32 flags, bool onUiThread);
    void readValues(Steinberg::int32 flags);

    std::vector<Edit> editLog;
    const std::thread::id uiThread = std::this_thread::get_id();
    RestartHabit restartHabit;
    Steinberg::Vst::IEditController* attachedController = nullptr;
    Steinberg::Vst::IAudioProcessor* attachedProcessor = nullptr;
    std::atomic<bool> gaveUpWaiting{false};
    std::atomic<int> restartsUnderWay{0};
    std::atomic<std::size_t> nestedRestartCount{0};
    std::atomic<Steinberg::int32> laterRestartFlags{0};  // handledLater
    mutable std::mutex restartLock;
    std::vector<Restart> restartLog;  // under restartLock
    ValueCopy copy;                   // under restartLock
    std::vector<ProgramListChange> listChanges;
    EditListener performEditListener;
    RestartListener restartListener;
    HostOwnedCount refs;
};

} // namespace vst3host
