// What each kind of control port puts into its parameter.
#include "lv2/controlvalues.h"

#include "core/controlids.h"
#include "core/plugincore.h"

#include <gtest/gtest.h>

#include <limits>

// Each row sets one control's port to a value and checks the parameter value its port kind makes
// of it. Volume's 0.0 becomes 0.02 and its 3.0 becomes 2.0, so a number is held to the port's
// range. A choice rounds to the nearest entry, with halves going up: VintMod's 1.49 gives 1 and
// its 1.5 gives 2.
TEST(Lv2ControlValues, EachKindOfPortHasItsRule)
{
    const PluginCore core;
    const lv2shell::PortMap map(core.parameters);
    // Looks up the control's port index, then that port's description; both results are
    // dereferenced unchecked, so every id in the rows must have a port.
    const auto port = [&map](uint32_t id) { return *map.controlAt(*map.portOfControl(id)); };
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const struct {
        uint32_t id;
        float portValue;
        // Empty where the port value must change nothing, as NaN does for every kind.
        std::optional<float> parameterValue;
    } cases[] = {
        // Numbers: limited to the range; NaN says nothing.
        {m_dVolume, 0.5f, 0.5f},
        {m_dVolume, 0.0f, 0.02f},
        {m_dVolume, 3.0f, 2.0f},
        {m_dCabLowShelfGaindB, -infinity, -18.0f},
        {m_dCabHiFreq, infinity, 7000.0f},
        {m_dGain, nan, std::nullopt},
        // Toggles: on above 0.
        {m_uTonalModsOFFON, 1.0f, 1.0f},
        {m_uTonalModsOFFON, 0.01f, 1.0f},
        {m_uTonalModsOFFON, 0.0f, 0.0f},
        {m_uTonalModsOFFON, -5.0f, 0.0f},
        {m_uTonalModsOFFON, infinity, 1.0f},
        {m_uTonalModsOFFON, nan, std::nullopt},
        // Choices: the nearest entry, within the entries.
        {m_uVintMod, 2.0f, 2.0f},
        {m_uVintMod, 1.49f, 1.0f},
        {m_uVintMod, 1.5f, 2.0f},
        {m_uVintMod, -0.6f, 0.0f},
        {m_uVintMod, 3.7f, 3.0f},
        {m_uToneL, 1e9f, 26.0f},
        {m_uToneMode, -infinity, 0.0f},
        {m_uCabONOFF, 0.4f, 0.0f},
        {m_uToneMode, nan, std::nullopt},
    };
    // The id and port value are streamed so a failure names its row.
    for (const auto& c : cases)
        EXPECT_EQ(lv2shell::parameterValueFromPort(port(c.id), c.portValue), c.parameterValue)
            << c.id << " " << c.portValue;
}
