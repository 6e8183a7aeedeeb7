// The build step: splicing bitmap data into the description source, and a fresh run of
// the generator giving the very bytes the build embedded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "uidesc/bitmapsplice.h"

namespace {
// Same whole-file byte read as in the module test, taking a filesystem path; an unopenable path
// gives an empty string.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

// Each self-closing element becomes an open tag, then a data child one tab deeper than the
// element's own leading whitespace, then a closing tag at that whitespace; either quote style and
// either attribute order work, and the space before "/>" is dropped, as the "Red" line shows.
TEST(BitmapSpliceTest, EachNamedBitmapGetsItsDataAtItsIndentation)
{
    const std::string source = "<bitmaps>\n"
                               "\t\t<bitmap name=\"Knobs\" path=\"Knobs.png\"/>\n"
                               "  <bitmap path='a/b.png' name='Red' />\n"
                               "</bitmaps>\n";
    // The second argument maps each bitmap name to the base64 text that is placed between the data
    // tags as given.
    const auto outcome = uidesc::spliceBitmapData(source, {{"Knobs", "S05PQg=="}, {"Red", "UkVE"}});
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.text, "<bitmaps>\n"
                            "\t\t<bitmap name=\"Knobs\" path=\"Knobs.png\">\n"
                            "\t\t\t<data encoding=\"base64\">S05PQg==</data>\n"
                            "\t\t</bitmap>\n"
                            "  <bitmap path='a/b.png' name='Red'>\n"
                            "  \t<data encoding=\"base64\">UkVE</data>\n"
                            "  </bitmap>\n"
                            "</bitmaps>\n");
}

// Every case supplies a drawing only for "Knobs", so each source fails for one reason; only a
// substring of the error is checked, which leaves room for extra context in the message.
TEST(BitmapSpliceTest, MismatchesBetweenSourceAndDrawingsFailTheBuild)
{
    struct Case
    {
        const char* source;
        const char* expectedError;
    };
    const Case cases[] = {
        {"<bitmap name=\"Knobs\"/><bitmap name=\"Other\"/>", "no drawing for bitmap \"Other\""},
        {"<bitmaps/>", "bitmap \"Knobs\" is drawn but the description does not name it"},
        {"<bitmap name=\"Knobs\"/><bitmap name=\"Knobs\"/>", "bitmap \"Knobs\" is named twice"},
        {"<bitmap name=\"Knobs\"><data/></bitmap>", "bitmap \"Knobs\" is not a self-closing element"},
        {"<bitmap path=\"x.png\"/>", "a <bitmap> element without a name"},
        {"<bitmap name=\"Knobs\"", "unterminated <bitmap> element"},
        // An attribute that only ends in "name" is not the name.
        {"<bitmap filename=\"Knobs\"/>", "a <bitmap> element without a name"},
    };
    for (const Case& c : cases) {
        const auto outcome = uidesc::spliceBitmapData(c.source, {{"Knobs", "AAAA"}});
        EXPECT_FALSE(outcome.ok) << c.source;
        EXPECT_NE(outcome.error.find(c.expectedError), std::string::npos) << c.source << " -> " << outcome.error;
    }
}

TEST(DescriptionGeneratorTest, AFreshRunWritesTheSameBytesAsTheBuild)
{
    // The process id in the folder name keeps simultaneous runs in the same temporary directory
    // apart.
    const auto folder = std::filesystem::temp_directory_path() / ("morlix_uidesc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto output = folder / "PluginGUI.uidesc";
    // Every argument is single-quoted for the shell, so a path containing spaces stays one
    // argument.
    const std::string command = std::string("'") + UIDESC_GENERATOR + "' '" + EDITOR_DESCRIPTION_SOURCE + "' '" +
                                output.string() + "' '" + (folder / "bitmaps").string() + "' '" +
                                EDITOR_VERSION_TEXT + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string fresh = readFile(output);
    const std::string built = readFile(EDITOR_DESCRIPTION_FILE);
    EXPECT_FALSE(fresh.empty());
    // Comparing inside EXPECT_TRUE reports just the message on a mismatch instead of printing both
    // files.
    EXPECT_TRUE(fresh == built) << "the generator's output changed between runs";
    EXPECT_TRUE(std::filesystem::exists(folder / "bitmaps" / "Knobs.png"));
    // The finer drawings, which the module carries beside the description, are as stable.
    const auto builtBitmaps = std::filesystem::path(EDITOR_DESCRIPTION_FILE).parent_path() / "bitmaps";
    int finer = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "bitmaps")) {
        const std::string name = entry.path().filename().string();
        // Only finer drawings are compared here; of the plain ones, only Knobs.png is checked, and
        // only for existence.
        if (name.find("@2x.png") == std::string::npos)
            continue;
        ++finer;
        EXPECT_TRUE(readFile(entry.path()) == readFile(builtBitmaps / name)) << name;
    }
    // Eight matches the eight bitmap names the module test looks for.
    EXPECT_EQ(finer, 8) << "one for every bitmap";
    std::filesystem::remove_all(folder);
}
