// List parameters: building from comma text or entries, lookups and the joined text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluginKernel/pluginparameter.h"

namespace {

using Entries = std::vector<std::string>;

// Every comma splits and spaces are kept. Empty text gives one empty entry, and a trailing comma
// adds an empty last entry. The range runs from 0 to the entry count minus 1, and smoothing and
// timer refresh are off.
TEST(ParameterList, CommaTextSplitsAtEveryCommaWithoutTrimming) {
  const struct {
    const char* text;
    Entries entries;
  } cases[] = {
      {"", {""}},
      {"Off,On", {"Off", "On"}},
      {"a,,b", {"a", "", "b"}},
      {"a,b,", {"a", "b", ""}},
      {",a", {"", "a"}},
      {" a , b", {" a ", " b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PluginParameter list(7, "List", std::string(c.text), std::string("x"));
    EXPECT_EQ(list.listEntries, c.entries);
    EXPECT_EQ(list.valueType, ControlValueType::kStringList);
    EXPECT_EQ(list.minValue, 0.0);
    EXPECT_EQ(list.maxValue, static_cast<double>(c.entries.size()) - 1.0);
    EXPECT_FALSE(list.smoothingOn);
    EXPECT_FALSE(list.refreshOnTimer);
  }
}

// One entry makes the maximum 0, and the empty default text matches that entry.
TEST(ParameterList, EmptyTextGivesOneEmptyEntryShownAsEmptyText) {
  PluginParameter list(7, "List", std::string(""), std::string(""));
  EXPECT_EQ(list.maxValue, 0.0);
  EXPECT_EQ(list.defaultValue, 0.0);  // the empty default entry is found at index 0
  EXPECT_EQ(list.displayText(), "");
}

// The match is exact and case-sensitive. With no match the default is index 0, and with duplicates
// the first match wins. Building from entries also joins them into listText.
TEST(ParameterList, DefaultEntryIsFoundByExactText) {
  PluginParameter found(1, "Switch", std::string("Off,On"), std::string("On"));
  EXPECT_EQ(found.defaultValue, 1.0);
  EXPECT_EQ(found.value.load(), 1.0f);

  PluginParameter notFound(1, "Switch", std::string("Off,On"), std::string("on"));
  EXPECT_EQ(notFound.defaultValue, 0.0);
  EXPECT_EQ(notFound.value.load(), 0.0f);

  PluginParameter fromEntries(2, "Tone", Entries{"TBass0", "TH7", "TH7"}, "TH7");
  EXPECT_EQ(fromEntries.defaultValue, 1.0);  // the first match
  EXPECT_EQ(fromEntries.maxValue, 2.0);
  EXPECT_EQ(fromEntries.listText, "TBass0,TH7,TH7");
}

// While the joined text is still empty no comma is added, so leading empty entries vanish ({"",
// "b"} gives "b"). Empty entries in the middle are kept ("a,,c").
TEST(ParameterList, JoinedTextSkipsTheSeparatorWhileTheTextIsEmpty) {
  const struct {
    Entries entries;
    const char* joined;
  } cases[] = {
      {{"a", "", "c"}, "a,,c"},
      {{"", "b"}, "b"},
      {{"", "", "c"}, "c"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    PluginParameter list(3, "L", c.entries, "none");
    EXPECT_EQ(list.listText, c.joined);
  }
}

// Out-of-range indices, including the largest unsigned value, give empty text. A failed
// case-sensitive lookup gives -1.
TEST(ParameterList, EntryLookupsAnswerEmptyOrMinusOneWhenAbsent) {
  PluginParameter list(1, "Tone", std::string("GUITAR,BASS"), std::string("GUITAR"));
  EXPECT_EQ(list.listEntry(1), "BASS");
  EXPECT_EQ(list.listEntry(2), "");
  EXPECT_EQ(list.listEntry(0xFFFFFFFFu), "");
  EXPECT_EQ(list.indexOfListEntry("BASS"), 1);
  EXPECT_EQ(list.indexOfListEntry("bass"), -1);
}

// 3.7 lies inside 0..4 and is stored as given, and the display truncates it to index 3, "d".
TEST(ParameterList, WritesAreStoredUnclampedAndShowTheTruncatedEntry) {
  PluginParameter list(1, "L", std::string("a,b,c,d,e"), std::string("a"));
  list.setValue(3.7f);
  EXPECT_EQ(list.value.load(), 3.7f);
  EXPECT_EQ(list.displayText(), "d");
}

}  // namespace
