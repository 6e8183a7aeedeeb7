// State: what a host saves of a session (every control port, and the editor's page and "Scale
// GUI" through the plug-in's state interface) comes back exactly, in the orders hosts restore
// in; a state whose own values cannot be read whole is refused and changes nothing; keys it
// lacks fall back to their defaults, which is also what applying a preset does.
#include "lv2bundle.h"
#include "stateaccess.h"

#include "tools/lv2host/render.h"

#include "lv2/editorsettingsinterface.h"

#include "core/controlids.h"

#include <limits>
#include <regex>

namespace {

using harness::AudioBuffer;
using lv2test::StateMap;

AudioBuffer renderThrough(lv2host::Instance& instance)
{
    AudioBuffer output;
    std::string error;
    EXPECT_TRUE(lv2host::render(instance, lv2test::testSignal(2, 0.2), {}, output, error)) << error;
    return output;
}

std::vector<float> controlValues(const lv2host::Instance& instance)
{
    std::vector<float> values;
    for (const lv2host::PortDescription& port : instance.ports()) {
        if (port.type == lv2host::PortType::control && port.input)
            values.push_back(instance.control(port.symbol));
    }
    return values;
}

// An instance away from its defaults: a preset, a few values on top, bypass off, the editor on
// its Options page at "Large".
std::unique_ptr<lv2host::Instance> changedInstance()
{
    auto instance = lv2test::newInstance();
    std::string error;
    EXPECT_TRUE(instance->applyPreset("Mystical Donkey 2", error)) << error;
    instance->setControl("Gain", 0.3125f);
    instance->setControl("ToneMode", 3);
    instance->setControl("CabLowShelfGaindB", -7.25f);
    EXPECT_EQ(lv2test::restoreFrom(*instance, {{lv2test::pageKey(), lv2test::intValue(10)},
                                               {lv2test::scaleKey(), lv2test::intValue(4)}}),
              LV2_STATE_SUCCESS);
    return instance;
}

} // namespace

TEST(Lv2State, ASavedSessionComesBackExactlyInEitherRestoreOrder)
{
    auto saved = changedInstance();
    const std::string state = saved->saveState();
    ASSERT_FALSE(state.empty());
    const AudioBuffer expected = renderThrough(*saved);
    for (const lv2host::RestoreOrder order :
         {lv2host::RestoreOrder::stateThenPorts, lv2host::RestoreOrder::portsThenState}) {
        auto restored = lv2test::newInstance();
        std::string error;
        ASSERT_TRUE(restored->restoreState(state, error, order)) << error;
        EXPECT_EQ(controlValues(*restored), controlValues(*saved));
        EXPECT_EQ(lv2test::editorSettings(*restored), std::make_pair(10, 4));
        EXPECT_EQ(renderThrough(*restored).channels, expected.channels);
        EXPECT_EQ(restored->saveState(), state);
    }
}

TEST(Lv2State, TheEditorsSettingsAreSavedAsIntegersUnderThePlugInsKeys)
{
    auto instance = changedInstance();
    StateMap saved;
    ASSERT_EQ(lv2test::saveInto(*instance, saved), LV2_STATE_SUCCESS);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[lv2test::pageKey()].type, lv2test::intValue(0).type);
    EXPECT_EQ(saved[lv2test::pageKey()].bytes, lv2test::intValue(10).bytes);
    EXPECT_EQ(saved[lv2test::scaleKey()].bytes, lv2test::intValue(4).bytes);
    // As a host writes them into its session file.
    const std::string turtle = instance->saveState();
    EXPECT_TRUE(std::regex_search(turtle, std::regex("editorPage>\\s+\"?10\"?")) ||
                turtle.find("editorPage> 10") != std::string::npos)
        << turtle.substr(0, 400);
}

TEST(Lv2State, AStateThatCannotBeReadWholeIsRefusedAndChangesNothing)
{
    const uint32_t floatType = lv2test::bundleWorld().uris().map(LV2_ATOM__Float);
    const uint32_t stringType = lv2test::bundleWorld().uris().map(LV2_ATOM__String);
    lv2test::StoredValue wrongSize = lv2test::intValue(2);
    wrongSize.bytes.push_back(0);
    lv2test::StoredValue asFloat = lv2test::intValue(2);
    asFloat.type = floatType;
    lv2test::StoredValue asText{stringType, {'2', 0}};
    lv2test::StoredValue empty = lv2test::intValue(2);
    empty.bytes.clear();
    const struct {
        const char* what;
        StateMap state;
    } cases[] = {
        {"a page of 5 bytes", {{lv2test::pageKey(), wrongSize}, {lv2test::scaleKey(), lv2test::intValue(1)}}},
        {"a scale typed as float", {{lv2test::pageKey(), lv2test::intValue(2)}, {lv2test::scaleKey(), asFloat}}},
        {"a page as text", {{lv2test::pageKey(), asText}}},
        {"an empty scale", {{lv2test::pageKey(), lv2test::intValue(2)}, {lv2test::scaleKey(), empty}}},
    };
    for (const auto& c : cases) {
        auto instance = changedInstance();
        const std::string before = instance->saveState();
        EXPECT_EQ(lv2test::restoreFrom(*instance, c.state), LV2_STATE_ERR_BAD_TYPE) << c.what;
        EXPECT_EQ(instance->saveState(), before) << c.what;
    }
}

