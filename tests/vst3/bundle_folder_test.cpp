// The folder that holds the bundle, as the bundle itself finds it with dladdr: the test
// bundle reports it in its factory URL. Copies of the bundle in other places show the
// folder follows the bundle, and that a module outside the bundle layout keeps its folder.
#include <gtest/gtest.h>

#include "bundlemodule.h"

#include "platform/bundlearchitecture.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace Steinberg;

namespace {

std::string reportedFolder(const fs::path& modulePath)
{
    BundleModule module(modulePath.string());
    if (!module.handle)
        return "<cannot load " + modulePath.string() + ">";
    IPluginFactory* factory = module.factory();
    PFactoryInfo info;
    factory->getFactoryInfo(&info);
    factory->release();
    return info.url;
}

struct TempFolder
{
    TempFolder()
        : path(fs::temp_directory_path() / ("morlix folder test " + std::to_string(::getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

} // namespace

TEST(GainBundleFolder, BuiltBundleReportsTheFolderItLiesIn)
{
    EXPECT_EQ(reportedFolder(GAIN_MODULE_PATH), fs::path(GAIN_BUNDLE_DIR).parent_path().string());
}

TEST(GainBundleFolder, FolderFollowsACopyOfTheBundle)
{
    TempFolder temp;
    const fs::path copy = temp.path / "with space" / "MorlixGainTest.vst3";
    fs::create_directories(copy.parent_path());
    fs::copy(GAIN_BUNDLE_DIR, copy, fs::copy_options::recursive);
    EXPECT_EQ(reportedFolder(copy / "Contents" / platform::bundleArchitectureFolder / "MorlixGainTest.so"),
              (temp.path / "with space").string());
}

TEST(GainBundleFolder, ModuleOutsideTheBundleLayoutKeepsItsOwnFolder)
{
    TempFolder temp;
    const fs::path loose = temp.path / "Renamed.vst3" / "Contents" / platform::bundleArchitectureFolder;
    fs::create_directories(loose);
    fs::copy_file(GAIN_MODULE_PATH, loose / "MorlixGainTest.so");
    EXPECT_EQ(reportedFolder(loose / "MorlixGainTest.so"), loose.string());
}
