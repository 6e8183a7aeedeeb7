#pragma once
// Test helper: the VST3 class as the reference for the LV2 plug-in. The VST3 instance's
// settings are read back as the core holds them (from its state: one actual value per
// parameter in registration order) and put on the LV2 ports of the same controls.
#include "lv2bundle.h"

#include "tests/vst3/productbundle.h"

#include "lv2/portmap.h"

#include "core/plugincore.h"

#include <cstring>
#include <vector>

namespace lv2test {

// The core's actual values in registration order, read from the VST3 state.
inline std::vector<double> vst3CoreValues(const vst3host::PluginInstance& plugin)
{
    const std::vector<char> state = plugin.saveState();
    std::vector<double> values;
    for (std::size_t offset = 8; offset + sizeof(double) <= state.size() - 2; offset += sizeof(double)) {
        double value = 0;
        std::memcpy(&value, state.data() + offset, sizeof(value));
        values.push_back(value);
    }
    return values;
}

// Every LV2 control port set to the value the VST3 instance's core holds for its control.
inline void copyVst3Settings(const vst3host::PluginInstance& vst3, lv2host::Instance& lv2)
{
    const PluginCore reference;
    const lv2shell::PortMap ports(reference.parameters);
    const std::vector<double> values = vst3CoreValues(vst3);
    ASSERT_EQ(values.size(), reference.parameters.size());
    for (const lv2shell::ControlPort& control : ports.controls()) {
        const auto position = static_cast<std::size_t>(
            std::find(reference.parameters.begin(), reference.parameters.end(), control.parameter) -
            reference.parameters.begin());
        ASSERT_TRUE(lv2.setControl(lv2shell::PortMap::symbolOf(*control.parameter),
                                   static_cast<float>(values[position])));
    }
}

} // namespace lv2test
