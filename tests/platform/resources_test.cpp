/*
 * Checks the module's resource lookup: a name finds its resource whatever the case of its letters,
 * the data comes back byte for byte as in the source file, and a name differing in anything else
 * finds nothing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/resources.h"

namespace {
std::string fileContents(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    // Binary mode and stream iterators keep every byte, zero bytes included; a file that fails to
    // open gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(ModuleResources, NamesMatchIgnoringCaseAndDataIsExact)
{
    const std::string first = fileContents(TEST_SOURCE_DIR "/first.txt");
    const std::string second = fileContents(TEST_SOURCE_DIR "/second.bin");
    for (const char* name : {"PLUGINGUI.UIDESC", "plugingui.uidesc", "PluginGui.UiDesc"}) {
        const auto found = platform::findResource(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found.text(), first);
    }
    const auto binary = platform::findResource("KNOB_STRIP.PNG");
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary.text(), second) << "binary data, zero bytes included, comes back unchanged";
}

TEST(ModuleResources, UnknownOrPartialNamesFindNothing)
{
    // Prefixes, longer names and a trailing space all miss, so a name must match whole.
    for (const char* name : {"", "PLUGINGUI", "PLUGINGUI.UIDESC2", "knob_strip.png ", "missing"})
        EXPECT_FALSE(platform::findResource(name)) << '"' << name << '"';
}
