// A plug-in whose processor and controller are two objects (the usual VST3 layout): the
// harness creates the controller from the component's controller class, connects the two,
// hands the controller the component's state, and ends both.
#include <gtest/gtest.h>

#include "vst3/pluginfactory.h"

#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/render.h"

#include "base/source/fstreamer.h"
#include "public.sdk/source/vst/vstcomponent.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The processor names this ID in setControllerClass and the fixture registers the controller under
// it. The harness finds the controller only because both sides use the same ID.
const FUID kControllerClass(0x0A0B0C0D, 0x01020304, 0x05060708, 0x090A0B0C);

// Shared by every plug-in object and by the tests. SetUp resets it before each test, so counts
// from one test never carry into the next.
struct Record
{
    int liveObjects = 0;
    int terminates = 0;
    int connections = 0;
    // Stays -1 unless setComponentState runs. Seeing 42 therefore proves the controller was handed
    // the state that the component wrote.
    int32 stateSeenByController = -1;
    // Only a non-null handler is stored, so setComponentHandler(nullptr) during shutdown cannot
    // wipe out the handler the harness passed in.
    IComponentHandler* handlerSeen = nullptr;
} record;

class SplitProcessor : public Component, public IAudioProcessor
{
public:
    SplitProcessor()
    {
        // Paired with the destructor's decrement. TearDown expects the count to be zero, which
        // shows the harness released everything it made or adopted.
        ++record.liveObjects;
        setControllerClass(kControllerClass);
    }
    ~SplitProcessor() override { --record.liveObjects; }

    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        const tresult result = Component::initialize(context);
        // The false makes the bus list's pointer take over the reference from new without adding
        // one. Both buses are stereo, so render works with two channels.
        audioInputs.emplace_back(new AudioBus(u"In", kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo), false);
        audioOutputs.emplace_back(new AudioBus(u"Out", kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo), false);
        return result;
    }
    tresult PLUGIN_API terminate() override
    {
        ++record.terminates;
        return Component::terminate();
    }
    tresult PLUGIN_API connect(IConnectionPoint* other) override
    {
        ++record.connections;
        return Component::connect(other);
    }
    tresult PLUGIN_API getState(IBStream* state) override
    {
        IBStreamer streamer(state, kLittleEndian);
        // Writes one value, 42, in little-endian order. The controller reads it back in
        // setComponentState.
        return streamer.writeInt32(42) ? kResultOk : kResultFalse;
    }

    // Accepts any arrangement and leaves the buses unchanged, so the host's arrangement
    // negotiation always succeeds.
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement*, int32, SpeakerArrangement*, int32) override
    {
        return kResultTrue;
    }
    tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arrangement) override
    {
        // Each direction has exactly one bus, at index 0.
        if (index != 0)
            return kInvalidArgument;
        arrangement = FCast<AudioBus>(getBusList(kAudio, dir)->at(0).get())->getArrangement();
        return kResultTrue;
    }
    // Only 32-bit samples are accepted, which matches the channelBuffers32 that process reads and
    // writes.
    tresult PLUGIN_API canProcessSampleSize(int32 size) override { return size == kSample32 ? kResultTrue : kResultFalse; }
    uint32 PLUGIN_API getLatencySamples() override { return 0; }
    tresult PLUGIN_API setupProcessing(ProcessSetup&) override { return kResultOk; }
    tresult PLUGIN_API setProcessing(TBool) override { return kResultOk; }
    tresult PLUGIN_API process(ProcessData& data) override
    {
        // Inverts each sample: an input of 0.5 comes out as -0.5 and -0.25 comes out as 0.25,
        // which the first test checks.
        for (int32 c = 0; c < data.outputs[0].numChannels; ++c)
            for (int32 i = 0; i < data.numSamples; ++i)
                data.outputs[0].channelBuffers32[c][i] = -data.inputs[0].channelBuffers32[c][i];
        return kResultOk;
    }
    uint32 PLUGIN_API getTailSamples() override { return 0; }

    // These macros add IAudioProcessor to the interfaces that can be queried and route reference
    // counting to Component, so the processor and component sides share one count.
    OBJ_METHODS(SplitProcessor, Component)
    DEFINE_INTERFACES
        DEF_INTERFACE(IAudioProcessor)
    END_DEFINE_INTERFACES(Component)
    REFCOUNT_METHODS(Component)
};

