#pragma once
// Values a host hands to the edit controller later, on its UI thread, instead of at once: one
// pending value per parameter (a newer one replaces it), handed over in the controller's
// parameter order when the host flushes, about 60 times a second. JUCE-based hosts do this with
// values they set off their message thread (a program change chosen there reaches the
// processor first and the controller at the next flush) and with the processor's output
// parameter changes, which they relay back to the controller after the block.
//
// Threading: push from any thread (the audio thread relays output changes); flush on the UI
// thread.

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <mutex>
#include <optional>
#include <vector>

namespace vst3host {

class ControllerValueRelay
{
public:
    // The controller's parameters, in its order; values for other ids are dropped.
    explicit ControllerValueRelay(Steinberg::Vst::IEditController& controller);

    void push(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
    // A value still pending for `id` becomes `value` and stays pending; nothing otherwise.
    void rewritePending(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
    // The last point of every parameter the block's output changes carry.
    void pushLastPoints(Steinberg::Vst::IParameterChanges& changes);
    // setParamNormalized for every pending value, in parameter order; answers how many.
    int flush();
    bool empty() const;

private:
    Steinberg::Vst::IEditController& controller;
    std::vector<Steinberg::Vst::ParamID> order;
    mutable std::mutex lock;
    std::vector<std::optional<Steinberg::Vst::ParamValue>> pending;  // by position in `order`
};

} // namespace vst3host
