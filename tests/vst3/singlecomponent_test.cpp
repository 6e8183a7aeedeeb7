// The single-component effect base: one object and one reference count behind every
// interface, one initialize/terminate for every path, the SDK class identities, the stored
// process setup, bus handling and the index checks of the controller side.
#include <gtest/gtest.h>

#include "vst3/singlecomponenteffect.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <stdexcept>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Counts every initialize and terminate call, including refused ones. On a successful base
// initialize it adds two stereo audio inputs (the second an aux bus named Side), one stereo
// output, a 16-channel event input, parameter 7 and the root unit. The tests check exactly these
// counts and identities.
class ProbeEffect : public SingleComponentEffect
{
public:
    // getProcessContextRequirements is later expected to answer exactly these two flags.
    ProbeEffect() { processContextRequirements.needTempo().needTimeSignature(); }

    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        ++initializeCalls;
        // The base runs first. When it refuses an object that is already initialized, the early
        // return keeps the buses, parameter and unit from being added twice. With the three
        // initialize calls in the lifecycle test, the input bus count therefore stays 2 rather
        // than 4.
        const tresult result = SingleComponentEffect::initialize(context);
        if (result != kResultOk)
            return result;
        addAudioInput(u"In", SpeakerArr::kStereo);
        addAudioInput(u"Side", SpeakerArr::kStereo, kAux, 0);
        addAudioOutput(u"Out", SpeakerArr::kStereo);
        addEventInput(u"Events", 16);
        parameters.addParameter(new RangeParameter(u"Level", 7, u"dB", -60, 0, -6));
        addUnit(new Unit(u"Root", kRootUnitId, kNoParentUnitId));
        return kResultOk;
    }
    tresult PLUGIN_API terminate() override
    {
        // Counted before the base runs, so a terminate that the base refuses still counts.
        ++terminateCalls;
        return SingleComponentEffect::terminate();
    }

    // Gives the tests read access to the protected stored process setup.
    const ProcessSetup& setup() const { return processSetup; }

    int initializeCalls = 0;
    int terminateCalls = 0;
};

// A host context object; any FUnknown will do.
class Context : public FObject
{
};

// Expects the query to succeed. The returned pointer carries one added reference that the caller
// must release.
template <typename Interface>
Interface* query(FUnknown* object)
{
    Interface* result = nullptr;
    EXPECT_EQ(object->queryInterface(Interface::iid, reinterpret_cast<void**>(&result)), kResultOk);
    return result;
}

// The FUnknown query answers the object's single identity, so two interfaces belong to one object
// when this gives equal pointers. The reference is dropped at once so the count is unchanged. The
// pointer stays usable because the fixture still holds its own reference.
FUnknown* identity(FUnknown* object)
{
    FUnknown* unknown = query<FUnknown>(object);
    unknown->release();
    return unknown;
}

// A new ProbeEffect starts with a count of 1. TearDown expects its release to reach 0, so every
// test must release each interface it queried.
struct EffectFixture : ::testing::Test
{
    void SetUp() override { effect = new ProbeEffect; }
    void TearDown() override { EXPECT_EQ(effect->release(), 0u); }

    ProbeEffect* effect = nullptr;
    // Passed to initialize as the host context.
    Context context;
};

} // namespace

// The expected count is the initial 1, plus 8 queries, plus 1 for this addRef, which makes 10.
// After all 8 are released, the same addRef answers 2.
TEST_F(EffectFixture, EveryInterfaceLeadsToOneObjectAndOneCount)
{
    FUnknown* self = identity(static_cast<IComponent*>(effect));
    std::vector<FUnknown*> interfaces = {
        query<IComponent>(self),       query<IAudioProcessor>(self), query<IEditController>(self),
        query<IEditController2>(self), query<IUnitInfo>(self),       query<IConnectionPoint>(self),
        query<IPluginBase>(self),      query<IProcessContextRequirements>(self),
    };
    // Each query added one reference to the one count.
    EXPECT_EQ(effect->addRef(), 1u + interfaces.size() + 1u);
    // Undoes the probing addRef so that only the queries remain counted.
    effect->release();
    for (FUnknown* i : interfaces)
        EXPECT_EQ(identity(i), self);
    // Releasing through any interface lowers the same count.
    for (FUnknown* i : interfaces)
        i->release();
    EXPECT_EQ(effect->addRef(), 2u);
    effect->release();
}

