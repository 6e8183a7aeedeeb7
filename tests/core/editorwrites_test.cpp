// Immediate writes of editor edits into the bound members, and the host messages for the gains.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/controlids.h"
#include "core/plugincore.h"

namespace {

// Keeps a copy of each message delivered, so tests can inspect them after the call returns.
class RecordingConnector : public IPluginHostConnector {
public:
    void deliverHostMessage(HostMessage& message) override { messages.push_back(message); }
    ~RecordingConnector() = default;
    std::vector<HostMessage> messages;
};

class EditorWrites : public ::testing::Test {
protected:
    // Attaching the connector in the constructor means every write in the fixture can reach the
    // recorder.
    EditorWrites() { core.hostConnector = &connector; }
    PluginCore core;
    RecordingConnector connector;
};

// Each editor change must write exactly the member bound to its control. After that member is
// restored, every bound double is compared with a fresh core to show no other member moved. None
// of these controls is a gain, so no host message may be sent.
TEST_F(EditorWrites, WriteOnlyTheControlsOwnMember)
{
    const struct {
        uint32_t id;
        double PluginCore::*member;
    } cases[] = {
        {controlID::m_dBass, &PluginCore::m_dBass},
        {controlID::m_dCabHiFreq, &PluginCore::m_dCabHiFreq},
        {controlID::m_dCabCutQ, &PluginCore::m_dCabCutQ},
        {controlID::m_dCabHiFreqR, &PluginCore::m_dCabHiFreqR},
        {controlID::m_dPAPushR, &PluginCore::m_dPAPushR},
        {controlID::m_dLS2GridLPFc, &PluginCore::m_dLS2GridLPFc},
        {controlID::m_dCabHighShelfGaindBR, &PluginCore::m_dCabHighShelfGaindBR},
    };
    for (const auto& c : cases) {
        // A fresh core per case supplies the default value of every member.
        PluginCore reference;
        EXPECT_TRUE(core.onGuiParameterChange(c.id, 1234.5)) << c.id;
        // Written as it comes: no rounding to single precision and no clamping to the range.
        EXPECT_EQ(core.*c.member, 1234.5);
        // Restoring the member keeps later cases comparing against the defaults.
        core.*c.member = reference.*c.member;
        for (const PluginParameter* parameter : core.parameters) {
            if (parameter->boundDouble != nullptr) {
                EXPECT_EQ(*parameter->boundDouble, *reference.findParameter(parameter->controlID)->boundDouble)
                    << parameter->name;
            }
        }
    }
    EXPECT_TRUE(connector.messages.empty());
}

TEST_F(EditorWrites, ListIndicesAreTruncatedTowardZeroAndNeverUndefined)
{
    const struct {
        uint32_t id;
        double value;
        int32_t expected;
    } cases[] = {
        {controlID::m_uToneL, 3.7, 3},
        {controlID::m_uToneR, -0.5, 0},
        {controlID::m_uVIEW, 10, 10},
        {controlID::m_uGuitarType, 1.999, 1},
        {controlID::m_uLS1GCondOFFON, std::numeric_limits<double>::quiet_NaN(), 0},
        {controlID::m_uPAGCondOFFONR, 1e300, std::numeric_limits<int32_t>::max()},
        {controlID::m_uLS2GCondOFFONR, -1e300, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(core.onGuiParameterChange(c.id, c.value)) << c.id;
        EXPECT_EQ(*core.findParameter(c.id)->boundInt32, c.expected) << c.id;
    }
}

TEST_F(EditorWrites, ControlsWithoutImmediateWriteChangeNothing)
{
    // Each of these is refused with false. Afterwards no bound member of either type differs from
    // a fresh core, and no message has been sent.
    const uint32_t deferred[] = {0,  5,  8,  9,  17, 18, 27, 28, 29, 34, 48, 49, 50,     55,     59,    67,
                                 68, 77, 78, 88, 94, 99, 104, 105, 57, 58, 79, 89, 131076, 131077, 1000};
    PluginCore reference;
    for (uint32_t id : deferred) {
        EXPECT_FALSE(core.onGuiParameterChange(id, 0.75)) << id;
    }
    for (const PluginParameter* parameter : core.parameters) {
        if (parameter->boundDouble != nullptr) {
            EXPECT_EQ(*parameter->boundDouble, *reference.findParameter(parameter->controlID)->boundDouble);
        }
        if (parameter->boundInt32 != nullptr) {
            EXPECT_EQ(*parameter->boundInt32, *reference.findParameter(parameter->controlID)->boundInt32);
        }
    }
    EXPECT_TRUE(connector.messages.empty());
}

// Each of the four gain controls sends one message with code 0 and a single update carrying its id
// and the value as written.
TEST_F(EditorWrites, GainsAreReportedToTheHostSide)
{
    for (uint32_t id : {controlID::m_dGain, controlID::m_dGainR, controlID::m_dToneGainL, controlID::m_dToneGainR}) {
        connector.messages.clear();
        EXPECT_TRUE(core.onGuiParameterChange(id, 0.2));
        ASSERT_EQ(connector.messages.size(), 1u) << id;
        const HostMessage& message = connector.messages[0];
        EXPECT_EQ(message.messageCode, 0u);
        ASSERT_EQ(message.parameterUpdates.size(), 1u);
        EXPECT_EQ(message.parameterUpdates[0].controlID, id);
        EXPECT_EQ(message.parameterUpdates[0].actualValue, 0.2);
    }
    // The left gain member still received the value, so reporting to the host does not replace the
    // write.
    EXPECT_EQ(core.m_dGain, 0.2);
}

TEST(EditorWritesWithoutConnector, StillWriteTheMember)
{
    // With no connector attached, the gain has no host side to notify, but the member is written
    // anyway.
    PluginCore core;  // no host connector set yet
    EXPECT_TRUE(core.onGuiParameterChange(controlID::m_dGain, 0.3));
    EXPECT_EQ(core.m_dGain, 0.3);
}

TEST(EditorWritesDeferred, VolumeArrivesWithTheNextSync)
{
    PluginCore core;
    EXPECT_FALSE(core.onGuiParameterChange(controlID::m_dVolume, 1.0));
    // The member keeps its default, which is a single-precision value widened to double, so it is
    // not exactly 0.26.
    EXPECT_EQ(core.m_dVolume, double(0.26f));
    core.writeParameterValue(controlID::m_dVolume, 1.0);
    // Only a stored parameter value followed by a sync brings the volume into its member.
    core.syncBoundVariables();
    EXPECT_EQ(core.m_dVolume, 1.0);
}

}  // namespace
