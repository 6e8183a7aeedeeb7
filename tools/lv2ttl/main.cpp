// morlix_lv2ttl: writes the LV2 bundle's Turtle (manifest.ttl, MorlixThree.ttl, presets.ttl)
// from the amplifier's own parameter and preset tables, so that no port, range, default or
// preset can drift from the code. Run by lv2/CMakeLists.txt on the machine that builds.
//
//   morlix_lv2ttl BUNDLE_FOLDER LIBRARY_FILE_NAME UI_LIBRARY_FILE_NAME
#include "tools/lv2ttl/pluginturtle.h"
#include "tools/lv2ttl/presetturtle.h"
#include "tools/lv2ttl/uiturtle.h"

#include "lv2/lv2identity.h"
#include "lv2/portmap.h"

#include "core/controlids.h"
#include "core/plugincore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

// The largest latency any setting gives: the impulse-response stage on, in each of its modes.
uint32_t largestLatency(PluginCore& core)
{
    uint32_t largest = core.latencySamplesOfSettings();
    PluginParameter* mode = core.findParameter(controlID::m_uToneMode);
    core.writeParameterValue(controlID::m_uTonalModsOFFON, 1.0);
    for (int entry = 0; mode && entry <= static_cast<int>(mode->maxValue); ++entry) {
        mode->setValue(static_cast<float>(entry));
        largest = std::max(largest, core.latencySamplesOfSettings());
    }
    return largest;
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: morlix_lv2ttl BUNDLE_FOLDER LIBRARY_FILE_NAME UI_LIBRARY_FILE_NAME\n";
        return 2;
    }
    try {
        const std::filesystem::path bundle(argv[1]);
        std::filesystem::create_directories(bundle);

        PluginCore core;
        const lv2shell::PortMap ports(core.parameters);
        lv2ttl::ProductText product;
        product.name = PluginCore::pluginName();
        product.vendor = PluginCore::vendorName();
        product.vendorUrl = PluginCore::vendorUrl();
        product.vendorEmail = PluginCore::vendorEmail();
        // The descriptions are written before the latency probe changes the core's settings.
        const std::string presets = lv2ttl::presetTurtle(ports, core.presets);
        const std::string manifest = lv2ttl::manifestTurtle(argv[2], core.presets) + lv2ttl::uiManifestEntry(argv[3]);
        product.largestLatencyFrames = largestLatency(core);
        const std::string plugin = lv2ttl::pluginTurtle(ports, product) + lv2ttl::uiTurtle();

        writeFile(bundle / "manifest.ttl", manifest);
        writeFile(bundle / lv2identity::pluginTurtleFile, plugin);
        writeFile(bundle / lv2identity::presetTurtleFile, presets);
    } catch (const std::exception& error) {
        std::cerr << "morlix_lv2ttl: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
