// The 25 factory presets against a table typed independently of the product's preset table:
// every preset is checked entry by entry over all 103 parameters.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/controlids.h"
#include "core/plugincore.h"

namespace {

using Values = std::map<uint32_t, double>;

// Tone entry index by name, from the tone list as the editor shows it.
double tone(const std::string& name)
{
    // Same order as the ToneL/ToneR entry list in the parameter table, so a name's position is the
    // value a preset stores.
    static const char* names[] = {"TBass0", "TBass3", "TBass9", "TUK", "TH7", "TH6", "TH37", "TD37", "TS1",
                                  "TS2",    "TDC",    "TD71",   "TD72", "TFB", "TM",  "TOJ",  "TPr",  "TPf7",
                                  "TPf8",   "TS3",    "TS4",    "TTa",  "TTwirl", "TVi", "TBr", "TCl5", "TSqC"};
    for (int i = 0; i < 27; ++i)
        if (name == names[i])
            return i;
    // An unknown name throws, so a mistyped tone fails the test instead of mapping to some index.
    throw std::invalid_argument(name);
}

// Entry indices in the lists: ON is "SWITCH ON", MONO is "Mono" in OutputChannel, STORED_PAGE is
// "Options" (index 10) in VIEW, and MODVINT and MODERN are indices 2 and 3 in VintMod.
constexpr double ON = 1, MONO = 1, STORED_PAGE = 10, MODVINT = 2, MODERN = 3;

// The base is taken by value and returned modified, so the shared tables stay untouched. Keys in
// changes override, and every other key keeps the base value, which lets calls nest to layer
// variations.
Values with(Values base, const Values& changes)
{
    for (const auto& [id, value] : changes)
        base[id] = value;
    return base;
}

// Shared by the Tyrant, Quendle, Zezovara and Metalloid families, which differ only in tones and
// the mono output.
const Values highGain = {
    {1, 1},   {2, 0.644},   {4, 0.190546}, {22, 7}, {23, 17}, {10, ON}, {20, ON}, {40, ON},  {51, 1},
    {52, 0.6845}, {54, 0.18197}, {60, ON}, {62, 7}, {63, 17}, {70, ON}, {80, ON}, {105, ON},
};
const Values moreGain = {{4, 0.122735}, {10, ON}, {20, ON}, {40, ON}, {54, 0.119942}, {60, ON}, {70, ON},
                         {80, ON},      {101, tone("TOJ")}, {103, tone("TOJ")}, {105, ON}};
const Values gainWider = {{4, 0.122735}, {22, 7},  {23, 17}, {10, ON}, {20, ON}, {40, ON}, {54, 0.119942}, {60, ON},
                          {62, 7},       {63, 17}, {70, ON}, {80, ON}, {101, tone("TCl5")}, {103, tone("TCl5")},
                          {105, ON}};
const Values mysticalDonkey = {{4, 0.106898}, {10, ON}, {54, 0.111936}, {70, ON},
                               {101, tone("TCl5")}, {103, tone("TBr")}, {105, ON}};
// Sets ToneL (101) and ToneR (103) to the same tone.
Values tones(const char* name) { return {{101, tone(name)}, {103, tone(name)}}; }

struct ExpectedPreset {
    const char* name;
    // Keys missing here take the parameter's default value in the comparison.
    Values changes;  // differences from the defaults besides the values every preset shares
    // Only the first preset leaves VIEW at its default. All the others store the Options page.
    bool storesPage;
};

const std::vector<ExpectedPreset>& expectedPresets()
{
    static const std::vector<ExpectedPreset> presets = {
        {"Factory Preset", {}, false},
        {"Default Mono", {{4, 0.104465}, {49, MONO}}, true},
        {"Default Stereo", {{4, 0.104465}, {54, 0.102087}}, true},
        {"Dull Mono", {{4, 0.104465}, {49, MONO}, {105, ON}}, true},
        {"Dull Stereo", {{4, 0.104465}, {54, 0.106898}, {105, ON}}, true},
        {"Small Mono", with({{4, 0.102087}, {49, MONO}, {105, ON}}, tones("TSqC")), true},
        {"Small Stereo", with({{4, 0.104465}, {54, 0.106898}, {105, ON}}, tones("TSqC")), true},
        {"Some Gain Stereo", with({{4, 0.104465}, {20, ON}, {54, 0.106898}, {60, ON}, {105, ON}}, tones("TOJ")), true},
        {"More Gain Stereo", moreGain, true},
        {"More Gain Stereo 2", with(with(moreGain, {{5, MODERN}}), tones("TCl5")), true},
        {"Gain Wider Stereo", gainWider, true},
        {"Gain Wider Stereo 2", with(with(gainWider, {{5, MODVINT}}), tones("TM")), true},
        {"Gain Wider Stereo 3", with(with(gainWider, {{5, MODVINT}}), tones("TUK")), true},
        {"Dead Wabbit",
         with({{0, 0.35073}, {1, 0.9505}, {2, 0.1}, {4, 0.165566}, {50, 0.342747}, {51, 0.955}, {52, 0.1},
               {54, 0.161797}, {105, ON}},
              tones("TVi")),
         true},
        {"Horny Wabbit",
         with({{2, 0.7205}, {4, 0.140919}, {10, ON}, {52, 0.6935}, {54, 0.144202}, {70, ON}, {105, ON}}, tones("TS2")),
         true},
        {"Mystical Donkey", mysticalDonkey, true},
        {"Mystical Donkey 2",
         with(mysticalDonkey, {{0, 0.206525}, {14, 24.634998}, {73, 6.651599}, {74, 14.775}, {75, 23.040678}}), true},
        {"Tyrant", with(highGain, tones("TFB")), true},
        {"Tyrant MONO", with(with(highGain, {{49, MONO}}), tones("TFB")), true},
        {"Quendle MONO", with(with(highGain, {{49, MONO}}), tones("TUK")), true},
        {"Quendle", with(highGain, tones("TUK")), true},
        {"Zezovara MONO", with(with(highGain, {{49, MONO}}), tones("TH37")), true},
        {"Zezovara", with(highGain, tones("TH37")), true},
        {"Metalloid MONO", with(with(highGain, {{49, MONO}}), tones("TM")), true},
        {"Metalloid", with(highGain, tones("TM")), true},
    };
    return presets;
}

TEST(FactoryPresets, EveryPresetHoldsExactlyItsTableValues)
{
    PluginCore core;
    const auto& expected = expectedPresets();
    // 25 presets, in preset index order.
    ASSERT_EQ(core.presets.size(), expected.size());

    for (std::size_t index = 0; index < expected.size(); ++index) {
        const ExpectedPreset& e = expected[index];
        const PresetInfo& preset = *core.presetAt(static_cast<uint32_t>(index));
        SCOPED_TRACE(e.name);
        EXPECT_EQ(preset.index, index);
        EXPECT_EQ(preset.name, e.name);
        // Each preset stores every parameter, including Scale GUI, not just the ones it changes.
        ASSERT_EQ(preset.presetParameters.size(), 103u);

        // Every preset stores 9.709999 for both high-shelf gains (38 and 98), not the 9.71
        // default. The preset's own changes are the base here, so these shared values win over any
        // entry for 38 or 98 in changes.
        Values want = with(e.changes, {{38, 9.709999}, {98, 9.709999}});
        if (e.storesPage)
            want[39] = STORED_PAGE;
        // Every preset also stores the GUI scale as 3.
        want[131077] = 3;  // "Normal"
        // Entries must come in registration order: position p names the identifier of
        // core.parameters[p].
        for (std::size_t position = 0; position < 103; ++position) {
            const PresetValue& entry = preset.presetParameters[position];
            const PluginParameter& parameter = *core.parameters[position];
            EXPECT_EQ(entry.controlID, static_cast<uint32_t>(parameter.controlID)) << position;
            const auto found = want.find(entry.controlID);
            // Both branches are compared exactly, so a default entry must equal the parameter's
            // defaultValue as the core holds it.
            const double value = found != want.end() ? found->second : parameter.defaultValue;
            EXPECT_EQ(entry.actualValue, value) << parameter.name;
        }
    }
}

// Checks every stored value, in every preset, against the range of the parameter it names.
TEST(FactoryPresets, EveryValueLiesInsideItsRange)
{
    PluginCore core;
    for (const PresetInfo* preset : core.presets)
        for (const PresetValue& entry : preset->presetParameters) {
            const PluginParameter& parameter = *core.findParameter(entry.controlID);
            EXPECT_GE(entry.actualValue, parameter.minValue) << preset->name << " " << parameter.name;
            EXPECT_LE(entry.actualValue, parameter.maxValue) << preset->name << " " << parameter.name;
        }
}

}  // namespace
