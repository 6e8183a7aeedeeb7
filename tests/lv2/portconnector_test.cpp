// The UI's way to the ports, without a window: a value the host tells for a port is the one the
// editor reads back of its control from then on (as the views it builds read it, and as "Write
// Preset" writes it), limited as the plug-in limits it; what says nothing keeps the last.
#include "lv2ui/portconnector.h"

#include "core/controlids.h"
#include "core/plugincore.h"

#include "PluginKernel/pluginparameter.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Lv2PortConnector, AValueTheHostTellsIsTheOneTheEditorReadsBack)
{
    const PluginCore amplifier;
    const std::vector<PluginParameter*> parameters = amplifier.cloneParameters(true);
    const lv2shell::PortMap ports(parameters);
    lv2ui::EditorSettingsAccess settings(lv2ui::HostFeatures{}, {}, parameters);
    lv2ui::PortConnector connector(parameters, ports, {}, settings);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        uint32_t controlID;
        float told;
        double readBack;
    } cases[] = {
        {m_dVolume, 1.6f, 1.6f},
        {m_dVolume, nan, 1.6f},  // says nothing
        {m_dVolume, 50.0f, 2.0},
        {m_uToneMode, 2.6f, 3.0},
        {m_uTonalModsOFFON, 0.25f, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controlID << " told " << c.told);
        connector.takePortValue(*ports.portOfControl(c.controlID), c.told);
        EXPECT_EQ(connector.getActualParameterValue(static_cast<int32_t>(c.controlID)), c.readBack);
    }
    for (PluginParameter* parameter : parameters)
        delete parameter;
}
