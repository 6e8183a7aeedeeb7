/*
 * Builds the plug-in's Turtle text: the prefix block, the three port groups, the plug-in's own
 * properties, then one bracketed node per port. Each port's lines collect in a PortWriter, which
 * joins them with " ;" and wraps them in brackets. pluginTurtle joins the finished ports with " ,
 * " and closes the list with " .". The fixed audio, MIDI, enabled and latency ports come first,
 * then one per control of the port map, then notify. A single set of symbols spans all of them, so
 * a repeated symbol throws before any text is returned.
 */
#include "tools/lv2ttl/pluginturtle.h"

#include "tools/lv2ttl/turtletext.h"

#include "lv2/editorsettingmessages.h"
#include "lv2/lv2identity.h"

#include "PluginKernel/pluginparameter.h"

#include <cctype>
#include <set>
#include <sstream>
#include <stdexcept>

namespace lv2ttl {

using lv2shell::ControlKind;
using lv2shell::ControlPort;
namespace port = lv2shell::port;
using turtletext::number;
using turtletext::quoted;

namespace {

// Also serves the UI text that main appends after the plug-in text, which uses lv2, rdfs, atom and
// urid without declaring them.
constexpr const char* prefixes = R"(@prefix atom: <http://lv2plug.in/ns/ext/atom#> .
@prefix doap: <http://usefulinc.com/ns/doap#> .
@prefix foaf: <http://xmlns.com/foaf/0.1/> .
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix midi: <http://lv2plug.in/ns/ext/midi#> .
@prefix patch: <http://lv2plug.in/ns/ext/patch#> .
@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .
@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .
@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
@prefix rsz: <http://lv2plug.in/ns/ext/resize-port#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .
@prefix units: <http://lv2plug.in/ns/extensions/units#> .
@prefix urid: <http://lv2plug.in/ns/ext/urid#> .

)";

// The plug-in URI in angle brackets, or a URI inside it when a fragment is given. For example,
// uri("#sideChain") is the plug-in URI followed by #sideChain.
std::string uri(const std::string& fragment = {})
{
    return "<" + std::string(lv2identity::pluginUri) + fragment + ">";
}

// A port symbol must look like a C identifier. "gain_1" passes, while "1gain" and "gain-1" fail.
bool isSymbol(const std::string& text)
{
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

// Only Hz and dB are mapped. An empty unit gives an empty string, so no units:unit line is
// written. Any other unit stops generation rather than writing the port without its unit.
std::string unitOf(const PluginParameter& parameter)
{
    if (parameter.units.empty())
        return {};
    if (parameter.units == "Hz")
        return "units:hz";
    if (parameter.units == "dB")
        return "units:db";
    throw std::runtime_error("no LV2 unit for \"" + parameter.units + "\" (" + parameter.name + ")");
}

// Truncates toward zero, so 2.7 gives "2". It is used only for ports declared lv2:integer.
std::string wholeNumber(double value)
{
    return std::to_string(static_cast<long long>(value));
}

// One port's properties, each line ending in " ;" but the last.
class PortWriter {
public:
    void line(const std::string& text) { lines.push_back(text); }
    // Lines "a X" and "lv2:index 0" give "[\n\t\ta X ;\n\t\tlv2:index 0\n\t]". The last line gets
    // no " ;" because the bracket ends the node.
    std::string text() const
    {
        std::string written = "[\n";
        for (std::size_t i = 0; i < lines.size(); ++i)
            written += "\t\t" + lines[i] + (i + 1 < lines.size() ? " ;\n" : "\n");
        return written + "\t]";
    }

private:
    std::vector<std::string> lines;
};

// Writes the type, index, symbol and name that every port carries. Callers append the rest.
PortWriter named(const char* types, uint32_t index, const std::string& symbol, const std::string& name)
{
    PortWriter port;
    port.line(std::string("a ") + types);
    port.line("lv2:index " + std::to_string(index));
    port.line("lv2:symbol " + quoted(symbol));
    port.line("lv2:name " + quoted(name));
    return port;
}

// The group fragment must be one that groups() declares. left chooses pg:left or pg:right within
// that stereo pair.
PortWriter audioPort(const char* types, uint32_t index, const std::string& symbol, const std::string& name,
                     const std::string& group, bool left)
{
    PortWriter port = named(types, index, symbol, name);
    port.line("pg:group " + uri(group));
    port.line(std::string("lv2:designation ") + (left ? "pg:left" : "pg:right"));
    return port;
}

// These ports take their index from lv2shell::port rather than from a parameter. Their symbols
// must match the set that pluginTurtle seeds, or a parameter could reuse one unnoticed.
std::vector<PortWriter> fixedPorts(const ProductText& product)
{
    std::vector<PortWriter> ports;
    ports.push_back(audioPort("lv2:InputPort , lv2:AudioPort", port::inputLeft, "in_l", "Input L", "#mainInput", true));
    ports.push_back(
        audioPort("lv2:InputPort , lv2:AudioPort", port::inputRight, "in_r", "Input R", "#mainInput", false));
    ports.push_back(
        audioPort("lv2:OutputPort , lv2:AudioPort", port::outputLeft, "out_l", "Output L", "#mainOutput", true));
    ports.push_back(
        audioPort("lv2:OutputPort , lv2:AudioPort", port::outputRight, "out_r", "Output R", "#mainOutput", false));
    // Both side-chain inputs are marked connectionOptional, so a host without a side chain may
    // leave them unconnected.
    for (const bool left : {true, false}) {
        PortWriter sideChain =
            audioPort("lv2:InputPort , lv2:AudioPort", left ? port::sideChainLeft : port::sideChainRight,
                      left ? "sidechain_l" : "sidechain_r", left ? "Side-chain L" : "Side-chain R", "#sideChain", left);
        sideChain.line("lv2:portProperty lv2:isSideChain , lv2:connectionOptional");
        ports.push_back(sideChain);
    }

    // MIDI, and the UI's messages about the editor's settings (lv2/editorsettingmessages.h).
    PortWriter midi = named("lv2:InputPort , atom:AtomPort", port::midiInput, "midi_in", "MIDI In");
    midi.line("atom:bufferType atom:Sequence");
    midi.line("atom:supports midi:MidiEvent , patch:Message");
    midi.line("lv2:designation lv2:control");
    midi.line("lv2:portProperty lv2:connectionOptional");
    ports.push_back(midi);

    // The lv2:enabled designation lets a host's bypass switch drive this port. The default of 1
    // means processing is on.
    PortWriter enabled = named("lv2:InputPort , lv2:ControlPort", port::enabled, "enabled", "Enabled");
    enabled.line("lv2:designation lv2:enabled");
    enabled.line("lv2:portProperty lv2:integer , lv2:toggled");
    enabled.line("lv2:default 1");
    enabled.line("lv2:minimum 0");
    enabled.line("lv2:maximum 1");
    ports.push_back(enabled);

    PortWriter latency = named("lv2:OutputPort , lv2:ControlPort", port::latency, "latency", "Latency");
    latency.line("lv2:designation lv2:latency");
    latency.line("lv2:portProperty lv2:reportsLatency , lv2:integer");
    latency.line("lv2:minimum 0");
    // The upper bound is product.largestLatencyFrames, which main fills before calling
    // pluginTurtle.
    latency.line("lv2:maximum " + std::to_string(product.largestLatencyFrames));
    latency.line("units:unit units:frame");
    ports.push_back(latency);
    return ports;
}

// The plug-in's reports of the editor's settings to its UI, after the control ports.
PortWriter notifyPort(uint32_t index)
{
    // index comes from the port map's notifyOutput. The minimum size asks the host for a buffer of
    // reportBufferBytes bytes.
    PortWriter notify = named("lv2:OutputPort , atom:AtomPort", index, "notify", "Notify");
    notify.line("atom:bufferType atom:Sequence");
    notify.line("atom:supports patch:Message");
    notify.line("lv2:designation lv2:control");
    notify.line("rsz:minimumSize " + std::to_string(lv2shell::reportBufferBytes));
    notify.line("lv2:portProperty lv2:connectionOptional");
    return notify;
}

PortWriter controlPort(const ControlPort& control)
{
    // Precondition: control.parameter is not null.
    const PluginParameter& parameter = *control.parameter;
    // The symbol comes from PortMap::symbolOf, the same function presetTurtle uses, so preset
    // values name exactly the ports written here.
    const std::string symbol = lv2shell::PortMap::symbolOf(parameter);
    if (!isSymbol(symbol))
        throw std::runtime_error("\"" + symbol + "\" is no port symbol");
    PortWriter port = named("lv2:InputPort , lv2:ControlPort", control.index, symbol, parameter.name);
    switch (control.kind) {
    // A toggle is written as an integer from 0 to 1 whatever the parameter's own range. Its
    // default is truncated, so 0.9 would write 0.
    case ControlKind::toggle:
        port.line("lv2:portProperty lv2:integer , lv2:toggled");
        port.line("lv2:default " + wholeNumber(parameter.defaultValue));
        port.line("lv2:minimum 0");
        port.line("lv2:maximum 1");
        break;
    // Scale point i carries rdf:value i, so the port's value is the entry's index. Entries
    // "Off","On" give values 0 and 1. The maximum is taken separately, from maxValue.
    case ControlKind::choice: {
        port.line("lv2:portProperty lv2:integer , lv2:enumeration");
        port.line("lv2:default " + wholeNumber(parameter.defaultValue));
        port.line("lv2:minimum 0");
        port.line("lv2:maximum " + wholeNumber(parameter.maxValue));
        std::string points = "lv2:scalePoint ";
        for (std::size_t i = 0; i < parameter.listEntries.size(); ++i) {
            points += (i ? " , " : "") + std::string("[ rdfs:label ") + quoted(parameter.listEntries[i]) +
                      " ; rdf:value " + std::to_string(i) + " ]";
        }
        port.line(points);
        break;
    }
    case ControlKind::number:
        port.line("lv2:default " + number(parameter.defaultValue));
        port.line("lv2:minimum " + number(parameter.minValue));
        port.line("lv2:maximum " + number(parameter.maxValue));
        // The volt-per-octave taper doubles the value for every equal step of the knob: a
        // logarithmic scale, which hosts draw the same way.
        if (parameter.taper == ParameterTaper::kVoltOctave)
            port.line("lv2:portProperty pprops:logarithmic");
        // Only number ports call unitOf, so an unknown unit on a toggle or choice parameter does
        // not throw.
        if (const std::string unit = unitOf(parameter); !unit.empty())
            port.line("units:unit " + unit);
        break;
    }
    return port;
}

// Main input and side chain are input stereo groups. Main output names main input as its source,
// and the side chain is declared a side chain of main input. These fragments must match the ones
// the audio ports pass as their group.
std::string groups()
{
    return uri("#mainInput") + "\n\ta pg:StereoGroup , pg:InputGroup ;\n\tlv2:symbol \"main_in\" ;\n\trdfs:label "
                               "\"Main Input\" .\n\n" +
           uri("#mainOutput") +
           "\n\ta pg:StereoGroup , pg:OutputGroup ;\n\tlv2:symbol \"main_out\" ;\n\trdfs:label \"Main Output\" ;\n\t"
           "pg:source " +
           uri("#mainInput") + " .\n\n" + uri("#sideChain") +
           "\n\ta pg:StereoGroup , pg:InputGroup ;\n\tlv2:symbol \"sidechain_in\" ;\n\trdfs:label \"Side-chain "
           "Input\" ;\n\tpg:sideChainOf " +
           uri("#mainInput") + " .\n\n";
}

} // namespace

std::string pluginTurtle(const lv2shell::PortMap& ports, const ProductText& product)
{
    std::ostringstream ttl;
    ttl << prefixes << groups();
    ttl << uri() << "\n"
        << "\ta lv2:Plugin , lv2:SimulatorPlugin , doap:Project ;\n"
        << "\tdoap:name " << quoted(product.name) << " ;\n"
        << "\tdoap:maintainer [\n"
        << "\t\tfoaf:name " << quoted(product.vendor) << " ;\n"
        << "\t\tfoaf:homepage <" << product.vendorUrl << "> ;\n"
        << "\t\tfoaf:mbox <mailto:" << product.vendorEmail << ">\n"
        << "\t] ;\n"
        << "\tlv2:minorVersion 0 ;\n"
        << "\tlv2:microVersion 3 ;\n"
        << "\tlv2:optionalFeature lv2:hardRTCapable , urid:map ;\n"
        << "\tlv2:extensionData state:interface ;\n"
        << "\tpg:mainInput " << uri("#mainInput") << " ;\n"
        << "\tpg:mainOutput " << uri("#mainOutput") << " ;\n"
        << "\tlv2:port ";

    // The set starts with the fixed ports' symbols, so a parameter cannot take one of them. A
    // false second from insert means the symbol was already used.
    std::vector<PortWriter> written = fixedPorts(product);
    std::set<std::string> symbols = {"in_l", "in_r", "out_l", "out_r", "sidechain_l", "sidechain_r", "midi_in",
                                     "enabled", "latency"};
    for (const ControlPort& control : ports.controls()) {
        if (!symbols.insert(lv2shell::PortMap::symbolOf(*control.parameter)).second)
            throw std::runtime_error("two ports with the symbol " + control.parameter->name);
        written.push_back(controlPort(control));
    }
    // Checked after every control symbol is in the set. notifyPort writes this fixed name, and the
    // UI's port notification finds the port by it.
    if (!symbols.insert("notify").second)
        throw std::runtime_error("a parameter has the symbol notify");
    written.push_back(notifyPort(ports.notifyOutput()));
    // The ports are the objects of lv2:port, joined by " , ". The last one is followed by " .",
    // which ends the plug-in's statement.
    for (std::size_t i = 0; i < written.size(); ++i)
        ttl << written[i].text() << (i + 1 < written.size() ? " , " : " .\n");
    return ttl.str();
}

} // namespace lv2ttl
