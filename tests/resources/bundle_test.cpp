// The product module carries the generated description as its resource "PLUGINGUI.UIDESC".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace {
std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
    EXPECT_TRUE(contains(module, std::string("PLUGINGUI.UIDESC") + '\0'));
    // The bytes of the file, then the terminating zero the resource table adds.
    EXPECT_TRUE(contains(module, description + '\0'));
}
