// VST3Plugin: what the host is told, and when.
//
// Two things change behind the host's back. A program change writes a whole preset into the
// core and the controller, and the host, which reads parameter values only when it is told
// to, keeps showing and automating the old ones (kParamValuesChanged). The latency follows
// the impulse-response mode and its stage switch, and the host compensates with the figure it
// last had (kLatencyChanged).
//
// Threading and timing:
// - restartComponent is called on the host's UI thread only. The audio thread never calls the
//   host: a host may handle the call at once (deactivate, read every value, take its own
//   locks) and process may neither wait for that nor run it. What the processor changes itself
//   (a program from the block's input changes, automation of the impulse-response mode) is
//   taken over at the next turn on the UI thread.
// - When, depends on the host (HostNotificationMode, chosen by initialize):
//   whenTheCallEnds: the outermost controller call tells it as it returns.
//   afterLoadingCalls: a program change or state load leaves its news pending; the next block
//   reports every value in its output parameter changes (data handed back in ProcessData, no
//   call into the host), and from then on any call that sets one value tells the host what is
//   pending; before the report none does, because the host may still be inside its own
//   loading sequence (Ardour 7 calls setParamNormalized right after setState, holding the lock
//   restartComponent takes). A host that gives no such turn within half a second hears of a new
//   latency from the plug-in's own thread (DeferredRestartSender); the values it has from the
//   report.
// - Where the host offers its run loop, a timer on it tells what the processor applied since
//   (a host may never turn its loop, as headless Ardour 8 sessions do not: then its next
//   controller call tells).
// - In every mode the open editor's refresh timer, which runs from the host's run loop, is a
//   turn outside any host call.
// - The latency is not kept as news: each turn compares the latency of the current settings
//   with the one the host last had (told, or read through getLatencySamples).
#include "vst3/vst3plugin.h"

#include "vst3/hosttags.h"
#include "vst3/pluginfactory.h"

#include "editorhost/uithreadgate.h"

#include "core/plugincore.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <utility>

namespace Steinberg {
namespace Vst {
namespace Trevok {

using editorhost::UiThreadGate;

namespace {
// How often the host run loop's timer looks for news. Short enough that a host reading values
// right after its own program change has them, long enough to cost nothing.
constexpr Linux::TimerInterval kHostLoopTimerMilliseconds = 20;
// How long a host with neither run loop nor later turn is given before the own thread tells it.
constexpr std::chrono::milliseconds kOwnThreadGrace{500};
} // namespace

void VST3Plugin::startHostNotification(FUnknown* context)
{
    FUnknown* factoryContext = Steinberg::moduleFactoryHostContext();
    notification = chooseHostNotification(context, factoryContext);
    if (notification.runLoop) {
        hostLoopTimer = std::make_unique<HostLoopTimer>(notification.runLoop, kHostLoopTimerMilliseconds,
                                                        [this] { tellHostWhatChanged(); });
        if (!hostLoopTimer->isRunning()) {
            // A loop that refuses timers is no loop to rely on.
            hostLoopTimer.reset();
            notification.runLoop = nullptr;
            notification.mode = modeWithoutRunLoop(context, factoryContext);
        }
    }
    if (notification.mode == HostNotificationMode::afterLoadingCalls) {
        restartSender = std::make_unique<DeferredRestartSender>(kOwnThreadGrace, [this] {
            // Not while the host is inside a controller call: that call tells when it ends.
            if (controllerCallDepth.load() != 0)
                return DeferredRestartSender::kTryLater;
            return takeLatencyNewsForHost();
        });
        restartSender->setHandler(componentHandler);
    }
}

void VST3Plugin::stopHostNotification()
{
    hostLoopTimer.reset();
    // Before the core goes: the sender asks it for the latency.
    restartSender.reset();
    notification = HostNotificationChoice{};
}

void VST3Plugin::beginControllerCall()
{
    // The outermost call first takes over what the processor applied meanwhile, so that what
    // the call itself sets lands on top of it; the values it sets on the way only add news.
    if (controllerCallDepth++ == 0)
        takeOverProcessorProgram();
}

void VST3Plugin::endControllerCall(CallKind kind, int32 restartFlags)
{
    pendingRestartFlags |= restartFlags;
    callLoadedValues = callLoadedValues || kind == CallKind::loadsValues;
    if (--controllerCallDepth > 0)
        return;
    controllerCallDepth = 0;
    const bool loadedValues = std::exchange(callLoadedValues, false);
    switch (notification.mode) {
    case HostNotificationMode::whenTheCallEnds:
        // Hosts read every value right after their own program change or state load, in the
        // same task, without turning their loop first (JUCE, Ardour 8).
        tellHost();
        return;
    case HostNotificationMode::afterLoadingCalls:
        if (loadedValues) {
            // Left for a later turn; the processor's report gives the host the values, and the
            // sender tells a host that gives no turn of a new latency.
            if (hasNewsForHost()) {
                valuesToReport.store(true, std::memory_order_release);
                if (restartSender)
                    restartSender->schedule();
            }
            return;
        }
        // Until the values are reported, the host may still be inside its own loading sequence.
        if (!valuesToReport.load(std::memory_order_acquire))
            tellHost();
        return;
    }
}

void VST3Plugin::tellHostWhatChanged()
{
    // The timers run from the host's run loop, outside any host call.
    if (controllerCallDepth != 0)
        return;
    // What the takeover sets on the way counts as part of this turn, as in a controller call.
    ++controllerCallDepth;
    takeOverProcessorProgram();
    --controllerCallDepth;
    tellHost();
}

bool VST3Plugin::hasNewsForHost() const
{
    return pendingRestartFlags != 0 ||
           latencyOfCurrentSettings() != reportedLatencySamples.load(std::memory_order_relaxed);
}

int32 VST3Plugin::takeLatencyNewsForHost()
{
    const int32 latency = latencyOfCurrentSettings();
    return reportedLatencySamples.exchange(latency, std::memory_order_relaxed) != latency ? kLatencyChanged : 0;
}

void VST3Plugin::tellHost()
{
    const int32 flags = pendingRestartFlags.exchange(0) | takeLatencyNewsForHost();
    if (flags != 0 && componentHandler)
        componentHandler->restartComponent(flags);
}

tresult PLUGIN_API VST3Plugin::setComponentHandler(IComponentHandler* handler)
{
    const UiThreadGate::HostCall gate;
    if (restartSender)
        restartSender->setHandler(handler);
    return SingleComponentEffect::setComponentHandler(handler);
}

void VST3Plugin::reportValuesToHost(ProcessData& data)
{
    if (!data.outputParameterChanges || !valuesToReport.exchange(false, std::memory_order_acquire))
        return;
    const auto reportedAt = ownReports.now();
    for (std::size_t index = 0; index < core->parameters.size(); ++index) {
        const PluginParameter* parameter = core->parameters[index];
        if (!parameter || parameter->valueType == ControlValueType::kMeter)
            continue;
        int32 queueIndex = 0;
        const auto tag = static_cast<ParamID>(parameter->controlID);
        if (IParamValueQueue* queue = data.outputParameterChanges->addParameterData(tag, queueIndex)) {
            const double normalized = parameter->normalizedValue(true);
            int32 pointIndex = 0;
            if (queue->addPoint(0, normalized, pointIndex) == kResultOk)
                ownReports.reported(index, normalized, reportedAt);
        }
    }
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
