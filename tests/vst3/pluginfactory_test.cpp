// The class factory: registration of the three class records, what each info call answers
// for each kind of record, instance creation by class and interface, reference counting and
// the module's factory pointer.
#include <gtest/gtest.h>

#include "vst3/pluginfactory.h"

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <cstring>
#include <new>
#include <string>

using namespace Steinberg;

namespace {

// Counts Probe objects that are alive, so each case can check that nothing leaked.
int liveProbes = 0;

// An object answering only IPluginBase, counting live instances.
class Probe : public FObject, public IPluginBase
{
public:
    Probe() { ++liveProbes; }
    ~Probe() override { --liveProbes; }
    tresult PLUGIN_API initialize(FUnknown*) override { return kResultOk; }
    tresult PLUGIN_API terminate() override { return kResultOk; }
    OBJ_METHODS(Probe, FObject)
    DEFINE_INTERFACES
        DEF_INTERFACE(IPluginBase)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)

    static FUnknown* create(void*) { return static_cast<IPluginBase*>(new Probe); }
};

// A create function that returns nothing, used for the failing class record.
FUnknown* createNothing(void*)
{
    return nullptr;
}

FUnknown* createThrowing(void*)
{
    // A create function that throws, showing that createInstance catches exceptions and returns a
    // code.
    throw std::bad_alloc();
}

// The five values only need to differ from each other and from any interface ID used as a class ID
// below.
const FUID kAsciiClass(0x11111111, 0x22222222, 0x33333333, 0x44444444);
const FUID kVersion1Class(0x55555555, 0x66666666, 0x77777777, 0x88888888);
const FUID kUnicodeClass(0x99999999, 0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC);
const FUID kFailingClass(0x01010101, 0x02020202, 0x03030303, 0x04040404);
const FUID kThrowingClass(0x05050505, 0x06060606, 0x07070707, 0x08080808);

PFactoryInfo vendorInfo()
{
    // The factory record used by every fixture and by the module-pointer test.
    return PFactoryInfo("Vendor", "https://vendor.invalid", "mailto:v@vendor.invalid", PFactoryInfo::kUnicode);
}

struct FactoryFixture : ::testing::Test
{
    void SetUp() override
    {
        // The five classes are registered in this order, so their indices are 0 for the 8-bit
        // PClassInfo2 record, 1 for the version-1 record, 2 for the Unicode-only record, 3 for
        // failing and 4 for throwing.
        factory = new CPluginFactory(vendorInfo());
        const PClassInfo2 ascii(kAsciiClass.toTUID(), PClassInfo::kManyInstances, "Audio Module Class", "Ascii", 0,
                                "Fx", "", "1.2.3.4", "VST 3.7.2");
        const PClassInfo version1(kVersion1Class.toTUID(), 1, "Service", "Old");
        const PClassInfoW unicode(kUnicodeClass.toTUID(), PClassInfo::kManyInstances, "Audio Module Class",
                                  u"Unicod\u00E9", 0, "Fx|Delay", u"", u"2.0", u"VST 3.7.2");
        const PClassInfo2 failing(kFailingClass.toTUID(), 1, "Audio Module Class", "Failing", 0, "", "", "", "");
        ASSERT_TRUE(factory->registerClass(&ascii, Probe::create));
        ASSERT_TRUE(factory->registerClass(&version1, Probe::create));
        ASSERT_TRUE(factory->registerClass(&unicode, Probe::create));
        // The failing and throwing records are PClassInfo2 entries; only their create functions
        // differ from the Probe classes.
        ASSERT_TRUE(factory->registerClass(&failing, createNothing));
        const PClassInfo2 throwing(kThrowingClass.toTUID(), 1, "Audio Module Class", "Throwing", 0, "", "", "", "");
        ASSERT_TRUE(factory->registerClass(&throwing, createThrowing));
    }
    void TearDown() override
    {
        // Tests that release the factory themselves set it to null, so it is not released twice.
        if (factory)
            factory->release();
    }

    CPluginFactory* factory = nullptr;
};

} // namespace

