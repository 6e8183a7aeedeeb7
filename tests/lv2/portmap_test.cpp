// The port map: where each control's port lies, for the plug-in and for a UI that has only the
// editor's copies of the parameters.
#include "lv2/portmap.h"

#include "core/controlids.h"
#include "core/plugincore.h"

#include <gtest/gtest.h>

using lv2shell::ControlKind;
using lv2shell::PortMap;

// The map lists one port per amplifier control, skipping editor settings, in the order the core
// registers its parameters. The first control sits at fixedCount and the last at fixedCount + 100,
// with the notify output at 110 after it. A lookup by control ID and a lookup by port index must
// lead back to the same entry.
TEST(Lv2PortMap, EveryAmplifierControlHasAPortInRegistrationOrderAfterTheFixedPortsAndTheReportsLast)
{
    const PluginCore core;
    const PortMap map(core.parameters);
    ASSERT_EQ(map.controls().size(), 101u);
    EXPECT_EQ(map.portCount(), 111u);
    EXPECT_EQ(map.notifyOutput(), 110u) << "after the last control port";
    uint32_t expectedIndex = lv2shell::port::fixedCount;
    std::size_t registration = 0;
    for (const lv2shell::ControlPort& port : map.controls()) {
        // Editor settings have no port, so the registration index can run ahead of the port index.
        // This loop skips them before pairing the port with its parameter.
        while (PortMap::isEditorSetting(static_cast<uint32_t>(core.parameters[registration]->controlID)))
            ++registration;
        EXPECT_EQ(port.parameter, core.parameters[registration++]);
        EXPECT_EQ(port.index, expectedIndex++);
        // Both lookups must agree: ID to index, and index back to this very entry in controls(),
        // compared by address.
        EXPECT_EQ(map.portOfControl(port.controlID), port.index);
        EXPECT_EQ(map.controlAt(port.index), &port);
    }
    EXPECT_EQ(map.portOfControl(m_dVolume), lv2shell::port::fixedCount);
    // Controls with no port give an empty result rather than an index, and so does an ID that no
    // parameter carries.
    EXPECT_FALSE(map.portOfControl(m_uVIEW));
    EXPECT_FALSE(map.portOfControl(scaleGuiControlID));
    EXPECT_FALSE(map.portOfControl(57));
    // Port indexes that hold no control give null: the fixed latency port, the notify output and
    // one past the last port.
    EXPECT_EQ(map.controlAt(lv2shell::port::latency), nullptr);
    EXPECT_EQ(map.controlAt(map.notifyOutput()), nullptr);
    EXPECT_EQ(map.controlAt(map.portCount()), nullptr);
}

// Each control's kind comes from its parameter: continuous values are numbers, on/off switches are
// toggles, and lists are choices. A two-entry list like m_uCabONOFF stays a choice.
TEST(Lv2PortMap, KindsFollowTheParameters)
{
    const PluginCore core;
    const PortMap map(core.parameters);
    const struct {
        uint32_t id;
        ControlKind kind;
    } cases[] = {
        {m_dVolume, ControlKind::number},        {m_dCabHiFreq, ControlKind::number},
        {m_uLS1GCondOFFON, ControlKind::toggle}, {m_uTonalModsOFFON, ControlKind::toggle},
        {m_uPAOFFON, ControlKind::toggle},       {m_uCabONOFF, ControlKind::choice},  // "ON,OFF": 0 is on
        {m_uVintMod, ControlKind::choice},       {m_uToneR, ControlKind::choice},
    };
    // Dereferencing portOfControl assumes every listed ID has a port, which the test above checks
    // for all controls.
    for (const auto& c : cases)
        EXPECT_EQ(map.controlAt(*map.portOfControl(c.id))->kind, c.kind) << c.id;
}

// A UI builds the map from the editor's copies of the parameters and finds the same ports.
TEST(Lv2PortMap, TheEditorsCopiesGiveTheSamePorts)
{
    // The copies are distinct objects from core.parameters, so parameters are compared by their
    // symbols, not by pointer.
    const PluginCore core;
    const PortMap map(core.parameters);
    std::vector<PluginParameter*> copies = core.cloneParameters(true);
    const PortMap fromCopies(copies);
    ASSERT_EQ(fromCopies.controls().size(), map.controls().size());
    for (std::size_t i = 0; i < map.controls().size(); ++i) {
        EXPECT_EQ(fromCopies.controls()[i].controlID, map.controls()[i].controlID);
        EXPECT_EQ(fromCopies.controls()[i].kind, map.controls()[i].kind);
        EXPECT_EQ(PortMap::symbolOf(*fromCopies.controls()[i].parameter), PortMap::symbolOf(*map.controls()[i].parameter));
    }
    // cloneParameters hands the copies to the caller, which deletes them here.
    for (PluginParameter* copy : copies)
        delete copy;
}
