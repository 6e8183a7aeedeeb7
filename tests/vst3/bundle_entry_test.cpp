// The test gain bundle through its exported entry points only: the bundle layout, the
// exported symbol list, the counted module entry, the factory and the created object.
#include <gtest/gtest.h>

#include "bundlemodule.h"
#include "platform/bundlearchitecture.h"
#include "tests/support/dynamicsymbols.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

using namespace Steinberg;

// The module must sit at <bundle>/Contents/<architecture folder>/MorlixGainTest.so and must be a
// regular file.
TEST(GainBundle, LaidOutAsLinuxHostsExpect)
{
    namespace fs = std::filesystem;
    const fs::path bundle(GAIN_BUNDLE_DIR);
    EXPECT_EQ(bundle.filename(), "MorlixGainTest.vst3");
    EXPECT_EQ(fs::path(GAIN_MODULE_PATH), bundle / "Contents" / platform::bundleArchitectureFolder / "MorlixGainTest.so");
    EXPECT_TRUE(fs::is_regular_file(GAIN_MODULE_PATH));
}

// The whole set is compared, so an extra exported symbol fails the test just as a missing one
// does.
TEST(GainBundle, ExportsExactlyTheFiveEntryPoints)
{
    const std::set<std::string> expected = {"GetPluginFactory", "InitDll", "ExitDll", "ModuleEntry", "ModuleExit"};
    EXPECT_EQ(testsupport::definedDynamicSymbols(GAIN_MODULE_PATH), expected);
}

// Both entry pairs work on one counter: ModuleEntry and InitDll each raise it, and ExitDll and
// ModuleExit each lower it.
TEST(GainBundle, EntryPointsShareOneCount)
{
    BundleModule module(GAIN_MODULE_PATH);
    ASSERT_NE(module.handle, nullptr) << dlerror();
    auto moduleEntry = module.get<BundleModule::EntryWithHandle>("ModuleEntry");
    auto moduleExit = module.get<BundleModule::Entry>("ModuleExit");
    auto initDll = module.get<BundleModule::Entry>("InitDll");
    auto exitDll = module.get<BundleModule::Entry>("ExitDll");
    ASSERT_TRUE(moduleEntry && moduleExit && initDll && exitDll);

    EXPECT_TRUE(moduleEntry(module.handle));
    EXPECT_TRUE(initDll());
    EXPECT_TRUE(exitDll());
    EXPECT_TRUE(moduleExit());
    // Two entries followed by two exits bring the count back to zero, so this third exit has
    // nothing to undo.
    EXPECT_FALSE(exitDll()) << "an exit without an entry is refused";
    EXPECT_FALSE(moduleExit());
    EXPECT_TRUE(initDll()) << "and the count starts cleanly afterwards";
    EXPECT_TRUE(exitDll());
}

TEST(GainBundle, FactoryIsSharedAndCountedAndOutlivesTheModuleExit)
{
    BundleModule module(GAIN_MODULE_PATH);
    ASSERT_NE(module.handle, nullptr) << dlerror();
    auto initDll = module.get<BundleModule::Entry>("InitDll");
    auto exitDll = module.get<BundleModule::Entry>("ExitDll");
    ASSERT_TRUE(initDll());

    IPluginFactory* first = module.factory();
    IPluginFactory* second = module.factory();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Three references: one from each factory() call plus this addRef. This shows factory() hands
    // out the same object with one added reference each time.
    EXPECT_EQ(first->addRef(), 3u);
    first->release();

    EXPECT_TRUE(exitDll());
    // The module count has dropped to zero, but the factory still answers.
    EXPECT_EQ(first->countClasses(), 1) << "ExitDll does not touch the factory";

    second->release();
    // The releases of second and first remove the two references held here, so the count reaches
    // zero.
    EXPECT_EQ(first->release(), 0u);
    IPluginFactory* fresh = module.factory();
    // One reference from factory() plus this addRef makes 2, so the factory was built new rather
    // than revived.
    EXPECT_EQ(fresh->addRef(), 2u) << "after the last release a new factory is built";
    fresh->release();
    // One release for the addRef above and one for the factory() call.
    fresh->release();
}