TEST_F(EffectFixture, InitializeAndTerminateAreOneOperationForEveryPath)
{
    IComponent* component = query<IComponent>(static_cast<IComponent*>(effect));
    IEditController* controller = query<IEditController>(static_cast<IComponent*>(effect));
    IPluginBase* base = query<IPluginBase>(static_cast<IComponent*>(effect));

    // Initializing through any one interface initializes the whole object. The later calls through
    // the controller and base interfaces are refused but still counted, which gives 3.
    EXPECT_EQ(component->initialize(&context), kResultOk);
    // Already initialized, whichever way the host comes back.
    EXPECT_EQ(controller->initialize(&context), kResultFalse);
    EXPECT_EQ(base->initialize(&context), kResultFalse);
    EXPECT_EQ(effect->initializeCalls, 3);
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 2);
    EXPECT_EQ(controller->getParameterCount(), 1);

    // Terminating through the controller interface clears the component side too: buses and
    // parameters both go to zero.
    EXPECT_EQ(controller->terminate(), kResultOk);
    EXPECT_EQ(effect->terminateCalls, 1);
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 0) << "terminate through the controller removes the buses";
    EXPECT_EQ(controller->getParameterCount(), 0);
    // Initialized again and then terminated through IPluginBase, so each path gets exercised.
    EXPECT_EQ(component->initialize(&context), kResultOk) << "a terminated object can be initialized again";
    EXPECT_EQ(base->terminate(), kResultOk);

    // Releases the three queries so that TearDown's release reaches 0.
    component->release();
    controller->release();
    base->release();
}

TEST_F(EffectFixture, ClassIdentityAsTheSdkClass)
{
    struct Case
    {
        const char* name;
        bool askingBases;
        bool expected;
    };
    const Case cases[] = {
        {"SingleComponentEffect", false, true}, {"SingleComponentEffect", true, true},
        {"EditControllerEx1", true, true},      {"EditControllerEx1", false, false},
        {"EditController", true, true},         {"ComponentBase", true, true},
        {"FObject", true, true},                {"Component", true, false},
        {"AudioEffect", true, false},
    };
    // The qualified call bypasses virtual dispatch and tests the base's own answer. The object
    // reports the controller chain (EditControllerEx1 and its bases) only when bases are asked
    // for, and never the Component or AudioEffect classes.
    SingleComponentEffect& base = *effect;
    for (const Case& c : cases)
        EXPECT_EQ(base.SingleComponentEffect::isTypeOf(c.name, c.askingBases), c.expected) << c.name;
    EXPECT_STREQ(base.SingleComponentEffect::isA(), "SingleComponentEffect");
}

