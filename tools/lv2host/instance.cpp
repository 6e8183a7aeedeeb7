/*
 * Creates and drives one lilv plug-in instance. create looks the plug-in up, instantiates it with
 * the urid map and unmap features, and connects the control ports to controlValues and the atom
 * ports to two 64 KiB buffers. Each run fills the atom input, marks the output as an empty Chunk,
 * runs the plug-in, then relays the output's events to the UI ring and clears the inputs. Presets
 * and saved states go through lilv states, with port values fed back through setControl.
 */
#include "tools/lv2host/instance.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>

#include <cstring>

namespace lv2host {

namespace {

constexpr std::size_t kAtomBufferBytes = 65536;

// lilv's port-value callbacks: the instance's control values by symbol, as floats.
const void* portValue(const char* symbol, void* user, uint32_t* size, uint32_t* type)
{
    auto* self = static_cast<Instance*>(user);
    const std::optional<uint32_t> index = self->portIndex(symbol);
    // Only control input ports have values to save. For any other symbol, lilv gets null. The
    // pointer returned refers to the stored value itself.
    if (!index || self->ports()[*index].type != PortType::control || !self->ports()[*index].input)
        return nullptr;
    *size = sizeof(float);
    *type = self->world().uris().map(LV2_ATOM__Float);
    return &self->controlAt(*index);
}

void setPortValue(const char* symbol, void* user, const void* value, uint32_t size, uint32_t type)
{
    auto* self = static_cast<Instance*>(user);
    UriMap& uris = self->world().uris();
    float converted = 0;
    // Values arrive as one of three atom types and are converted to float. Any other type, or a
    // size that does not match its type, is ignored and leaves the port unchanged.
    if (type == uris.map(LV2_ATOM__Float) && size == sizeof(float))
        std::memcpy(&converted, value, sizeof(float));
    else if (type == uris.map(LV2_ATOM__Double) && size == sizeof(double))
        converted = static_cast<float>(*static_cast<const double*>(value));
    else if (type == uris.map(LV2_ATOM__Int) && size == sizeof(int32_t))
        converted = static_cast<float>(*static_cast<const int32_t*>(value));
    else
        return;
    // setControl refuses symbols that are not control ports, so a state's value for any other port
    // is dropped.
    self->setControl(symbol, converted);
}

} // namespace

std::unique_ptr<Instance> Instance::create(World& world, const std::string& uri, double sampleRate,
                                           std::string& error)
{
    const LilvPlugin* plugin = world.plugin(uri);
    if (!plugin) {
        error = "no plug-in <" + uri + "> on the LV2 path";
        return nullptr;
    }
    // The constructor builds the feature array before this call, because features.data() is handed
    // to lilv here.
    std::unique_ptr<Instance> made(new Instance(world, plugin, sampleRate));
    made->instance = lilv_plugin_instantiate(plugin, sampleRate, made->features.data());
    if (!made->instance) {
        error = "the plug-in refused to instantiate at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // Every atom input shares atomBuffer, and only the output port the constructor picked gets
    // atomOutputBuffer. Audio ports and any other atom outputs stay unconnected until connectPort.
    for (const PortDescription& port : made->portList) {
        if (port.type == PortType::control)
            lilv_instance_connect_port(made->instance, port.index, &made->controlValues[port.index]);
        else if (port.type == PortType::atom && port.input)
            lilv_instance_connect_port(made->instance, port.index, made->atomBuffer.data());
        else if (port.type == PortType::atom && port.index == made->atomOutputPort)
            lilv_instance_connect_port(made->instance, port.index, made->atomOutputBuffer.data());
    }
    return made;
}

Instance::Instance(World& world, const LilvPlugin* lilvPlugin, double sampleRate)
    : owner(world)
    , plugin(lilvPlugin)
    , rate(sampleRate)
    , portList(world.ports(lilvPlugin))
    , controlValues(portList.size(), 0.0f)
    , sequenceType(world.uris().map(LV2_ATOM__Sequence))
    , chunkType(world.uris().map(LV2_ATOM__Chunk))
    , midiEventType(world.uris().map(LV2_MIDI__MidiEvent))
    , atomBuffer(kAtomBufferBytes / sizeof(uint64_t), 0)
    , atomOutputBuffer(kAtomBufferBytes / sizeof(uint64_t), 0)
{
    // Every port starts at its default. atomInputPort ends as the last atom input, and
    // atomOutputPort as the first atom port that is not an input.
    for (const PortDescription& port : portList) {
        controlValues[port.index] = port.defaultValue;
        if (port.type == PortType::atom && port.input)
            atomInputPort = port.index;
        else if (port.type == PortType::atom && !atomOutputPort)
            atomOutputPort = port.index;
    }
    mapFeature = {LV2_URID__map, world.uris().mapFeatureData()};
    unmapFeature = {LV2_URID__unmap, world.uris().unmapFeatureData()};
    // The array ends in null, as LV2 requires. It points at members, so the instance must stay
    // where it is; copies are deleted and construction goes only through create.
    features = {&mapFeature, &unmapFeature, nullptr};
    // Leaves a valid, empty sequence in the input buffer before any run.
    writeAtomInput();
}

Instance::~Instance()
{
    if (instance) {
        if (active)
            lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
}

// This is a linear search. Callers use the returned index as a position in portList and
// controlValues, so the ports are expected in index order.
std::optional<uint32_t> Instance::portIndex(const std::string& symbol) const
{
    for (const PortDescription& port : portList) {
        if (port.symbol == symbol)
            return port.index;
    }
    return std::nullopt;
}

bool Instance::setControl(const std::string& symbol, float value)
{
    const std::optional<uint32_t> index = portIndex(symbol);
    if (!index || portList[*index].type != PortType::control)
        return false;
    controlValues[*index] = value;
    return true;
}

float Instance::control(const std::string& symbol) const
{
    const std::optional<uint32_t> index = portIndex(symbol);
    // An unknown symbol reads as 0, which cannot be told apart from a real 0.
    return index ? controlValues[*index] : 0.0f;
}

void Instance::activate()
{
    lilv_instance_activate(instance);
    active = true;
}

void Instance::deactivate()
{
    lilv_instance_deactivate(instance);
    active = false;
}

void Instance::connectPort(uint32_t index, void* data)
{
    lilv_instance_connect_port(instance, index, data);
}

void Instance::addMidiEvent(int64_t frame, const std::vector<uint8_t>& message)
{
    // The event is laid out as the 16-byte header (frame and body header), then the message bytes,
    // then zeros up to the next 8-byte boundary. For example, a 3-byte note-on takes 16 + 3 + 5 =
    // 24 bytes.
    LV2_Atom_Event event{};
    event.time.frames = frame;
    event.body.size = static_cast<uint32_t>(message.size());
    event.body.type = midiEventType;
    const auto* header = reinterpret_cast<const uint8_t*>(&event);
    pendingEvents.insert(pendingEvents.end(), header, header + sizeof(event));
    pendingEvents.insert(pendingEvents.end(), message.begin(), message.end());
    pendingEvents.resize(pendingEvents.size() + lv2_atom_pad_size(event.body.size) - event.body.size, 0);
}

void Instance::setRawAtomInput(const std::vector<uint8_t>& bytes)
{
    rawAtomInput = bytes;
}

void Instance::writeAtomInput()
{
    auto* bytes = reinterpret_cast<uint8_t*>(atomBuffer.data());
    if (rawAtomInput) {
        // Raw bytes longer than the buffer are cut at 65536, and bytes of earlier runs past them
        // stay in place.
        const std::size_t size = std::min(rawAtomInput->size(), kAtomBufferBytes);
        if (size > 0)
            std::memcpy(bytes, rawAtomInput->data(), size);
        return;
    }
    auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(bytes);
    std::size_t room = kAtomBufferBytes - sizeof(LV2_Atom_Sequence);
    std::size_t size = std::min(pendingEvents.size(), room);
    if (size > 0)
        std::memcpy(bytes + sizeof(LV2_Atom_Sequence), pendingEvents.data(), size);
    // The UI's messages after the events added, at the run's first frame, as far as they fit.
    AtomRing::Slot message;
    // A UI message is taken only while a whole event of the largest slot size still fits, so a
    // message is never cut. Messages left over stay in the ring for the next run.
    while (room - size >= sizeof(LV2_Atom_Event) + sizeof(message.bytes) && fromUi.pop(message)) {
        const int64_t frame = 0;
        std::memcpy(bytes + sizeof(LV2_Atom_Sequence) + size, &frame, sizeof(frame));
        std::memcpy(bytes + sizeof(LV2_Atom_Sequence) + size + sizeof(frame), message.bytes, message.size);
        // The 8-byte frame plus the atom is padded to 8 bytes. For example, a 20-byte atom with
        // its frame takes 28, padded to 32.
        size += lv2_atom_pad_size(static_cast<uint32_t>(sizeof(frame) + message.size));
    }
    sequence->atom.type = sequenceType;
    // The size counts the body header (unit and pad) plus the events, not the atom header itself.
    sequence->atom.size = static_cast<uint32_t>(sizeof(LV2_Atom_Sequence_Body) + size);
    sequence->body.unit = 0;
    sequence->body.pad = 0;
}

// As LV2 asks of hosts: an atom:Chunk whose size is the room the buffer has.
void Instance::prepareAtomOutput()
{
    auto* output = reinterpret_cast<LV2_Atom*>(atomOutputBuffer.data());
    output->type = chunkType;
    // The size is the buffer less the atom header, 65528 bytes.
    output->size = static_cast<uint32_t>(kAtomBufferBytes - sizeof(LV2_Atom));
}

void Instance::relayAtomOutput()
{
    const auto* output = reinterpret_cast<const LV2_Atom_Sequence*>(atomOutputBuffer.data());
    // The output is ignored unless the plug-in left a sequence whose size fits the buffer; a Chunk
    // left untouched fails the type test.
    if (output->atom.type != sequenceType || output->atom.size < sizeof(LV2_Atom_Sequence_Body) ||
        output->atom.size > kAtomBufferBytes - sizeof(LV2_Atom))
        return;
    const auto* end = reinterpret_cast<const uint8_t*>(&output->body) + output->atom.size;
    LV2_ATOM_SEQUENCE_FOREACH (output, event) {
        if (reinterpret_cast<const uint8_t*>(event + 1) + event->body.size > end)
            break;  // framing past the sequence: the plug-in's fault, which a test sees as no event
        // Only the atom (header and body) is passed on, and its frame is dropped. The push fails
        // without notice for an atom over a slot's 256 bytes or when the ring is full.
        toUi.push(event->body);
    }
}

void Instance::run(uint32_t frames)
{
    // The order matters. The input and the output's Chunk are set before the run and relayed after
    // it. The inputs are then cleared, so each added event or raw input reaches one run only.
    writeAtomInput();
    prepareAtomOutput();
    lilv_instance_run(instance, frames);
    relayAtomOutput();
    pendingEvents.clear();
    rawAtomInput.reset();
}

bool Instance::postAtomFromUi(const LV2_Atom& atom)
{
    return fromUi.push(atom);
}

std::vector<std::vector<uint8_t>> Instance::takeAtomOutput()
{
    std::vector<std::vector<uint8_t>> atoms;
    AtomRing::Slot message;
    while (toUi.pop(message))
        atoms.emplace_back(message.bytes, message.bytes + message.size);
    return atoms;
}

bool Instance::applyPreset(const std::string& uriOrLabel, std::string& error)
{
    for (const PresetDescription& preset : owner.presets(plugin)) {
        // The first preset whose URI or label matches is applied.
        if (preset.uri != uriOrLabel && preset.label != uriOrLabel)
            continue;
        LilvNode* node = lilv_new_uri(owner.lilv(), preset.uri.c_str());
        LilvState* state = lilv_state_new_from_world(owner.lilv(), owner.uris().mapFeatureData(), node);
        lilv_node_free(node);
        if (!state) {
            error = "preset <" + preset.uri + "> has no state";
            return false;
        }
        restore(state, RestoreOrder::stateThenPorts);
        lilv_state_free(state);
        return true;
    }
    error = "no preset \"" + uriOrLabel + "\"";
    return false;
}

std::string Instance::saveState()
{
    // portValue is called for the ports lilv asks about, with this instance as its user data.
    LilvState* state = lilv_state_new_from_instance(plugin, instance, owner.uris().mapFeatureData(), nullptr,
                                                    nullptr, nullptr, nullptr, portValue, this, 0, features.data());
    if (!state)
        return {};
    char* text = lilv_state_to_string(owner.lilv(), owner.uris().mapFeatureData(), owner.uris().unmapFeatureData(),
                                      state, "urn:morlix:state", nullptr);
    std::string turtle = text ? text : "";
    lilv_free(text);
    lilv_state_free(state);
    return turtle;
}

bool Instance::restoreState(const std::string& turtle, std::string& error, RestoreOrder order)
{
    LilvState* state = lilv_state_new_from_string(owner.lilv(), owner.uris().mapFeatureData(), turtle.c_str());
    if (!state) {
        error = "the state cannot be parsed";
        return false;
    }
    restore(state, order);
    lilv_state_free(state);
    return true;
}

void Instance::restore(const LilvState* state, RestoreOrder order)
{
    // portsThenState first emits the port values through setPortValue, then restores the plug-in's
    // state without a port callback. The other order hands setPortValue to lilv_state_restore
    // itself.
    if (order == RestoreOrder::portsThenState) {
        lilv_state_emit_port_values(state, setPortValue, this);
        lilv_state_restore(state, instance, nullptr, nullptr, 0, features.data());
    } else {
        lilv_state_restore(state, instance, setPortValue, this, 0, features.data());
    }
}

} // namespace lv2host
