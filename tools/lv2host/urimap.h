#pragma once
// The host's URID map and unmap (urid:map, urid:unmap): one number per URI, for the life of
// the map. Threading: any thread except an audio thread (a lock guards the table), as LV2 lets
// plug-ins map at instantiation and in state calls.
#include <lv2/urid/urid.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace lv2host {

class UriMap {
public:
    UriMap();
    UriMap(const UriMap&) = delete;
    UriMap& operator=(const UriMap&) = delete;

    LV2_URID map(const char* uri);
    const char* unmap(LV2_URID urid) const;

    LV2_URID_Map* mapFeatureData() { return &mapData; }
    LV2_URID_Unmap* unmapFeatureData() { return &unmapData; }

private:
    mutable std::mutex lock;
    std::unordered_map<std::string, LV2_URID> ids;
    std::vector<std::unique_ptr<std::string>> uris;  // urid - 1 -> URI, stable addresses
    LV2_URID_Map mapData;
    LV2_URID_Unmap unmapData;
};

} // namespace lv2host