TEST_F(EffectFixture, ProcessSetupDefaultsAndRefusalOf64BitSamples)
{
    // These are the stored defaults before any setupProcessing call.
    EXPECT_EQ(effect->setup().processMode, kRealtime);
    EXPECT_EQ(effect->setup().symbolicSampleSize, kSample32);
    EXPECT_EQ(effect->setup().maxSamplesPerBlock, 1024);
    EXPECT_EQ(effect->setup().sampleRate, 44100.0);

    // The fields are, in order: process mode, sample size, maximum block size and sample rate.
    ProcessSetup wanted{kOffline, kSample32, 333, 96000.0};
    EXPECT_EQ(effect->setupProcessing(wanted), kResultOk);
    EXPECT_EQ(effect->setup().sampleRate, 96000.0);
    // A 64-bit request is refused as a whole. None of its fields replace the stored 333-frame, 96
    // kHz setup.
    ProcessSetup doubles{kRealtime, kSample64, 64, 48000.0};
    EXPECT_EQ(effect->setupProcessing(doubles), kResultFalse);
    EXPECT_EQ(effect->setup().sampleRate, 96000.0) << "a refused set-up keeps the stored one";
    EXPECT_EQ(effect->setup().maxSamplesPerBlock, 333);

    EXPECT_EQ(effect->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(effect->canProcessSampleSize(kSample64), kResultFalse);
    EXPECT_EQ(effect->setProcessing(true), kNotImplemented);
    EXPECT_EQ(effect->getLatencySamples(), 0u);
    EXPECT_EQ(effect->getTailSamples(), kNoTail);
    EXPECT_EQ(effect->getProcessContextRequirements(),
              uint32(IProcessContextRequirements::kNeedTempo | IProcessContextRequirements::kNeedTimeSignature));
    TUID cid{};
    EXPECT_EQ(effect->getControllerClassId(cid), kNotImplemented) << "no separate controller class";
}

TEST_F(EffectFixture, BusesArrangementsAndActivation)
{
    ASSERT_EQ(effect->initialize(&context), kResultOk);
    BusInfo info{};
    ASSERT_EQ(effect->getBusInfo(kAudio, kInput, 1, info), kResultTrue);
    EXPECT_EQ(std::u16string(info.name), u"Side");
    EXPECT_EQ(info.busType, kAux);
    EXPECT_EQ(info.channelCount, 2);
    ASSERT_EQ(effect->getBusInfo(kEvent, kInput, 0, info), kResultTrue);
    EXPECT_EQ(info.channelCount, 16);

    // Sets up the proposals used to test the acceptance rules for bus arrangements.
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    SpeakerArrangement threeInputs[] = {mono, mono, mono};
    // Proposing three inputs is refused as a plain false, because the plug-in has only two. A
    // negative count or a null array with a count of 1 is an invalid argument instead.
    EXPECT_EQ(effect->setBusArrangements(threeInputs, 3, &stereo, 1), kResultFalse) << "more than the plug-in has";
    EXPECT_EQ(effect->setBusArrangements(&mono, -1, &stereo, 1), kInvalidArgument);
    EXPECT_EQ(effect->setBusArrangements(nullptr, 1, &stereo, 1), kInvalidArgument);
    // One mono input and one mono output are accepted. Only the first input and the output change,
    // which the reads below confirm, including the output's channel count of 1.
    EXPECT_EQ(effect->setBusArrangements(&mono, 1, &mono, 1), kResultTrue);

    SpeakerArrangement arrangement = 0;
    EXPECT_EQ(effect->getBusArrangement(kInput, 0, arrangement), kResultTrue);
    EXPECT_EQ(arrangement, mono);
    EXPECT_EQ(effect->getBusArrangement(kInput, 1, arrangement), kResultTrue);
    EXPECT_EQ(arrangement, stereo) << "buses not proposed keep their arrangement";
    ASSERT_EQ(effect->getBusInfo(kAudio, kOutput, 0, info), kResultTrue);
    EXPECT_EQ(info.channelCount, 1);

    // With two inputs, -1 and 3 both fall outside the valid range. Each bus accessor must answer
    // kInvalidArgument for them.
    for (int32 index : {-1, 3}) {
        EXPECT_EQ(effect->getBusInfo(kAudio, kInput, index, info), kInvalidArgument);
        EXPECT_EQ(effect->activateBus(kAudio, kInput, index, true), kInvalidArgument);
        EXPECT_EQ(effect->getBusArrangement(kInput, index, arrangement), kInvalidArgument);
    }
    EXPECT_EQ(effect->activateBus(kAudio, kInput, 0, true), kResultTrue);
    // An unknown media type has no buses rather than causing an error.
    EXPECT_EQ(effect->getBusCount(static_cast<MediaType>(7), kInput), 0);

    String128 renamed = u"Renamed";
    EXPECT_EQ(effect->renameBus(kAudio, kOutput, 0, renamed), kResultTrue);
    ASSERT_EQ(effect->getBusInfo(kAudio, kOutput, 0, info), kResultTrue);
    EXPECT_EQ(std::u16string(info.name), u"Renamed");
    // Terminated before TearDown releases the object.
    effect->terminate();
}

// The SDK's parameter container and unit list use at(), which throws on a bad index; an
// exception leaving the module would take the host down, so the base checks the index.
TEST_F(EffectFixture, BadParameterAndUnitIndicesAnswerInvalidArgumentInsteadOfThrowing)
{
    ASSERT_EQ(effect->initialize(&context), kResultOk);
    ParameterInfo parameter{};
    UnitInfo unit{};
    // Index 1 is the first one past the single parameter and the single unit, and 1 << 30 is far
    // past both. None of these may throw.
    for (int32 index : {-1, 1, 1 << 30}) {
        EXPECT_NO_THROW(EXPECT_EQ(effect->getParameterInfo(index, parameter), kInvalidArgument)) << index;
        EXPECT_NO_THROW(EXPECT_EQ(effect->getUnitInfo(index, unit), kInvalidArgument)) << index;
    }
    EXPECT_EQ(effect->getParameterInfo(0, parameter), kResultTrue);
    EXPECT_EQ(parameter.id, 7u);
    EXPECT_EQ(effect->getUnitInfo(0, unit), kResultTrue);
    effect->terminate();
    // Terminate empties the parameter list, so index 0 becomes out of range as well.
    EXPECT_NO_THROW(EXPECT_EQ(effect->getParameterInfo(0, parameter), kInvalidArgument)) << "after terminate";
}