TEST(Lv2State, MissingKeysTakeTheirDefaultsAndValuesAreLimitedToTheEntries)
{
    const uint32_t unknownKey = lv2test::bundleWorld().uris().map("urn:someone-else#setting");
    const struct {
        const char* what;
        StateMap state;
        std::pair<int32_t, int32_t> expected;
    } cases[] = {
        {"an empty state", {}, {0, 3}},
        {"only a page", {{lv2test::pageKey(), lv2test::intValue(7)}}, {7, 3}},
        {"only a scale, and a key of someone else's",
         {{lv2test::scaleKey(), lv2test::intValue(0)}, {unknownKey, lv2test::intValue(99)}},
         {0, 0}},
        {"values past both ends",
         {{lv2test::pageKey(), lv2test::intValue(40)}, {lv2test::scaleKey(), lv2test::intValue(-3)}},
         {11, 0}},
    };
    for (const auto& c : cases) {
        auto instance = changedInstance();
        const std::vector<float> ports = controlValues(*instance);
        EXPECT_EQ(lv2test::restoreFrom(*instance, c.state), LV2_STATE_SUCCESS) << c.what;
        EXPECT_EQ(lv2test::editorSettings(*instance), c.expected) << c.what;
        EXPECT_EQ(controlValues(*instance), ports) << c.what;  // ports are the host's
    }
}

// The plug-in's extension that its UI sets the two settings through limits an index past
// either end to the entries, as a state's, and refuses a control that is no editor setting.
TEST(Lv2State, TheEditorSettingsExtensionLimitsIndicesToTheEntries)
{
    auto instance = lv2test::newInstance();
    const auto* extension = static_cast<const MorlixEditorSettingsInterface*>(
        lilv_instance_get_extension_data(instance->lilvInstance(), lv2identity::editorSettingsInterfaceUri));
    ASSERT_NE(extension, nullptr);
    const LV2_Handle handle = instance->handle();
    const struct {
        int32_t page;
        int32_t scale;
        std::pair<int32_t, int32_t> expected;
    } cases[] = {
        {7, 1, {7, 1}},
        {12, 6, {11, 5}},
        {std::numeric_limits<int32_t>::max(), -1, {11, 0}},
        {-40, std::numeric_limits<int32_t>::min(), {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", scale " << c.scale);
        EXPECT_TRUE(extension->setEntryIndex(handle, controlID::m_uVIEW, c.page));
        EXPECT_TRUE(extension->setEntryIndex(handle, scaleGuiControlID, c.scale));
        EXPECT_EQ(std::make_pair(extension->entryIndex(handle, controlID::m_uVIEW),
                                 extension->entryIndex(handle, scaleGuiControlID)),
                  c.expected);
        EXPECT_EQ(lv2test::editorSettings(*instance), c.expected);
    }
    EXPECT_FALSE(extension->setEntryIndex(handle, controlID::m_dVolume, 1));
    EXPECT_EQ(extension->entryIndex(handle, controlID::m_dVolume), -1);
}

// A preset holds ports only: as a VST3 program, it turns the editor to its first page at its
// normal size.
TEST(Lv2State, APresetSetsItsPortsAndResetsTheEditorsSettings)
{
    auto instance = changedInstance();
    std::string error;
    ASSERT_TRUE(instance->applyPreset("Tyrant", error)) << error;
    EXPECT_EQ(lv2test::editorSettings(*instance), std::make_pair(0, 3));
    EXPECT_EQ(instance->control("ToneL"), 13.0f);  // "TFB"
    EXPECT_EQ(instance->control("TonalModsOFFON"), 1.0f);
    EXPECT_EQ(instance->control("Gain"), 0.190546f);
    EXPECT_EQ(instance->control("enabled"), 1.0f);
}

// A session file damaged by hand or by another program: lilv still parses it, hands the plug-in
// a page it cannot read, and the editor's settings stay as they were.
TEST(Lv2State, ADamagedSessionFileLeavesTheEditorsSettings)
{
    auto saved = changedInstance();
    std::string state = saved->saveState();
    const std::size_t page = state.find("editorPage>");
    ASSERT_NE(page, std::string::npos) << state.substr(0, 400);
    const std::size_t valueEnd = state.find_first_of(";.\n", page);
    state.replace(page, valueEnd - page, "editorPage> \"ten\" ");

    auto instance = lv2test::newInstance();
    ASSERT_EQ(lv2test::restoreFrom(*instance, {{lv2test::pageKey(), lv2test::intValue(5)},
                                               {lv2test::scaleKey(), lv2test::intValue(2)}}),
              LV2_STATE_SUCCESS);
    std::string error;
    ASSERT_TRUE(instance->restoreState(state, error)) << error;
    EXPECT_EQ(lv2test::editorSettings(*instance), std::make_pair(5, 2));
}