TEST_F(FactoryFixture, InfoCallsAnswerPerKindOfRecord)
{
    // One class per registerClass call, of any record kind.
    ASSERT_EQ(factory->countClasses(), 5);

    PClassInfo info1;
    PClassInfo2 info2;
    PClassInfoW infoW;

    // An 8-bit class answers all three, the Unicode record converted from its texts.
    EXPECT_EQ(factory->getClassInfo(0, &info1), kResultOk);
    EXPECT_STREQ(info1.name, "Ascii");
    EXPECT_EQ(factory->getClassInfo2(0, &info2), kResultOk);
    EXPECT_STREQ(info2.version, "1.2.3.4");
    EXPECT_STREQ(info2.subCategories, "Fx");
    EXPECT_EQ(factory->getClassInfoUnicode(0, &infoW), kResultOk);
    EXPECT_EQ(std::u16string(infoW.version), u"1.2.3.4");
    EXPECT_EQ(std::memcmp(infoW.cid, kAsciiClass.toTUID(), sizeof(TUID)), 0);

    // A version-1 class answers version 2 with the extra fields empty.
    EXPECT_EQ(factory->getClassInfo2(1, &info2), kResultOk);
    EXPECT_STREQ(info2.category, "Service");
    EXPECT_EQ(info2.cardinality, 1);
    EXPECT_STREQ(info2.version, "");

    // A Unicode-only class has no 8-bit records: those calls answer kResultFalse, zeroed.
    EXPECT_EQ(factory->getClassInfo(2, &info1), kResultFalse);
    EXPECT_STREQ(info1.name, "");
    EXPECT_EQ(factory->getClassInfo2(2, &info2), kResultFalse);
    EXPECT_EQ(factory->getClassInfoUnicode(2, &infoW), kResultOk);
    EXPECT_EQ(std::u16string(infoW.name), u"Unicod\u00E9");
    EXPECT_STREQ(infoW.subCategories, "Fx|Delay");
}

TEST_F(FactoryFixture, BadIndicesAndNullRecordsAreInvalidArguments)
{
    PClassInfo info1;
    PClassInfo2 info2;
    PClassInfoW infoW;
    // The values are below the range, one past the last index 4, and far above the range.
    for (int32 index : {-1, 5, 1000}) {
        EXPECT_EQ(factory->getClassInfo(index, &info1), kInvalidArgument) << index;
        EXPECT_EQ(factory->getClassInfo2(index, &info2), kInvalidArgument) << index;
        EXPECT_EQ(factory->getClassInfoUnicode(index, &infoW), kInvalidArgument) << index;
    }
    EXPECT_EQ(factory->getClassInfo(0, nullptr), kInvalidArgument);
    EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
    // Registering with a null record or a null create function fails and adds nothing, as the
    // count of 5 below confirms. The record passed in the second call can hold anything because
    // the create function is null.
    EXPECT_FALSE(factory->registerClass(static_cast<const PClassInfo2*>(nullptr), Probe::create));
    EXPECT_FALSE(factory->registerClass(static_cast<const PClassInfo2*>(&info2), nullptr));
    EXPECT_EQ(factory->countClasses(), 5);
}

TEST_F(FactoryFixture, FactoryInfoIsWhatWasGiven)
{
    PFactoryInfo info;
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Vendor");
    EXPECT_STREQ(info.url, "https://vendor.invalid");
    EXPECT_STREQ(info.email, "mailto:v@vendor.invalid");
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
}

TEST_F(FactoryFixture, KeepsTheHostContextWithAReferenceUntilReplacedOrGone)
{
    // A new FObject starts with a count of one; the factory's reference brings it to two.
    auto* context = new FObject;  // one reference, the test's
    ASSERT_EQ(factory->setHostContext(context), kResultOk);
    EXPECT_EQ(factory->hostContext(), context);
    EXPECT_EQ(context->getRefCount(), 2u);
    ASSERT_EQ(factory->setHostContext(nullptr), kResultOk);
    EXPECT_EQ(factory->hostContext(), nullptr);
    EXPECT_EQ(context->getRefCount(), 1u);

    ASSERT_EQ(factory->setHostContext(context), kResultOk);
    // Releasing the factory drops its context reference. Setting factory to null stops TearDown
    // from releasing it again.
    factory->release();  // the factory's end gives the context back
    factory = nullptr;
    EXPECT_EQ(context->getRefCount(), 1u);
    context->release();
}

