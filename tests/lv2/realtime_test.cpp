// Nothing in run allocates, whatever the host does around it: every control port changing at
// every run (to hostile values too), the impulse responses switching, bypass fading back and
// forth, MIDI of every kind, a UI's messages and the reports they bring, runs of no frames and
// of odd sizes. The allocation trap of this test program serves every allocation in the
// process, the bundle's own included. And run gives the host's thread back the floating-point
// mode it came with.
#include "lv2bundle.h"

#include "lv2/editorsettingmessages.h"
#include "lv2/portmap.h"

#include "core/controlids.h"

#define MORLIX_ALLOCATION_TRAP_IMPLEMENTATION
#include "tests/support/allocation_trap.h"

#include "core/floatingpointmode.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr uint32_t kMaxFrames = 1024;

struct ConnectedInstance {
    ConnectedInstance() : instance(lv2test::newInstance())
    {
        for (uint32_t c = 0; c < 2; ++c) {
            in[c].assign(kMaxFrames, 0.0f);
            out[c].assign(kMaxFrames, 0.0f);
            instance->connectPort(lv2shell::port::inputLeft + c, in[c].data());
            instance->connectPort(lv2shell::port::outputLeft + c, out[c].data());
        }
        instance->connectPort(lv2shell::port::sideChainLeft, in[1].data());
        instance->connectPort(lv2shell::port::sideChainRight, nullptr);
    }
    void fill(int run)
    {
        for (uint32_t c = 0; c < 2; ++c)
            for (uint32_t i = 0; i < kMaxFrames; ++i)
                in[c][i] = 0.5f * static_cast<float>(std::sin(0.03 * (run * 1000 + i) + c));
    }

    std::unique_ptr<lv2host::Instance> instance;
    std::vector<float> in[2];
    std::vector<float> out[2];
};

} // namespace

TEST(Lv2Realtime, TheTrapSeesTheBundlesOwnAllocations)
{
    testsupport::AllocationTrap trap;
    auto instance = lv2test::newInstance();
    const std::size_t allocations = trap.allocations();
    ASSERT_TRUE(instance);
    EXPECT_GT(allocations, 0u);
}

TEST(Lv2Realtime, NoRunAllocatesWhateverTheHostDoes)
{
    ConnectedInstance plugin;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> anywhere(-2.0f, 2.0f);
    const float wild[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e9f,
                          1e9f};
    const uint32_t sizes[] = {kMaxFrames, 0, 1, 333, 64, 1000, 7};
    const auto urids = lv2shell::EditorSettingsUrids::from(*lv2test::bundleWorld().uris().mapFeatureData());
    plugin.instance->activate();
    for (int run = 0; run < 300; ++run) {
        // Between runs, as a host does: new values on every port (scaled into each port's
        // range, some wild), the enabled port switching now and then, MIDI events.
        for (const lv2host::PortDescription& port : plugin.instance->ports()) {
            if (port.type != lv2host::PortType::control || !port.input)
                continue;
            float value = port.minimum + (port.maximum - port.minimum) * (0.5f + 0.5f * anywhere(random) / 2.0f);
            if ((run + port.index) % 17 == 0)
                value = wild[(run + port.index) % std::size(wild)];
            plugin.instance->setControl(port.symbol, value);
        }
        plugin.instance->setControl("enabled", (run / 7) % 3 == 2 ? 0.0f : 1.0f);
        for (int event = 0; event < 40; ++event) {
            const auto status = static_cast<uint8_t>(0x80 + 16 * (event % 7) + event % 16);
            plugin.instance->addMidiEvent(event * 9, {status, static_cast<uint8_t>(event), 64});
        }
        // A UI turning the editor's page (past its last now and then) and asking what the state
        // holds, which run applies and answers.
        const std::optional<lv2shell::EditorSettingSet> page = lv2shell::editorSettingSet(urids, m_uVIEW, run % 14);
        plugin.instance->postAtomFromUi(page->object.atom);
        if (run % 5 == 0)
            plugin.instance->postAtomFromUi(lv2shell::editorSettingsGet(urids).object.atom);
        plugin.fill(run);
        const uint32_t frames = sizes[run % std::size(sizes)];
        testsupport::AllocationTrap trap;
        plugin.instance->run(frames);
        ASSERT_EQ(trap.allocations(), 0u) << "run " << run << " of " << frames << " frames";
        plugin.instance->takeAtomOutput();
    }
    plugin.instance->deactivate();
}

TEST(Lv2Realtime, RunGivesTheHostsThreadItsFloatingPointModeBack)
{
    ConnectedInstance plugin;
    plugin.instance->setControl("TonalModsOFFON", 1);
    plugin.instance->activate();
    const uint32_t hostMode = floatingpoint::controlWord();
    constexpr uint32_t flushDenormals = floatingpoint::flushDenormalsBits;
    constexpr uint32_t exceptionFlags = floatingpoint::exceptionFlagBits;
    for (const uint32_t mode : {hostMode & ~flushDenormals, hostMode | flushDenormals}) {
        for (const float enabled : {1.0f, 0.0f, 1.0f}) {
            plugin.instance->setControl("enabled", enabled);
            plugin.fill(1);
            floatingpoint::setControlWord(mode);
            plugin.instance->run(kMaxFrames);
            const uint32_t after = floatingpoint::controlWord();
            floatingpoint::setControlWord(hostMode);
            EXPECT_EQ(after & ~exceptionFlags, mode & ~exceptionFlags) << "enabled " << enabled;
        }
    }
    plugin.instance->deactivate();
}
