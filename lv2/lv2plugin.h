#pragma once
// Lv2Plugin: one instance of the LV2 plug-in, the amplifier core behind the ports of PortMap.
//
// It owns the PluginCore and runs it as the VST3 class does: the control ports go into the
// core's parameters at every run (ControlPortInputs), the core renders the run's frames through
// its buffer driver (which sets the floating-point mode for the buffer and gives the host's
// back), the lv2:enabled port bypasses with the latency's delay (BypassSwitch), and the latency
// port reports the latency of the current settings (0, or 128 while the impulse-response stage
// is on in "Norm" or "Full"). The editor's page and "Scale GUI" live in the core's parameters
// and in the state (EditorSettingsState); the UI sets and follows them by messages on the atom
// ports, which run exchanges before anything else (EditorSettingsExchange), bypassed or not.
//
// The LV2_Handle that instantiate returns is this object. The plug-in's UI reaches it through its
// ports, or through the functions of the plug-in's own extension (editorsettingsinterface.h),
// never by its layout.
//
// Threading, by LV2's classes: create and the destructor are instantiation; activate,
// deactivate and restore are instantiation too (never during run); connectPort and run are
// audio (never at once); save may run beside run. Between the classes the core's parameter
// values are single atomic stores.
#include "lv2/atommidiqueue.h"
#include "lv2/bypassswitch.h"
#include "lv2/controlportinputs.h"
#include "lv2/editorsettingsexchange.h"
#include "lv2/editorsettingsstate.h"
#include "lv2/portmap.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>

#include <memory>

class PluginCore;

namespace lv2shell {

class Lv2Plugin {
public:
    // Null when the core refuses the rate (not finite, below 1 Hz or beyond 2147483647 Hz, as
    // the VST3 class refuses it). Without the host's urid:map the instance reads no MIDI and
    // keeps no state of its own (MappedUris).
    static std::unique_ptr<Lv2Plugin> create(double sampleRate, const char* bundlePath,
                                             const LV2_Feature* const* features);
    ~Lv2Plugin();
    Lv2Plugin(const Lv2Plugin&) = delete;
    Lv2Plugin& operator=(const Lv2Plugin&) = delete;

    void connectPort(uint32_t index, void* data);
    // As the VST3 class's setActive(true): the core is reset for the rate (every filter, delay
    // line and convolution history cleared), so the plug-in renders as a new one.
    void activate();
    void deactivate();
    void run(uint32_t frames);

    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    // The editor's page and "Scale GUI" (the UI's extension, editorsettingsinterface.h).
    EditorSettingsState& editorSettingsState() { return editorSettings; }

    PluginCore& core() { return *amplifier; }
    const PortMap& ports() const { return portMap; }

private:
    Lv2Plugin(std::unique_ptr<PluginCore> core, double sampleRate, const MappedUris& uris);
    void renderCore(float* const* inputs, float* const* outputs, uint32_t frames);
    bool enabledNow();

    std::unique_ptr<PluginCore> amplifier;
    double sampleRate;
    PortMap portMap;
    ControlPortInputs controls;
    AtomMidiQueue midiQueue;
    EditorSettingsState editorSettings;
    EditorSettingsExchange editorMessages;
    BypassSwitch bypass;

    // Ports (audio class).
    float* inputs[2] = {nullptr, nullptr};
    float* outputs[2] = {nullptr, nullptr};
    float* sideChain[2] = {nullptr, nullptr};
    const LV2_Atom_Sequence* midiPort = nullptr;  // MIDI and the UI's messages
    LV2_Atom_Sequence* notifyPort = nullptr;       // the reports to the UI
    const float* enabledPort = nullptr;
    float* latencyPort = nullptr;
    bool enabled = true;  // the enabled port's last readable value (audio thread)
};

} // namespace lv2shell
