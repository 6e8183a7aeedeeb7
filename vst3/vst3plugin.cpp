// VST3Plugin: identity, creation, initialize and terminate.
#include "vst3/vst3plugin.h"

#include "vst3/classid.h"
#include "vst3/guipluginconnector.h"
#include "vst3/plugineditor.h"
#include "vst3/pluginfactory.h"
#include "vst3/pluginhostconnector.h"
#include "vst3/vstmidieventqueue.h"
#include "vst3/vstparamupdatequeue.h"

#include "editorhost/uithreadgate.h"

#include "core/plugincore.h"
#include "platform/modulefolder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace Steinberg {
namespace Vst {
namespace Trevok {

using editorhost::UiThreadGate;

namespace {

// The module-wide class-identifier slot: at most one FUID, renewed by every getClassFUID and
// cleared by terminate. A plain pointer, so that the exit handlers cannot leave it dangling:
// a host that terminates a plug-in from its own exit handler (after the module's static
// objects are gone) must find either the object or null here.
FUID* classIdSlot = nullptr;

void clearClassIdSlot()
{
    delete classIdSlot;
    classIdSlot = nullptr;
}

// Frees what is left in the slot when the module is unloaded or the process exits.
struct ClassIdSlotRelease
{
    ~ClassIdSlotRelease() { clearClassIdSlot(); }
} classIdSlotRelease;

} // namespace

VST3Plugin::VST3Plugin()
{
    processContextRequirements.needTempo();
}

VST3Plugin::~VST3Plugin() = default;

FUnknown* VST3Plugin::createInstance(void* /*context*/)
{
    auto* plugin = new (std::nothrow) VST3Plugin;
    return plugin ? static_cast<IAudioProcessor*>(plugin) : nullptr;
}

const FUID& VST3Plugin::getClassFUID()
{
    clearClassIdSlot();
    classIdSlot = new FUID(classIdFromRegistryText(PluginCore::vst3ClassIDText()));
    return *classIdSlot;
}

tresult PLUGIN_API VST3Plugin::initialize(FUnknown* context)
{
    // The run loop's timer may be called from the host's other thread as soon as it exists.
    // (The flags below are stored relaxed: no block runs before initialize returns, and the
    // host's own start of processing orders them before the audio thread's first read.)
    const UiThreadGate::HostCall gate;
    parameterUpdateQueues.clear();
    bypass.store(false, std::memory_order_relaxed);
    hasSidechain = false;
    sampleAccurateAutomation = false;
    automationGranularity = 1;
    active = false;
    controllerCallDepth = 0;
    callLoadedValues = false;
    pendingRestartFlags = 0;
    valuesToReport.store(false, std::memory_order_relaxed);
    programChanges.reset();
    controllerGeneration = 0;
    deferredProcessorProgram = ProgramChangeArbiter::kNoProgram;
    deferredProgramQueuedBeforeLoad = false;
    stateLoadAwaitsBlock.store(false, std::memory_order_relaxed);

    try {
        core = std::make_unique<PluginCore>();
    } catch (...) {
        core.reset();
        return kResultFalse;
    }

    // The text lives until startUp returns; the core copies what it keeps.
    const std::string folder = platform::folderHoldingBundle(std::string(PluginCore::bundleName()) + ".vst3");
    InitParameters init;
    init.pluginFolderPath = folder.c_str();
    core->startUp(init);

    guiConnector = std::make_unique<GUIPluginConnector>(core.get(), this);
    hostConnector = std::make_unique<PluginHostConnector>(this);
    core->hostConnector = hostConnector.get();
    midiEventQueue = std::make_unique<VSTMIDIEventQueue>(core.get());
    ownReports.reset(core->parameters.size());
    programCount = static_cast<uint32_t>(core->presets.size());

    reportedLatencySamples.store(latencyOfCurrentSettings(), std::memory_order_relaxed);
    hasSidechain = core->description.hasSidechain;
    sampleAccurateAutomation = core->apiInfo.sampleAccurateAutomation;
    automationGranularity = core->apiInfo.automationGranularity;

    const tresult baseResult = SingleComponentEffect::initialize(context);
    if (baseResult != kResultOk)
        return baseResult;
    startHostNotification(context);
    hostScaleFactors = hostScaleFactorsOf(context, Steinberg::moduleFactoryHostContext());

    addDefaultBuses();
    if (sampleAccurateAutomation)
        parameterUpdateQueues.resize(core->parameters.size());
    registerHostParameters();
    registerProgramList();
    return kResultOk;
}

void VST3Plugin::addDefaultBuses()
{
    removeAudioBusses();
    if (PluginCore::pluginType() != 1)
        addAudioInput(u"Stereo Input", SpeakerArr::kStereo);
    addAudioOutput(u"Stereo Output", SpeakerArr::kStereo);
    if (hasSidechain)
        addAudioInput(u"AuxInput", SpeakerArr::kStereo, kAux);
    addEventInput(u"Event Input", 16);
}

tresult PLUGIN_API VST3Plugin::terminate()
{
    // The plug-in's own thread may be inside the host, which may call the controller back on
    // it: it is stopped outside the gate, so that the two never wait for each other.
    std::unique_ptr<DeferredRestartSender> sender;
    {
        const UiThreadGate::HostCall gate;
        sender = std::move(restartSender);
    }
    sender.reset();
    const UiThreadGate::HostCall gate;
    // Views still attached let go of the core and the connectors while those still exist.
    for (PluginEditor* view : std::vector<PluginEditor*>(liveViews))
        view->pluginTerminating();
    clearClassIdSlot();
    stopHostNotification();
    parameterUpdateQueues.clear();
    core.reset();
    guiConnector.reset();
    midiEventQueue.reset();
    hostConnector.reset();
    return SingleComponentEffect::terminate();
}

tresult PLUGIN_API VST3Plugin::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, IMidiMapping::iid, IMidiMapping)
    QUERY_INTERFACE(iid, obj, IUnitInfo::iid, IUnitInfo)
    return SingleComponentEffect::queryInterface(iid, obj);
}

tresult VST3Plugin::receiveText(const char8* /*text*/)
{
    return kResultOk;
}

void VST3Plugin::viewCreated(PluginEditor* view)
{
    liveViews.push_back(view);
}

void VST3Plugin::viewDestroyed(PluginEditor* view)
{
    liveViews.erase(std::remove(liveViews.begin(), liveViews.end(), view), liveViews.end());
}

IPlugView* PLUGIN_API VST3Plugin::createView(FIDString name)
{
    const UiThreadGate::HostCall gate;
    if (!core)
        return nullptr;
    if (!name || std::strcmp(name, ViewType::kEditor) != 0)
        return nullptr;
    // The view starts with one reference, the host's; the plug-in lists it only to tell it
    // of terminate.
    auto* editor = new PluginEditor("PluginGUI.uidesc", core.get(), guiConnector.get(), hostConnector.get(), this);
    return static_cast<IPlugView*>(editor);
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