class SplitController : public EditController
{
public:
    SplitController() { ++record.liveObjects; }
    ~SplitController() override { --record.liveObjects; }

    // The factory callback registered in SetUp. The cast makes the returned FUnknown point at the
    // IEditController side.
    static FUnknown* create(void*) { return static_cast<IEditController*>(new SplitController); }

    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        const tresult result = EditController::initialize(context);
        // Registers one parameter: title "Depth", unit "%", continuous, default 0.5, automatable,
        // tag 3. The test expects exactly this one parameter.
        parameters.addParameter(u"Depth", u"%", 0, 0.5, ParameterInfo::kCanAutomate, 3);
        return result;
    }
    tresult PLUGIN_API terminate() override
    {
        ++record.terminates;
        return EditController::terminate();
    }
    tresult PLUGIN_API connect(IConnectionPoint* other) override
    {
        ++record.connections;
        return EditController::connect(other);
    }
    tresult PLUGIN_API setComponentState(IBStream* state) override
    {
        IBStreamer streamer(state, kLittleEndian);
        // On a failed read the value stays -1 but kResultOk is still returned.
        streamer.readInt32(record.stateSeenByController);
        return kResultOk;
    }
    tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override
    {
        if (handler)
            record.handlerSeen = handler;
        return EditController::setComponentHandler(handler);
    }
};

struct SplitFixture : ::testing::Test
{
    void SetUp() override
    {
        record = Record{};
        // A fresh factory for each test. TearDown releases it before the object count is checked.
        factory = new CPluginFactory(PFactoryInfo("Split", "", "", PFactoryInfo::kUnicode));
        const PClassInfo2 controller(kControllerClass.toTUID(), PClassInfo::kManyInstances, "Component Controller Class",
                                     "Split Controller", 0, "", "", "", "");
        // Only the controller class is registered. The processor is created directly by each test
        // and adopted.
        factory->registerClass(&controller, SplitController::create);
    }
    void TearDown() override
    {
        // Releasing the factory drops any objects it still holds, so the zero check below also
        // covers the factory's side.
        factory->release();
        EXPECT_EQ(record.liveObjects, 0) << "every object the harness made or adopted is gone";
    }
    CPluginFactory* factory = nullptr;
};

} // namespace

TEST_F(SplitFixture, ControllerIsCreatedConnectedAndGivenTheComponentState)
{
    std::string error;
    auto instance = PluginInstance::adopt(static_cast<IComponent*>(new SplitProcessor), error, factory);
    ASSERT_TRUE(instance) << error;
    EXPECT_FALSE(instance->isSingleComponent());
    EXPECT_NE(static_cast<FUnknown*>(instance->controller()), static_cast<FUnknown*>(instance->component()));
    // One connect call on each object means the harness joined them in both directions.
    EXPECT_EQ(record.connections, 2) << "each side is connected to the other";
    EXPECT_EQ(record.stateSeenByController, 42);
    // The controller must receive the instance's own handler, which the harness passes on during
    // setup.
    EXPECT_EQ(record.handlerSeen, &instance->handler());
    ASSERT_EQ(instance->parameters().size(), 1u);
    EXPECT_EQ(instance->parameters()[0].title, "Depth");

    AudioBuffer input;
    input.sampleRate = 44100;
    input.channels = {{0.5f, -0.25f}, {1.0f, 0.0f}};
    AudioBuffer output;
    ASSERT_TRUE(render(*instance, input, RenderOptions{}, output, error)) << error;
    EXPECT_EQ(output.channels[0], (std::vector<float>{-0.5f, 0.25f}));

    // Ending the instance terminates both objects, once each.
    instance.reset();
    EXPECT_EQ(record.terminates, 2) << "component and controller are each terminated once";
}

TEST_F(SplitFixture, WithoutAControllerClassTheComponentIsEndedAndReported)
{
    std::string error;
    // With no factory the controller class cannot be created, so adopt fails. It still terminates
    // the component, and TearDown's count shows the component was also released.
    auto instance = PluginInstance::adopt(static_cast<IComponent*>(new SplitProcessor), error, nullptr);
    EXPECT_FALSE(instance);
    EXPECT_EQ(error, "the plug-in has no edit controller");
    EXPECT_EQ(record.terminates, 1);
}