TEST_F(FactoryFixture, CreateInstanceByClassAndInterface)
{
    struct Case
    {
        const char* what;
        const FUID* cid;
        const FUID* iid;
        tresult expected;
    };
    const Case cases[] = {
        {"known class, supported interface", &kAsciiClass, &IPluginBase::iid, kResultOk},
        {"Unicode class", &kUnicodeClass, &IPluginBase::iid, kResultOk},
        {"known class, interface it lacks", &kAsciiClass, &Vst::IComponent::iid, kNoInterface},
        {"unknown class", &IPluginBase::iid, &IPluginBase::iid, kNoInterface},
        {"create function gives nothing", &kFailingClass, &IPluginBase::iid, kOutOfMemory},
        // Without the catch the exception would leave the module into the host.
        {"create function throws", &kThrowingClass, &IPluginBase::iid, kOutOfMemory},
    };
    for (const Case& c : cases) {
        // The output starts as a non-null value, so each failing case proves that createInstance
        // writes nullptr.
        void* object = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(factory->createInstance(c.cid->toTUID(), c.iid->toTUID(), &object), c.expected) << c.what;
        if (c.expected == kResultOk) {
            ASSERT_NE(object, nullptr) << c.what;
            // Exactly one Probe exists while the caller holds the result.
            EXPECT_EQ(liveProbes, 1) << c.what;
            auto* base = static_cast<IPluginBase*>(object);
            // The caller holds the only reference: one release destroys the object.
            EXPECT_EQ(base->release(), 0u) << c.what;
        } else {
            EXPECT_EQ(object, nullptr) << c.what;
        }
        EXPECT_EQ(liveProbes, 0) << c.what << ": no object may be left behind";
    }
    // A null output pointer or a null class ID is rejected before any lookup.
    EXPECT_EQ(factory->createInstance(kAsciiClass.toTUID(), IPluginBase::iid.toTUID(), nullptr), kInvalidArgument);
    void* object = nullptr;
    EXPECT_EQ(factory->createInstance(nullptr, IPluginBase::iid.toTUID(), &object), kInvalidArgument);
}

TEST_F(FactoryFixture, EveryFactoryInterfaceIsTheSameCountedObject)
{
    IPluginFactory3* factory3 = nullptr;
    // Each successful query adds one reference to the same factory object.
    ASSERT_EQ(factory->queryInterface(IPluginFactory3::iid, reinterpret_cast<void**>(&factory3)), kResultOk);
    FUnknown* unknown = nullptr;
    ASSERT_EQ(factory3->queryInterface(FUnknown::iid, reinterpret_cast<void**>(&unknown)), kResultOk);
    EXPECT_EQ(unknown, static_cast<FUnknown*>(static_cast<IPluginFactory*>(factory)));
    // After this addRef, the count of 4 is the fixture's own reference, the two queries and this
    // call. The releases below bring it back to 1, and TearDown drops that last one.
    EXPECT_EQ(factory->addRef(), 4u);  // one own, two queries, this one
    EXPECT_EQ(factory->release(), 3u);
    unknown->release();
    factory3->release();
    void* none = nullptr;
    // A failed query writes nullptr and adds no reference.
    EXPECT_EQ(factory->queryInterface(Vst::IComponent::iid, &none), kNoInterface);
    EXPECT_EQ(none, nullptr);
}

TEST(PluginFactory, DestructionClearsTheModulePointerOnlyForItself)
{
    auto* first = new CPluginFactory(vendorInfo());
    auto* other = new CPluginFactory(vendorInfo());
    // gPluginFactory is set by hand here, with no getPluginFactory call.
    gPluginFactory = first;
    other->release();
    EXPECT_EQ(gPluginFactory, first) << "another factory's end leaves the module's pointer";
    first->addRef();
    // The first addRef raises the count to 2, and this release brings it back to 1, so the factory
    // and the module pointer both stay.
    EXPECT_EQ(first->release(), 1u);
    EXPECT_EQ(gPluginFactory, first);
    // The last release destroys the factory, and because the module pointer refers to it, the
    // pointer is cleared.
    EXPECT_EQ(first->release(), 0u);
    EXPECT_EQ(gPluginFactory, nullptr);
}
