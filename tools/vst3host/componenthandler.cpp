/*
 * Records what a plug-in's controller reports to its host and plays one of several host ways of
 * taking restartComponent. Edits and program-list changes go into plain vectors. Restart requests
 * and the host's copy of values and latency sit under restartLock, because restartComponent may
 * come from another thread. readValues refreshes that copy through the attached controller and
 * processor. It is called on attach, on restarts when readsValues is set, and from renewValueCopy.
 * performEdit and noteHostValue update single entries.
 */
#include "tools/vst3host/componenthandler.h"

#include "tools/vst3host/runloop.h"

#include <condition_variable>
#include <memory>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Empties the three logs. The value copy and the atomic counters (nested restarts, gave-up flag,
// pending later flags) keep their state.
void ComponentHandler::clear()
{
    editLog.clear();
    {
        std::lock_guard<std::mutex> guard(restartLock);
        restartLog.clear();
    }
    listChanges.clear();
}

tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id)
{
    editLog.push_back({Edit::Begin, id, 0.0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue valueNormalized)
{
    editLog.push_back({Edit::Perform, id, valueNormalized});
    // The plug-in's own edit updates the host's copy at once, before any listener sees it.
    noteHostValue(id, valueNormalized);
    if (performEditListener)
        performEditListener(id, valueNormalized);
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit(ParamID id)
{
    editLog.push_back({Edit::End, id, 0.0});
    return kResultOk;
}

// Answers a copy taken under the lock, so callers may hold it while restarts keep arriving on
// other threads.
std::vector<int32> ComponentHandler::restartRequests() const
{
    std::lock_guard<std::mutex> guard(restartLock);
    std::vector<int32> flags;
    for (const Restart& restart : restartLog)
        flags.push_back(restart.flags);
    return flags;
}

std::vector<ComponentHandler::Restart> ComponentHandler::restarts() const
{
    std::lock_guard<std::mutex> guard(restartLock);
    return restartLog;
}

// Counts log entries whose thread was not the one that constructed the handler.
std::size_t ComponentHandler::restartsOffTheUiThread() const
{
    std::lock_guard<std::mutex> guard(restartLock);
    std::size_t count = 0;
    for (const Restart& restart : restartLog)
        count += restart.onUiThread ? 0 : 1;
    return count;
}

void ComponentHandler::attach(IEditController* controller, IAudioProcessor* processor)
{
    attachedController = controller;
    attachedProcessor = processor;
    // The first copy is read only when both interfaces are given; passing nulls detaches, and
    // later reads then skip the missing side.
    if (controller && processor)
        readValues(kParamValuesChanged | kLatencyChanged);
}

ComponentHandler::ValueCopy ComponentHandler::valueCopy() const
{
    std::lock_guard<std::mutex> guard(restartLock);
    return copy;
}

void ComponentHandler::noteHostValue(ParamID id, ParamValue normalized)
{
    std::lock_guard<std::mutex> guard(restartLock);
    copy.values[id] = normalized;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
    // uiThread is the thread that constructed the handler, not the thread currently running a
    // loop.
    const bool onUiThread = std::this_thread::get_id() == uiThread;
    // Only a caller off the UI thread with a loop to post to is marshalled. A call on the UI
    // thread, or one with no uiLoop, falls through to takeRestart directly, because waiting for
    // its own thread's loop would never finish.
    if (restartHabit.kind == RestartHabit::Kind::runsOnUiThreadAndWaits && !onUiThread && restartHabit.uiLoop) {
        // Marshalled: the UI thread runs it at its loop's next turn; this caller waits.
        struct Done
        {
            std::mutex lock;
            std::condition_variable changed;
            bool done = false;
        };
        // Shared ownership keeps Done alive for the posted job even when the caller has stopped
        // waiting and returned.
        auto done = std::make_shared<Done>();
        restartHabit.uiLoop->post([this, flags, done] {
            takeRestart(flags, true);
            std::lock_guard<std::mutex> guard(done->lock);
            done->done = true;
            done->changed.notify_all();
        });
        std::unique_lock<std::mutex> guard(done->lock);
        // After 10 s the caller stops waiting and still answers kResultOk. The posted job may run
        // later, and only gaveUpWaiting shows the timeout.
        if (!done->changed.wait_for(guard, std::chrono::seconds(10), [&] { return done->done; }))
            gaveUpWaiting = true;
    } else if (restartHabit.kind == RestartHabit::Kind::handledLater) {
        {
            std::lock_guard<std::mutex> guard(restartLock);
            restartLog.push_back({flags, onUiThread});
        }
        // Flags from several requests are ORed together, so kParamValuesChanged followed by
        // kLatencyChanged is handled later as one call carrying both bits.
        laterRestartFlags |= flags;
    } else {
        takeRestart(flags, onUiThread);
    }
    return kResultOk;
}

void ComponentHandler::handleLaterRestarts()
{
    // Takes and clears the collected flags in one atomic step, so a request arriving during the
    // handling below waits for the next turn. These restarts were already logged when they came,
    // and they do not count in restartsUnderWay.
    const int32 flags = laterRestartFlags.exchange(0);
    if (flags == 0)
        return;
    if (restartHabit.readsValues)
        readValues(flags);
    if (restartListener)
        restartListener(flags);
}

void ComponentHandler::takeRestart(int32 flags, bool onUiThread)
{
    // A count above zero on entry means another restart is still being handled, on this thread
    // through a listener or read, or on another thread.
    if (restartsUnderWay++ > 0)
        ++nestedRestartCount;
    {
        // The log entry comes before the values are read, as restartUnderWay's comment promises.
        std::lock_guard<std::mutex> guard(restartLock);
        restartLog.push_back({flags, onUiThread});
    }
    if (restartHabit.readsValues)
        readValues(flags);
    if (restartHabit.kind == RestartHabit::Kind::blocks)
        std::this_thread::sleep_for(restartHabit.duration);
    if (restartListener)
        restartListener(flags);
    --restartsUnderWay;
}

// Compares with exact equality, so any change in the normalized value is reported. Ids present
// before but missing from the fresh read are not reported.
std::vector<std::pair<ParamID, ParamValue>> ComponentHandler::renewValueCopy()
{
    const std::map<ParamID, ParamValue> before = valueCopy().values;
    readValues(kParamValuesChanged);
    std::vector<std::pair<ParamID, ParamValue>> changed;
    for (const auto& [id, value] : valueCopy().values) {
        const auto held = before.find(id);
        if (held == before.end() || held->second != value)
            changed.emplace_back(id, value);
    }
    return changed;
}

// Reads through the plug-in with no lock of ours held (the plug-in may take its own).
void ComponentHandler::readValues(int32 flags)
{
    // getLatencySamples is called before the lock is taken, and only the store happens under it.
    if ((flags & kLatencyChanged) && attachedProcessor) {
        const uint32 latency = attachedProcessor->getLatencySamples();
        std::lock_guard<std::mutex> guard(restartLock);
        copy.latencySamples = latency;
    }
    if (!(flags & kParamValuesChanged) || !attachedController)
        return;
    // Built in a local map and swapped in whole. Ids whose getParameterInfo fails are left out,
    // and entries that noteHostValue set for ids outside the controller's list are dropped.
    std::map<ParamID, ParamValue> values;
    const int32 count = attachedController->getParameterCount();
    for (int32 index = 0; index < count; ++index) {
        ParameterInfo info{};
        if (attachedController->getParameterInfo(index, info) == kResultOk)
            values[info.id] = attachedController->getParamNormalized(info.id);
    }
    std::lock_guard<std::mutex> guard(restartLock);
    copy.values = std::move(values);
}

tresult PLUGIN_API ComponentHandler::notifyUnitSelection(UnitID /*unitId*/)
{
    // Unit selection is accepted and not recorded.
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::notifyProgramListChange(ProgramListID listId, int32 programIndex)
{
    listChanges.push_back({listId, programIndex});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::queryInterface(const TUID iid, void** obj)
{
    // FUnknown is answered with the IComponentHandler base, as the class has two FUnknown bases.
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IUnitHandler::iid, IUnitHandler)
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host
