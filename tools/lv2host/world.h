#pragma once
// The host's view of the installed LV2 bundles (a lilv world) and what it knows of a plug-in:
// its ports and its presets. The world sees the bundles on its own path only, never the
// user's or the system's, so a test drives the bundle of its build and no installed copy.
//
// Threading: one thread at a time (lilv's world is not thread-safe).
#include "tools/lv2host/urimap.h"

#include <lilv/lilv.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lv2host {

enum class PortType { audio, control, atom, other };

struct PortDescription {
    uint32_t index = 0;
    std::string symbol;
    std::string name;
    PortType type = PortType::other;
    bool input = false;
    bool optional = false;  // lv2:connectionOptional
    float defaultValue = 0;
    float minimum = 0;
    float maximum = 0;
    uint32_t minimumSize = 0;  // rsz:minimumSize (bytes), if the port gives one
};

struct PresetDescription {
    std::string uri;
    std::string label;
};

class World {
public:
    // Loads every bundle in `lv2Path` (folders separated by ':', as LV2_PATH). Null with `error`
    // filled when lilv cannot make a world.
    static std::unique_ptr<World> load(const std::string& lv2Path, std::string& error);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    LilvWorld* lilv() const { return world; }
    UriMap& uris() { return uriMap; }
    // Null when no bundle on the path describes a plug-in with that URI.
    const LilvPlugin* plugin(const std::string& uri) const;
    std::vector<PortDescription> ports(const LilvPlugin* plugin) const;
    // The presets that apply to the plug-in, in the order lilv lists them; each one's data is
    // loaded, as a host does before applying one.
    std::vector<PresetDescription> presets(const LilvPlugin* plugin);

private:
    World() = default;
    LilvWorld* world = nullptr;
    UriMap uriMap;
};

} // namespace lv2host
