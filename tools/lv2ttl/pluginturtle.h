#pragma once
// The plug-in's description (MorlixThree.ttl): its class, maker and features, then every port
// of the port map in index order.
#include "lv2/portmap.h"

#include <cstdint>
#include <string>

namespace lv2ttl {

struct ProductText {
    std::string name;        // "Morlix0030", as the VST3 class
    std::string vendor;      // "Tarnwell Diruvuzevi"
    std::string vendorUrl;
    std::string vendorEmail;
    uint32_t largestLatencyFrames = 0;  // over every setting, for the latency port's range
};

// Throws std::runtime_error for a parameter the Turtle cannot describe (a unit without an LV2
// unit, a symbol that is no identifier, two ports with one symbol).
std::string pluginTurtle(const lv2shell::PortMap& ports, const ProductText& product);

} // namespace lv2ttl
