// PluginBase presets and channel formats.
#include <gtest/gtest.h>

#include "test_core.h"

namespace {

using kerneltest::TestCore;

// With nothing registered, initPresetParameters reports false and leaves the vector empty. Once
// parameters exist, it fills one entry per registered parameter in registration order, with
// duplicated IDs included.
TEST(PluginBasePresets, PresetValuesFollowTheRegistryInOrder) {
  TestCore core;
  std::vector<PresetValue> values;
  EXPECT_FALSE(core.initPresetParameters(values));
  EXPECT_TRUE(values.empty());

  core.registerParameter(new PluginParameter(5, "a", "", ControlValueType::kDouble, 0, 1, 0.26));
  // A list parameter with options "x,y,z" and default "z" has the actual value 2.0, the default's
  // position in the list.
  core.registerParameter(new PluginParameter(2, "b", std::string("x,y,z"), std::string("z")));
  core.registerParameter(new PluginParameter(5, "c", "", ControlValueType::kDouble, 0, 1, 0.7));
  ASSERT_TRUE(core.initPresetParameters(values));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].controlID, 5u);
  // Actual values come from the float store, so 0.26 reads back as the widened 0.26f rather than
  // the exact double.
  EXPECT_EQ(values[0].actualValue, static_cast<double>(0.26f));
  EXPECT_EQ(values[1].controlID, 2u);
  EXPECT_EQ(values[1].actualValue, 2.0);

  EXPECT_TRUE(core.setPresetParameter(values, 5, 0.9));  // sets both entries of ID 5
  EXPECT_EQ(values[0].actualValue, 0.9);
  EXPECT_EQ(values[2].actualValue, 0.9);
  // An ID with no entry answers false and leaves every entry as it was.
  EXPECT_FALSE(core.setPresetParameter(values, 77, 1.0));
  EXPECT_EQ(values[1].actualValue, 2.0);
}

// addPreset answers the new count and ignores a null pointer. Lookups past the end answer an empty
// name or nullptr, and removing an out-of-range index does nothing.
TEST(PluginBasePresets, PresetListAccessorsStopAtTheEnd) {
  TestCore core;
  EXPECT_EQ(core.addPreset(new PresetInfo(0, "Factory Preset")), 1u);
  EXPECT_EQ(core.addPreset(new PresetInfo(1, "Default Mono")), 2u);
  EXPECT_EQ(core.addPreset(new PresetInfo(2, "Default Stereo")), 3u);
  EXPECT_EQ(core.addPreset(nullptr), 3u);

  EXPECT_STREQ(core.presetNameAt(1), "Default Mono");
  EXPECT_STREQ(core.presetNameAt(3), "");
  EXPECT_EQ(core.presetAt(3), nullptr);

  core.removePreset(0);
  core.removePreset(9);
  ASSERT_EQ(core.presets.size(), 2u);
  // Removing index 0 shifts the remaining presets down, so the second one added now sits at index
  // 0.
  EXPECT_EQ(core.presetAt(0)->name, "Default Mono");

  core.clearPresets();
  EXPECT_TRUE(core.presets.empty());
  EXPECT_EQ(core.presetAt(0), nullptr);
}

// Format acceptance looks only at the main pairs: a format is accepted on a side if any main pair
// carries it on that side.
TEST(PluginBaseChannels, FormatsAreAcceptedWhenAnyMainPairCarriesThem) {
  TestCore core;
  EXPECT_EQ(core.addMainChannelPair({kCFMono, kCFMono}), 1u);
  EXPECT_EQ(core.addMainChannelPair({kCFMono, kCFStereo}), 2u);
  EXPECT_EQ(core.addMainChannelPair({kCFStereo, kCFStereo}), 3u);
  EXPECT_EQ(core.addAuxChannelPair({kCFMono, kCFNone}), 1u);
  // A default-constructed pair is still appended, and the next check shows it is stored with a
  // stereo input.
  EXPECT_EQ(core.addAuxChannelPair(ChannelFormatPair()), 2u);
  EXPECT_EQ(core.description.auxChannelPairs[1].input, kCFStereo);

  EXPECT_TRUE(core.acceptsInputFormat(kCFMono));
  EXPECT_TRUE(core.acceptsInputFormat(kCFStereo));
  EXPECT_FALSE(core.acceptsInputFormat(kCFNone));  // only an auxiliary pair has it
  EXPECT_TRUE(core.acceptsOutputFormat(kCFMono));
  EXPECT_TRUE(core.acceptsOutputFormat(kCFStereo));
  EXPECT_FALSE(core.acceptsOutputFormat(kCFNone));
  // Code 7 appears on no pair at all, so it is refused like any other format that no main pair
  // carries.
  EXPECT_FALSE(core.acceptsOutputFormat(7));

  // The count functions take a pair index. Pair 1 is mono in and stereo out, giving 1 and 2. Index
  // 3 is past the three main pairs and gives 0 on both sides.
  EXPECT_EQ(core.mainInputChannelCount(1), 1u);
  EXPECT_EQ(core.mainOutputChannelCount(1), 2u);
  EXPECT_EQ(core.mainInputChannelCount(3), 0u);
  EXPECT_EQ(core.mainOutputChannelCount(3), 0u);
}

// Layout codes map to channel counts through a fixed table. The count does not rise steadily with
// the code (26 gives 24). Codes without an entry, such as 21, 27, -1 and INT32_MIN, give 0.
TEST(PluginBaseChannels, ChannelCountsOfLayoutCodes) {
  const struct {
    ChannelFormat format;
    uint32_t channels;
  } cases[] = {{0, 0},  {1, 1},   {2, 2},   {4, 4},   {5, 4},   {6, 5},   {8, 6},
               {11, 7}, {14, 8},  {16, 9},  {17, 10}, {19, 11}, {20, 12}, {21, 0},
               {22, 12}, {24, 13}, {25, 14}, {26, 24}, {27, 0},  {-1, 0},  {INT32_MIN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(PluginBase::channelCountOf(c.format), c.channels);
  }
}

}  // namespace
