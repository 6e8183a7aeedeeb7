/*
 * Writes the factory presets and the manifest from the core's preset list. presetUris gives both
 * writers the same URI for each preset, matched by position, so each manifest entry names the body
 * in the presets file. presetTurtle writes one value for each control port, keyed by symbol.
 * manifestTurtle names the plug-in's library and points the plug-in and each preset at their
 * Turtle files.
 */
#include "tools/lv2ttl/presetturtle.h"

#include "tools/lv2ttl/turtletext.h"

#include "lv2/lv2identity.h"

#include "PluginKernel/pluginparameter.h"
#include "PluginKernel/presetinfo.h"

#include <set>
#include <sstream>
#include <stdexcept>

namespace lv2ttl {

using turtletext::number;
using turtletext::quoted;

namespace {

std::string angled(const std::string& uri)
{
    return "<" + uri + ">";
}

// A linear search, so if a preset lists one control ID twice, the first entry wins. Returns null
// when the ID is absent.
const PresetValue* valueOf(const PresetInfo& preset, uint32_t controlID)
{
    for (const PresetValue& value : preset.presetParameters) {
        if (value.controlID == controlID)
            return &value;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> presetUris(const std::vector<PresetInfo*>& presets)
{
    std::vector<std::string> uris;
    std::set<std::string> seen;
    for (const PresetInfo* preset : presets) {
        // URIs differ only by slug, so names that slug alike collide. "Tyrant MONO" and
        // "tyrant-mono" both give tyrant-mono, and the second one throws.
        const std::string uri = lv2identity::presetUriPrefix + turtletext::slug(preset->name);
        if (!seen.insert(uri).second)
            throw std::runtime_error("two presets named like \"" + preset->name + "\"");
        uris.push_back(uri);
    }
    return uris;
}

std::string presetTurtle(const lv2shell::PortMap& ports, const std::vector<PresetInfo*>& presets)
{
    // Computed first, so a naming clash throws before any text is written.
    const std::vector<std::string> uris = presetUris(presets);
    std::ostringstream ttl;
    ttl << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
        << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n";
    for (std::size_t p = 0; p < presets.size(); ++p) {
        const PresetInfo& preset = *presets[p];
        ttl << angled(uris[p]) << "\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo " << angled(lv2identity::pluginUri) << " ;\n"
            << "\trdfs:label " << quoted(preset.name) << " ;\n"
            << "\tlv2:port ";
        // Covers every control in port-map order. A preset that lacks any one of them throws,
        // rather than leaving that port at whatever value a host had.
        const auto controls = ports.controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const PresetValue* value = valueOf(preset, controls[i].controlID);
            if (!value)
                throw std::runtime_error("preset \"" + preset.name + "\" has no value for " +
                                         controls[i].parameter->name);
            // The value is the preset's actualValue written with number(), keyed by the same
            // symbol that pluginTurtle gives the port.
            ttl << "[\n\t\tlv2:symbol " << quoted(lv2shell::PortMap::symbolOf(*controls[i].parameter))
                << " ;\n\t\tpset:value " << number(value->actualValue) << "\n\t]"
                << (i + 1 < controls.size() ? " , " : " .\n\n");
        }
    }
    return ttl.str();
}

std::string manifestTurtle(const std::string& binaryFile, const std::vector<PresetInfo*>& presets)
{
    std::ostringstream ttl;
    ttl << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
        << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n"
        << angled(lv2identity::pluginUri) << "\n"
        << "\ta lv2:Plugin ;\n"
        << "\tlv2:binary " << angled(binaryFile) << " ;\n"
        << "\trdfs:seeAlso " << angled(lv2identity::pluginTurtleFile) << " .\n";
    // Uses the same URIs in the same order as presetTurtle, so each seeAlso leads to the matching
    // preset body.
    const std::vector<std::string> uris = presetUris(presets);
    for (std::size_t p = 0; p < presets.size(); ++p) {
        ttl << "\n"
            << angled(uris[p]) << "\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo " << angled(lv2identity::pluginUri) << " ;\n"
            << "\trdfs:label " << quoted(presets[p]->name) << " ;\n"
            << "\trdfs:seeAlso " << angled(lv2identity::presetTurtleFile) << " .\n";
    }
    return ttl.str();
}

} // namespace lv2ttl
