// The folder that holds the bundle, from a module path (the text rules), and the module
// path lookup for addresses inside and outside any module.
#include <gtest/gtest.h>

#include "platform/bundlearchitecture.h"
#include "platform/modulefolder.h"

#include <memory>
#include <string>
#include <utility>

TEST(ModuleFolder, FolderFromModulePath)
{
    // "<cpu>" stands for the bundle folder of the CPU this test is built for (x86_64-linux or
    // aarch64-linux), "<other>" for the other one's.
    const std::string cpu(platform::bundleArchitectureFolder);
    const std::string other = cpu == "x86_64-linux" ? "aarch64-linux" : "x86_64-linux";
    const auto expand = [&](std::string text) {
        for (const auto& [name, folder] : {std::pair{std::string("<cpu>"), cpu}, std::pair{std::string("<other>"), other}})
            for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                text.replace(at, name.size(), folder);
        return text;
    };
    struct Case
    {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"/home/u/.vst3/MorlixThree.vst3/Contents/<cpu>/MorlixThree.so", "/home/u/.vst3"},
        {"/MorlixThree.vst3/Contents/<cpu>/MorlixThree.so", ""},
        {"/a b/c/MorlixThree.vst3/Contents/<cpu>/MorlixThree.so", "/a b/c"},
        // Not inside the bundle layout: the module's own folder stays.
        {"/usr/lib/plugins/MorlixThree.so", "/usr/lib/plugins"},
        {"/x/Other.vst3/Contents/<cpu>/MorlixThree.so", "/x/Other.vst3/Contents/<cpu>"},
        {"/x/MorlixThree.vst3/Contents/x86_64-win/MorlixThree.so", "/x/MorlixThree.vst3/Contents/x86_64-win"},
        // Another CPU's folder is no place of this module's.
        {"/x/MorlixThree.vst3/Contents/<other>/MorlixThree.so", "/x/MorlixThree.vst3/Contents/<other>"},
        // Only the first occurrence goes, wherever it is in the folder text.
        {"/a/MorlixThree.vst3/Contents/<cpu>/b/MorlixThree.vst3/Contents/<cpu>/MorlixThree.so",
         "/a/b/MorlixThree.vst3/Contents/<cpu>"},
        {"MorlixThree.so", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::bundleFolderFromModulePath(expand(c.path), "MorlixThree.vst3"), expand(c.folder))
            << expand(c.path);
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
