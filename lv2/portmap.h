#pragma once
// The LV2 plug-in's ports and their indices: the one place they are numbered. The Turtle
// generator writes the ports from this map, the plug-in connects and reads them through it,
// and an LV2 UI finds the port of a control here (portOfControl), so the three cannot
// disagree.
//
// Layout: nine fixed ports (lv2shell::port), then one control input per amplifier parameter, in the
// core's registration order, then the atom output through which the plug-in reports the editor's
// settings to its UI (notifyOutput). Every parameter the VST3 class offers for automation gets a
// port, except the editor's settings (its page and its "Scale GUI" step), which are not sound and
// travel in the plug-in's state and in messages instead. Meters and read-only values would get no
// input port (the table has none). The output lies after the control ports so that sessions
// saved before it had one keep every port's index.
//
// The map is built from a parameter list: the core's registered parameters, or the editor's
// copies of them (cloneParameters), which describe the same controls in the same order.
//
// Threading: built once (instantiation, or a UI's set-up), read-only afterwards; any thread may
// read it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class PluginParameter;

namespace lv2shell {

// The fixed ports' indices.
namespace port {
inline constexpr uint32_t inputLeft = 0;
inline constexpr uint32_t inputRight = 1;
inline constexpr uint32_t outputLeft = 2;
inline constexpr uint32_t outputRight = 3;
inline constexpr uint32_t sideChainLeft = 4;   // optional; the core does not read it
inline constexpr uint32_t sideChainRight = 5;  // optional
inline constexpr uint32_t midiInput = 6;       // optional atom:Sequence of midi:MidiEvent and
                                               // the UI's patch:Message (the plug-in's lv2:control)
inline constexpr uint32_t enabled = 7;         // lv2:enabled: above 0 processes, else bypassed
inline constexpr uint32_t latency = 8;         // output: the latency in frames
inline constexpr uint32_t fixedCount = 9;
} // namespace port

// How a control port presents its parameter.
enum class ControlKind {
    number,  // continuous, in the parameter's own unit and range
    toggle,  // a "SWITCH OFF,SWITCH ON" list: lv2:toggled, 0 off, 1 on
    choice,  // any other list: lv2:integer, lv2:enumeration, one scale point per entry
};

struct ControlPort {
    uint32_t index = 0;
    uint32_t controlID = 0;
    ControlKind kind = ControlKind::number;
    const PluginParameter* parameter = nullptr;  // in the list the map was built from
};

class PortMap {
public:
    explicit PortMap(const std::vector<PluginParameter*>& parameters);

    // The port of a control ID; nothing for the editor's settings and IDs without a port.
    std::optional<uint32_t> portOfControl(uint32_t controlID) const;
    // The control port at a port index; null for fixed ports and indices past the end.
    const ControlPort* controlAt(uint32_t portIndex) const;
    std::span<const ControlPort> controls() const { return controlPorts; }
    // The optional atom output of the plug-in's reports (an atom:Sequence of patch:Message),
    // after the last control port.
    uint32_t notifyOutput() const { return controlsEnd(); }
    uint32_t portCount() const { return notifyOutput() + 1; }

    // The editor's page and "Scale GUI": parameters of the core that are no port.
    static bool isEditorSetting(uint32_t controlID);
    // The port symbol of a control: its parameter's name, which the table keeps a valid
    // identifier (letters, digits, underscores, not starting with a digit).
    static std::string symbolOf(const PluginParameter& parameter);

private:
    uint32_t controlsEnd() const { return port::fixedCount + static_cast<uint32_t>(controlPorts.size()); }

    std::vector<ControlPort> controlPorts;
};

} // namespace lv2shell