TEST(GainBundle, FactoryDescribesItsOneClass)
{
    BundleModule module(GAIN_MODULE_PATH);
    ASSERT_NE(module.handle, nullptr) << dlerror();
    IPluginFactory* factory = module.factory();
    PFactoryInfo info;
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Morlix Test Vendor");
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);

    IPluginFactory3* factory3 = nullptr;
    // A successful query adds a reference, which is released at the end of the test.
    ASSERT_EQ(factory->queryInterface(IPluginFactory3::iid, reinterpret_cast<void**>(&factory3)), kResultOk);
    ASSERT_EQ(factory3->countClasses(), 1);
    PClassInfoW cls;
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &cls), kResultOk);
    EXPECT_STREQ(cls.category, "Audio Module Class");
    EXPECT_EQ(std::u16string(cls.name), u"Morlix Gain Test");
    EXPECT_EQ(cls.cardinality, PClassInfo::kManyInstances);
    EXPECT_EQ(std::u16string(cls.sdkVersion), u"VST 3.7.2");
    factory3->release();
    factory->release();
}

TEST(GainBundle, CreatedObjectIsOneCountedObjectBehindEveryInterface)
{
    BundleModule module(GAIN_MODULE_PATH);
    ASSERT_NE(module.handle, nullptr) << dlerror();
    IPluginFactory* factory = module.factory();
    PClassInfo cls;
    ASSERT_EQ(factory->getClassInfo(0, &cls), kResultOk);

    void* object = nullptr;
    // The created object starts with one reference.
    ASSERT_EQ(factory->createInstance(cls.cid, Vst::IAudioProcessor::iid, &object), kResultOk);
    auto* processor = static_cast<Vst::IAudioProcessor*>(object);
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IUnitInfo* units = nullptr;
    ASSERT_EQ(processor->queryInterface(Vst::IComponent::iid, reinterpret_cast<void**>(&component)), kResultOk);
    ASSERT_EQ(component->queryInterface(Vst::IEditController::iid, reinterpret_cast<void**>(&controller)), kResultOk);
    ASSERT_EQ(controller->queryInterface(Vst::IUnitInfo::iid, reinterpret_cast<void**>(&units)), kResultOk);

    FUnknown* identities[4] = {};
    FUnknown* interfaces[4] = {processor, component, controller, units};
    for (int i = 0; i < 4; ++i) {
        // Querying FUnknown on every interface must return the same address if they are all one
        // object. The reference is dropped at once because only the address is compared.
        interfaces[i]->queryInterface(FUnknown::iid, reinterpret_cast<void**>(&identities[i]));
        identities[i]->release();
        EXPECT_EQ(identities[i], identities[0]) << i;
    }
    // The count is 5: one from creation, one from each of the three interface queries, and one
    // from this addRef.
    EXPECT_EQ(units->addRef(), 5u) << "creation + three queries + this one, on one count";
    units->release();

    // Initialized through the component, the controller side sees the same object's state.
    Steinberg::FUnknown* context = factory;  // any FUnknown serves as context here
    // Initialising through the component makes the parameters visible through the controller and
    // the bus visible through the component, since both are the same object.
    ASSERT_EQ(component->initialize(context), kResultOk);
    EXPECT_EQ(controller->getParameterCount(), 3);
    EXPECT_EQ(component->getBusCount(Vst::kAudio, Vst::kOutput), 1);
    // Terminating through the controller removes the bus that the component reports, which again
    // shows a single object.
    EXPECT_EQ(controller->terminate(), kResultOk);
    EXPECT_EQ(component->getBusCount(Vst::kAudio, Vst::kOutput), 0);

    units->release();
    controller->release();
    component->release();
    // Returns 0 once the references from creation and the three queries are all released.
    EXPECT_EQ(processor->release(), 0u);
    factory->release();
}
