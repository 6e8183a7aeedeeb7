/*
 * Holds at most one pending normalized value per controller parameter and hands them to the
 * controller in one batch. The constructor fixes the parameter order once, from the controller.
 * push and rewritePending write under the lock from any thread. flush takes the whole batch under
 * the lock, then calls the controller without it.
 */
#include "tools/vst3host/controllervaluerelay.h"

#include "tools/vst3host/parameterchanges.h"

#include <algorithm>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The order is read once here; parameters the controller lists later are not known to the relay,
// and their values are dropped.
ControllerValueRelay::ControllerValueRelay(IEditController& editController) : controller(editController)
{
    const int32 count = controller.getParameterCount();
    for (int32 index = 0; index < count; ++index) {
        ParameterInfo info{};
        if (controller.getParameterInfo(index, info) == kResultOk)
            order.push_back(info.id);
    }
    pending.resize(order.size());
}

void ControllerValueRelay::push(ParamID id, ParamValue value)
{
    // order is written only in the constructor, so it is searched without the lock; only pending
    // is guarded.
    const auto position = std::find(order.begin(), order.end(), id);
    if (position == order.end())
        return;
    std::lock_guard<std::mutex> guard(lock);
    // A second push before a flush overwrites the first, so only the newest value per parameter
    // reaches the controller.
    pending[static_cast<std::size_t>(position - order.begin())] = value;
}

void ControllerValueRelay::rewritePending(ParamID id, ParamValue value)
{
    const auto position = std::find(order.begin(), order.end(), id);
    if (position == order.end())
        return;
    std::lock_guard<std::mutex> guard(lock);
    std::optional<ParamValue>& held = pending[static_cast<std::size_t>(position - order.begin())];
    // Values already flushed, or never pushed, are not revived.
    if (held)
        held = value;
}

void ControllerValueRelay::pushLastPoints(IParameterChanges& changes)
{
    for (int32 index = 0; index < changes.getParameterCount(); ++index) {
        IParamValueQueue* queue = changes.getParameterData(index);
        // Queues for which lastPointValue answers nothing are skipped.
        if (const auto value = lastPointValue(queue))
            push(queue->getParameterId(), *value);
    }
}

int ControllerValueRelay::flush()
{
    std::vector<std::optional<ParamValue>> taken;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Copied and cleared under the lock; a push made while the controller handles the calls
        // below lands in the next flush.
        taken = pending;
        std::fill(pending.begin(), pending.end(), std::nullopt);
    }
    int handedOver = 0;
    for (std::size_t position = 0; position < taken.size(); ++position) {
        if (!taken[position])
            continue;
        controller.setParamNormalized(order[position], *taken[position]);
        ++handedOver;
    }
    return handedOver;
}

// True when no parameter has a value waiting.
bool ControllerValueRelay::empty() const
{
    std::lock_guard<std::mutex> guard(lock);
    return std::none_of(pending.begin(), pending.end(), [](const auto& value) { return value.has_value(); });
}

} // namespace vst3host
