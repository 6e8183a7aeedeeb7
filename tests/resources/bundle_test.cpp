// The product module carries the generated description as its resource "PLUGINGUI.UIDESC",
// and each bitmap's finer drawing as "<name>@2x.png".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace {
// Reads the whole file as raw bytes; a path that cannot be opened gives an empty string, which the
// callers' emptiness assertions turn into a failure.
std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Byte-wise substring search, so embedded zero bytes in either string take part in the match.
bool contains(const std::string& haystack, const std::string& needle)
{
    return std::search(haystack.begin(), haystack.end(),
                       std::boyer_moore_horspool_searcher(needle.begin(), needle.end())) != haystack.end();
}
} // namespace

TEST(BundleResourceTest, TheModuleCarriesTheWholeDescriptionUnderItsResourceName)
{
    const std::string module = readFile(PRODUCT_MODULE_FILE);
    const std::string description = readFile(EDITOR_DESCRIPTION_FILE);
    ASSERT_FALSE(module.empty()) << PRODUCT_MODULE_FILE;
    ASSERT_FALSE(description.empty());
    // The trailing zero makes the match end exactly where the name ends, so a longer name that
    // only begins with these letters would not count.
    EXPECT_TRUE(contains(module, std::string("PLUGINGUI.UIDESC") + '\0'));
    // The bytes of the file, then the terminating zero the resource table adds.
    EXPECT_TRUE(contains(module, description + '\0'));
}

TEST(BundleResourceTest, TheModuleCarriesEveryBitmapsFinerDrawing)
{
    const std::string module = readFile(PRODUCT_MODULE_FILE);
    const std::string description = EDITOR_DESCRIPTION_FILE;
    // Keeps everything up to the last slash of the description path, so "out/PluginGUI.uidesc"
    // gives "out/bitmaps/".
    const std::string bitmaps = description.substr(0, description.rfind('/')) + "/bitmaps/";
    for (const char* name : {"Knobs", "Red", "Red_Invert", "Morlix_Container", "Morlix_About_V0030", "Button_Strip",
                             "Button", "Toggle_Switch"}) {
        SCOPED_TRACE(name);
        const std::string resourceName = std::string(name) + "@2x.png";
        const std::string png = readFile((bitmaps + resourceName).c_str());
        // An ASSERT ends the whole test, so the first missing drawing stops the loop over the
        // remaining names.
        ASSERT_FALSE(png.empty());
        EXPECT_TRUE(contains(module, resourceName + '\0'));
        EXPECT_TRUE(contains(module, png));
    }
}

