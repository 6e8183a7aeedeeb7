/*
 * Wraps a lilv world loaded from one LV2 path and copies what lilv knows of a plug-in into plain
 * structs. load makes the world and scans the bundles, and plugin finds a plug-in by URI. ports
 * and presets then take that plug-in and return descriptions whose strings are copied out of
 * lilv's nodes, so the results hold no lilv objects.
 */
#include "tools/lv2host/world.h"

#include "tools/lv2host/lilvnode.h"

#include <lv2/core/lv2.h>
#include <lv2/presets/presets.h>

#include <cmath>

namespace lv2host {

namespace {

using Node = LilvNodeHolder;

// lilv reports a minimum, maximum or default that a port does not give as NaN. This turns each
// such gap into 0.
float orZero(float value)
{
    return std::isnan(value) ? 0.0f : value;
}

} // namespace

std::unique_ptr<World> World::load(const std::string& lv2Path, std::string& error)
{
    // Uses new rather than make_unique because the constructor is private.
    std::unique_ptr<World> loaded(new World);
    loaded->world = lilv_world_new();
    if (!loaded->world) {
        error = "lilv could not make a world";
        return nullptr;
    }
    // The path option must be set before lilv_world_load_all, which is the call that scans the
    // bundles.
    Node path(lilv_new_string(loaded->world, lv2Path.c_str()));
    lilv_world_set_option(loaded->world, LILV_OPTION_LV2_PATH, path.node);
    lilv_world_load_all(loaded->world);
    return loaded;
}

World::~World()
{
    if (world)
        lilv_world_free(world);
}

const LilvPlugin* World::plugin(const std::string& uri) const
{
    Node node(lilv_new_uri(world, uri.c_str()));
    return lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), node.node);
}

std::vector<PortDescription> World::ports(const LilvPlugin* plugin) const
{
    // Class and property URIs, made once per call, that lilv_port_is_a and lilv_port_has_property
    // compare against each port.
    Node input(lilv_new_uri(world, LV2_CORE__InputPort));
    Node audio(lilv_new_uri(world, LV2_CORE__AudioPort));
    Node control(lilv_new_uri(world, LV2_CORE__ControlPort));
    Node atom(lilv_new_uri(world, "http://lv2plug.in/ns/ext/atom#AtomPort"));
    Node optional(lilv_new_uri(world, LV2_CORE__connectionOptional));
    Node minimumSize(lilv_new_uri(world, "http://lv2plug.in/ns/ext/resize-port#minimumSize"));

    const uint32_t count = lilv_plugin_get_num_ports(plugin);
    std::vector<float> minimum(count), maximum(count), defaults(count);
    // One call fills all three arrays, each indexed by port index and sized to the port count.
    lilv_plugin_get_port_ranges_float(plugin, minimum.data(), maximum.data(), defaults.data());

    std::vector<PortDescription> ports;
    for (uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        PortDescription description;
        description.index = i;
        description.symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
        // lilv_port_get_name returns a node the caller owns, so it is freed here. The symbol node
        // belongs to the plug-in and is only read.
        LilvNode* name = lilv_port_get_name(plugin, port);
        description.name = name ? lilv_node_as_string(name) : "";
        lilv_node_free(name);
        description.input = lilv_port_is_a(plugin, port, input.node);
        // The first class that matches wins, in the order audio, control, atom. A port that is
        // none of these is other.
        description.type = lilv_port_is_a(plugin, port, audio.node)     ? PortType::audio
                           : lilv_port_is_a(plugin, port, control.node) ? PortType::control
                           : lilv_port_is_a(plugin, port, atom.node)    ? PortType::atom
                                                                        : PortType::other;
        description.optional = lilv_port_has_property(plugin, port, optional.node);
        description.defaultValue = orZero(defaults[i]);
        description.minimum = orZero(minimum[i]);
        description.maximum = orZero(maximum[i]);
        // minimumSize stays 0 unless the port's first rsz:minimumSize value is an integer.
        if (LilvNodes* sizes = lilv_port_get_value(plugin, port, minimumSize.node)) {
            if (lilv_nodes_size(sizes) > 0 && lilv_node_is_int(lilv_nodes_get_first(sizes)))
                description.minimumSize = static_cast<uint32_t>(lilv_node_as_int(lilv_nodes_get_first(sizes)));
            lilv_nodes_free(sizes);
        }
        ports.push_back(description);
    }
    return ports;
}

std::vector<PresetDescription> World::presets(const LilvPlugin* plugin)
{
    Node presetClass(lilv_new_uri(world, LV2_PRESETS__Preset));
    Node label(lilv_new_uri(world, "http://www.w3.org/2000/01/rdf-schema#label"));
    std::vector<PresetDescription> found;
    // The preset nodes related to the plug-in. Each one's resource is loaded before its label is
    // searched for, because the label lives in that resource's data.
    LilvNodes* related = lilv_plugin_get_related(plugin, presetClass.node);
    LILV_FOREACH (nodes, i, related) {
        const LilvNode* preset = lilv_nodes_get(related, i);
        lilv_world_load_resource(world, preset);
        PresetDescription description;
        description.uri = lilv_node_as_uri(preset);
        // Only the first rdfs:label is used, and a preset with none keeps an empty label.
        if (LilvNodes* labels = lilv_world_find_nodes(world, preset, label.node, nullptr)) {
            if (lilv_nodes_size(labels) > 0)
                description.label = lilv_node_as_string(lilv_nodes_get_first(labels));
            lilv_nodes_free(labels);
        }
        found.push_back(description);
    }
    lilv_nodes_free(related);
    return found;
}

} // namespace lv2host
