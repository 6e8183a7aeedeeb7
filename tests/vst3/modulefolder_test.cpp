// The folder that holds the bundle, from a module path (the text rules), and the module
// path lookup for addresses inside and outside any module.
#include <gtest/gtest.h>

#include "platform/modulefolder.h"

#include <memory>
#include <string>

TEST(ModuleFolder, FolderFromModulePath)
{
    struct Case
    {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"/home/u/.vst3/MorlixThree.vst3/Contents/x86_64-linux/MorlixThree.so", "/home/u/.vst3"},
        {"/MorlixThree.vst3/Contents/x86_64-linux/MorlixThree.so", ""},
        {"/a b/c/MorlixThree.vst3/Contents/x86_64-linux/MorlixThree.so", "/a b/c"},
        // Not inside the bundle layout: the module's own folder stays.
        {"/usr/lib/plugins/MorlixThree.so", "/usr/lib/plugins"},
        {"/x/Other.vst3/Contents/x86_64-linux/MorlixThree.so", "/x/Other.vst3/Contents/x86_64-linux"},
        {"/x/MorlixThree.vst3/Contents/x86_64-win/MorlixThree.so", "/x/MorlixThree.vst3/Contents/x86_64-win"},
        // Only the first occurrence goes, wherever it is in the folder text.
        {"/a/MorlixThree.vst3/Contents/x86_64-linux/b/MorlixThree.vst3/Contents/x86_64-linux/MorlixThree.so",
         "/a/b/MorlixThree.vst3/Contents/x86_64-linux"},
        {"MorlixThree.so", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::bundleFolderFromModulePath(c.path, "MorlixThree.vst3"), c.folder) << c.path;
}

TEST(ModuleFolder, ModulePathOfAnAddress)
{
    EXPECT_EQ(platform::modulePathContaining(nullptr), "");
    auto heap = std::make_unique<int>(1);
    EXPECT_EQ(platform::modulePathContaining(heap.get()), "") << "no module holds a heap address";
    const std::string self = platform::modulePathContaining(reinterpret_cast<const void*>(&platform::folderHoldingBundle));
    EXPECT_NE(self.find("vst3_support_tests"), std::string::npos) << self;
}

TEST(ModuleFolder, OwnModuleOutsideAnyBundleGivesItsFolder)
{
    const std::string self = platform::modulePathContaining(reinterpret_cast<const void*>(&platform::folderHoldingBundle));
    EXPECT_EQ(platform::folderHoldingBundle("MorlixThree.vst3"), self.substr(0, self.rfind('/')));
}
