// The product bundle through its exported entry points: layout, exported symbols, the
// factory and its one class, the class identifier's byte order, and the created object's
// interfaces.
#include "productbundle.h"

#include "bundlemodule.h"
#include "platform/bundlearchitecture.h"
#include "tests/support/dynamicsymbols.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <filesystem>
#include <set>
#include <sstream>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

uint32 referenceCount(FUnknown* object)
{
    object->addRef();
    return object->release();
}

// The entries of a sub-category text, as hosts split it.
std::set<std::string> subCategoryEntries(const std::string& text)
{
    std::set<std::string> entries;
    std::istringstream in(text);
    for (std::string entry; std::getline(in, entry, '|');)
        entries.insert(entry);
    return entries;
}

} // namespace

TEST(ProductBundle, IsLaidOutAsLinuxHostsExpectAndExportsOnlyTheEntryPoints)
{
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::path(PRODUCT_BUNDLE_DIR).filename(), "MorlixThree.vst3");
    EXPECT_EQ(fs::path(PRODUCT_MODULE_PATH),
              fs::path(PRODUCT_BUNDLE_DIR) / "Contents" / platform::bundleArchitectureFolder / "MorlixThree.so");
    const std::set<std::string> expected = {"GetPluginFactory", "InitDll", "ExitDll", "ModuleEntry", "ModuleExit"};
    EXPECT_EQ(testsupport::definedDynamicSymbols(PRODUCT_MODULE_PATH), expected);
}

TEST(ProductBundle, FactoryDescribesTheOneAmplifierClass)
{
    vst3host::Module& module = producttest::productModule();
    const vst3host::FactoryInfo factory = module.factoryInfo();
    EXPECT_EQ(factory.vendor, "Tarnwell Diruvuzevi");
    EXPECT_EQ(factory.flags, 0x10);

    const std::vector<vst3host::ClassInfo> classes = module.classes();
    ASSERT_EQ(classes.size(), 1u);
    const vst3host::ClassInfo& cls = classes[0];
    EXPECT_EQ(cls.category, "Audio Module Class");
    EXPECT_EQ(cls.subCategories, "Fx|Guitar");
    EXPECT_EQ(cls.version, "0.0.3.0");
    EXPECT_EQ(cls.sdkVersion, "VST 3.7.2");
    EXPECT_EQ(cls.name, "Morlix0030");
    EXPECT_EQ(cls.cardinality, 0x7FFFFFFF);
    EXPECT_EQ(cls.classFlags, 0u);
    EXPECT_EQ(cls.vendor, factory.vendor);

    // "{7A4C19E2-5B3D-4F86-9E21-C0D84B6F3A57}" in Windows GUID order: Data1, Data2 and Data3
    // least significant byte first, the last eight bytes as written.
    const unsigned char expectedId[16] = {0xE2, 0x19, 0x4C, 0x7A, 0x3D, 0x5B, 0x86, 0x4F,
                                          0x9E, 0x21, 0xC0, 0xD8, 0x4B, 0x6F, 0x3A, 0x57};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<unsigned char>(cls.cid[static_cast<std::size_t>(i)]), expectedId[i]) << "byte " << i;
}

TEST(ProductBundle, EveryFormOfTheClassInformationMakesItAnEffect)
{
    // Hosts read the version-2 record or the Unicode one, and take a class for an effect only
    // when "Fx" is among its sub-categories (Audacity offers no other class as an effect).
    IPluginFactory* factory = producttest::productModule().factory();
    FUnknownPtr<IPluginFactory2> factory2(factory);
    FUnknownPtr<IPluginFactory3> factory3(factory);
    ASSERT_TRUE(factory2 && factory3);
    PClassInfo2 info2;
    PClassInfoW infoW;
    ASSERT_EQ(factory2->getClassInfo2(0, &info2), kResultOk);
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);
    for (const char* subCategories : {info2.subCategories, infoW.subCategories}) {
        const std::set<std::string> entries = subCategoryEntries(subCategories);
        EXPECT_TRUE(entries.count("Fx")) << subCategories;
        EXPECT_TRUE(entries.count("Guitar")) << subCategories;
    }
}

TEST(ProductBundle, FactoryIsBuiltOnceAndEachLaterCallAddsAReference)
{
    BundleModule module(PRODUCT_MODULE_PATH);
    ASSERT_NE(module.handle, nullptr);
    auto initDll = module.get<bool (*)()>("InitDll");
    auto exitDll = module.get<bool (*)()>("ExitDll");

    IPluginFactory* first = module.factory();
    ASSERT_NE(first, nullptr);
    const uint32 countAfterFirst = referenceCount(first);
    IPluginFactory* second = module.factory();
    EXPECT_EQ(second, first);
    EXPECT_EQ(referenceCount(first), countAfterFirst + 1);

    // The module hooks succeed and leave the factory alone.
    EXPECT_TRUE(initDll());
    EXPECT_TRUE(exitDll());
    EXPECT_EQ(referenceCount(first), countAfterFirst + 1);

    second->release();
    first->release();
}

TEST(ProductBundle, EveryInterfaceOfAnInstanceLeadsToTheSameObject)
{
    vst3host::Module& module = producttest::productModule();
    const vst3host::ClassInfo* cls = module.firstAudioEffectClass();
    ASSERT_NE(cls, nullptr);

    IAudioProcessor* processor = nullptr;
    ASSERT_EQ(module.factory()->createInstance(cls->cid.data(), IAudioProcessor::iid,
                                               reinterpret_cast<void**>(&processor)),
              kResultOk);
    ASSERT_NE(processor, nullptr);

    FUnknown* identity = nullptr;
    processor->queryInterface(FUnknown::iid, reinterpret_cast<void**>(&identity));
    ASSERT_NE(identity, nullptr);
    const FUID* interfaces[] = {&IComponent::iid, &IEditController::iid, &IAudioProcessor::iid, &IMidiMapping::iid,
                                &IUnitInfo::iid, &IPluginBase::iid};
    for (const FUID* iid : interfaces) {
        FUnknown* object = nullptr;
        ASSERT_EQ(processor->queryInterface(iid->toTUID(), reinterpret_cast<void**>(&object)), kResultOk);
        FUnknown* objectIdentity = nullptr;
        object->queryInterface(FUnknown::iid, reinterpret_cast<void**>(&objectIdentity));
        EXPECT_EQ(objectIdentity, identity);
        objectIdentity->release();
        object->release();
    }
    // One count behind every interface: the processor's reference and the identity's.
    EXPECT_EQ(referenceCount(identity), 2u);
    identity->release();
    EXPECT_EQ(processor->release(), 0u);
}
