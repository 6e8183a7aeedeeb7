// VST3Plugin: what the host is told, and when.
//
// Two things change behind the host's back. A program change writes a whole preset into the
// core and the controller, and the host, which reads parameter values only when it is told
// to, keeps showing and automating the old ones (kParamValuesChanged). The latency follows
// the impulse-response mode and its stage switch, and the host compensates with the figure it
// last had (kLatencyChanged).
//
// Threading and timing:
// - restartComponent is called on the UI thread only. The audio thread never calls the host:
//   a host may handle the call at once (deactivate, read every value, take its own locks) and
//   process may neither wait for that nor run it.
// - Not from inside a host call that loads values either (a program change through
//   setParamNormalized, setState, setComponentState): the host is in the middle of changing
//   the plug-in and may hold its own locks around the call; Ardour 7 takes the same lock again
//   in restartComponent and deadlocks. Such a call leaves its news pending and sets
//   `valuesToReport`.
// - The next block (audio thread) then reports the current value of every core parameter in
//   its output parameter changes: data handed back in ProcessData, no call into the host.
//   Hosts pass output changes on to the controller (setParamNormalized, on their UI thread).
//   From then on, any call that sets one value tells the host what is pending; before the
//   report none does, because the host may still be inside its own loading sequence (Ardour 7
//   calls setParamNormalized right after setState, holding the lock restartComponent takes).
//   The open editor's refresh timer, which runs from the host's run loop, tells at any time.
// - The latency is not kept as news: each of those UI-thread turns compares the latency of the
//   current settings with the one the host last had (told, or read through
//   getLatencySamples). A mode change that arrives by automation in the process input queue
//   is stored by the audio thread like any value and heard of at the next turn; VST3 hosts
//   also hand automated values to the controller, which is such a turn.
// - A host that gives no such turn (it neither hands the reported values to the controller
//   nor sets any value, and no editor is open, as Ardour 7 after a program change) is told
//   half a second after the loading call by the plug-in's own thread (DeferredRestartSender),
//   unless a turn has told it meanwhile. That thread is not the host's UI thread, but the only
//   one left that may call the host: the audio thread must not, and inside the loading call
//   the host would wait on itself. A host still inside its loading sequence then only makes
//   the sender wait.
#include "vst3/vst3plugin.h"

#include "core/plugincore.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <utility>

namespace Steinberg {
namespace Vst {
namespace Trevok {

void VST3Plugin::beginControllerCall()
{
    ++controllerCallDepth;
}

void VST3Plugin::endControllerCall(CallKind kind, int32 restartFlags)
{
    pendingRestartFlags |= restartFlags;
    callLoadedValues = callLoadedValues || kind == CallKind::loadsValues;
    if (--controllerCallDepth > 0)
        return;
    controllerCallDepth = 0;
    if (std::exchange(callLoadedValues, false)) {
        // Left for a later turn; the processor's report makes the host give one, and the
        // sender tells a host that gives none.
        if (hasNewsForHost()) {
            valuesToReport.store(true, std::memory_order_release);
            if (restartSender)
                restartSender->schedule();
        }
        return;
    }
    // Until the values are reported, the host may still be inside its own loading sequence:
    // Ardour 7 calls setParamNormalized right after setState while holding the lock that
    // restartComponent takes.
    if (valuesToReport.load(std::memory_order_acquire))
        return;
    tellHost();
}

void VST3Plugin::tellHostWhatChanged()
{
    // The editor's timer runs from the host's run loop, outside any host call.
    if (controllerCallDepth == 0)
        tellHost();
}

bool VST3Plugin::hasNewsForHost() const
{
    return pendingRestartFlags != 0 ||
           latencyOfCurrentSettings() != reportedLatencySamples.load(std::memory_order_relaxed);
}

int32 VST3Plugin::takeNewsForHost()
{
    int32 flags = pendingRestartFlags.exchange(0);
    const int32 latency = latencyOfCurrentSettings();
    if (reportedLatencySamples.exchange(latency, std::memory_order_relaxed) != latency)
        flags |= kLatencyChanged;
    return flags;
}

void VST3Plugin::tellHost()
{
    const int32 flags = takeNewsForHost();
    if (flags != 0 && componentHandler)
        componentHandler->restartComponent(flags);
}

tresult PLUGIN_API VST3Plugin::setComponentHandler(IComponentHandler* handler)
{
    if (restartSender)
        restartSender->setHandler(handler);
    return SingleComponentEffect::setComponentHandler(handler);
}

void VST3Plugin::reportValuesToHost(ProcessData& data)
{
    if (!data.outputParameterChanges || !valuesToReport.exchange(false, std::memory_order_acquire))
        return;
    for (const PluginParameter* parameter : core->parameters) {
        if (!parameter || parameter->valueType == ControlValueType::kMeter)
            continue;
        int32 queueIndex = 0;
        const auto tag = static_cast<ParamID>(parameter->controlID);
        if (IParamValueQueue* queue = data.outputParameterChanges->addParameterData(tag, queueIndex)) {
            int32 pointIndex = 0;
            queue->addPoint(0, parameter->normalizedValue(true), pointIndex);
        }
    }
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
