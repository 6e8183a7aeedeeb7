#pragma once
// One LV2 plug-in instance as a host drives it through the plain LV2 C API (via lilv): the
// features it gives (urid:map, urid:unmap), a value for every control port, an atom sequence
// for the atom input, presets applied and states saved and restored as lilv-based hosts do.
//
// Audio ports are connected by the caller for each run (connectPort); control ports are
// connected to the instance's own values at creation, the atom input and output to buffers of
// its own. What a UI sends to the atom input and what the plug-in writes to its atom output pass
// between the UI's thread and the one that runs through two lock-free rings, as hosts relay
// them (jalv, Carla and Carla's UI bridge, as measured): the UI's messages go into the next run's
// input after the events added, stamped at its first frame; the output's events wait for the
// host to hand them to the UI (takeAtomOutput).
//
// Threading: the host's main thread for everything but run, which a test may call on a thread
// of its own (never at the same time as activate, deactivate, applyPreset or restoreState, as
// LV2 requires), and the atom rings' two ends: postAtomFromUi and takeAtomOutput each from one
// thread at a time, beside run.
#include "tools/lv2host/atomring.h"
#include "tools/lv2host/world.h"

#include <lv2/atom/atom.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lv2host {

// How a host restores a saved state. lilv_state_restore (jalv, Ardour) calls the plug-in's
// restore first, then sets the port values; Carla sets the values as parameters first and gives
// the plug-in its state after.
enum class RestoreOrder { stateThenPorts, portsThenState };

class Instance {
public:
    // Null with `error` filled when there is no such plug-in or it refuses to instantiate.
    static std::unique_ptr<Instance> create(World& world, const std::string& uri, double sampleRate,
                                            std::string& error);
    ~Instance();  // deactivates an active instance first
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    const std::vector<PortDescription>& ports() const { return portList; }
    std::optional<uint32_t> portIndex(const std::string& symbol) const;
    double sampleRate() const { return rate; }

    // Control ports by symbol; false for a symbol without a control port.
    bool setControl(const std::string& symbol, float value);
    float control(const std::string& symbol) const;
    float& controlAt(uint32_t index) { return controlValues[index]; }

    void activate();
    void deactivate();
    bool isActive() const { return active; }
    // Straight to the plug-in's connect_port: an audio buffer, or null (also for a port the
    // instance connected itself, to leave it unconnected).
    void connectPort(uint32_t index, void* data);
    // One run of `frames` frames. The atom input holds the MIDI events added since the last run
    // (or the raw bytes set), and is emptied after it.
    void run(uint32_t frames);

    // MIDI message bytes for the next run, at `frame`, in the order added.
    void addMidiEvent(int64_t frame, const std::vector<uint8_t>& message);
    // The whole atom input for the next run as given (a sequence header and events, well formed
    // or not), in place of any events added.
    void setRawAtomInput(const std::vector<uint8_t>& bytes);

    // An atom a UI sent to the atom input (atom:eventTransfer), for the next run. False when it is
    // larger than a ring's slot or the ring is full.
    bool postAtomFromUi(const LV2_Atom& atom);
    // The events the plug-in wrote to its atom output since the last call, each an atom (header
    // and body), in order. Larger ones than a ring's slot are dropped.
    std::vector<std::vector<uint8_t>> takeAtomOutput();
    std::optional<uint32_t> atomInput() const { return atomInputPort; }
    std::optional<uint32_t> atomOutput() const { return atomOutputPort; }

    // A preset of the plug-in by URI or label, applied with lilv_state_restore.
    bool applyPreset(const std::string& uriOrLabel, std::string& error);
    // The instance's state as a host saves it (lilv_state_new_from_instance: every control input
    // port's value and what the plug-in's save stores), written as Turtle.
    std::string saveState();
    // A state in that form restored in `order`. False with `error` filled when it cannot be
    // parsed. (lilv does not pass on what the plug-in's restore answers.)
    bool restoreState(const std::string& turtle, std::string& error,
                      RestoreOrder order = RestoreOrder::stateThenPorts);

    LilvInstance* lilvInstance() const { return instance; }
    const LilvPlugin* lilvPlugin() const { return plugin; }
    LV2_Handle handle() const { return lilv_instance_get_handle(instance); }
    const LV2_Descriptor* descriptor() const { return lilv_instance_get_descriptor(instance); }
    World& world() const { return owner; }

private:
    Instance(World& world, const LilvPlugin* plugin, double sampleRate);
    void restore(const LilvState* state, RestoreOrder order);
    void writeAtomInput();
    void prepareAtomOutput();
    void relayAtomOutput();

    World& owner;
    const LilvPlugin* plugin;
    double rate;
    LilvInstance* instance = nullptr;
    bool active = false;
    std::vector<PortDescription> portList;
    std::vector<float> controlValues;  // one per port; only control ports' are used
    std::optional<uint32_t> atomInputPort;
    std::optional<uint32_t> atomOutputPort;
    LV2_URID sequenceType;  // mapped once: run maps nothing (mapping allocates)
    LV2_URID chunkType;
    LV2_URID midiEventType;
    std::vector<uint64_t> atomBuffer;  // 8-byte aligned, as atoms are
    std::vector<uint64_t> atomOutputBuffer;
    AtomRing fromUi{64};
    AtomRing toUi{64};
    std::vector<uint8_t> pendingEvents;  // atom events (header and padded body) for the next run
    std::optional<std::vector<uint8_t>> rawAtomInput;
    std::vector<const LV2_Feature*> features;
    LV2_Feature mapFeature;
    LV2_Feature unmapFeature;
};

} // namespace lv2host
