/*
 * Joins the core amplifier to an LV2 host. create builds and starts the core, and the constructor
 * wires the port map, control inputs, MIDI queue and editor-settings parts around it. connectPort
 * records the host's buffers. run takes the UI's messages, writes the reports, applies control
 * changes, publishes the latency and renders through the bypass, which calls renderCore to hand
 * one block to the core.
 */
#include "lv2/lv2plugin.h"

#include "core/plugincore.h"

#include "PluginKernel/audioblockinfo.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace lv2shell {

namespace {

// Rates are handed to the core as the VST3 class hands them: 32-bit samples.
bool resetCore(PluginCore& core, double sampleRate)
{
    ResetParameters reset;
    reset.sampleRate = sampleRate;
    reset.sampleSizeCode = 0;
    return core.resetForSampleRate(reset);
}

// The folder that holds the bundle, which the VST3 class passes to startUp too.
std::string folderHoldingBundle(const char* bundlePath)
{
    if (!bundlePath)
        return {};
    std::filesystem::path bundle(bundlePath);
    // A path ending in a separator has no filename, so it is trimmed first: /x/B.lv2/ and /x/B.lv2
    // both give /x.
    if (!bundle.has_filename())
        bundle = bundle.parent_path();
    return bundle.parent_path().string();
}

} // namespace

std::unique_ptr<Lv2Plugin> Lv2Plugin::create(double sampleRate, const char* bundlePath,
                                             const LV2_Feature* const* features)
{
    std::unique_ptr<PluginCore> core;
    // Any exception from building or starting the core becomes a null instance, so none reaches
    // the host through the C descriptor.
    try {
        core = std::make_unique<PluginCore>();
        if (!resetCore(*core, sampleRate))
            return nullptr;
        const std::string folder = folderHoldingBundle(bundlePath);
        InitParameters init;
        init.pluginFolderPath = folder.c_str();
        core->startUp(init);
        return std::unique_ptr<Lv2Plugin>(new Lv2Plugin(std::move(core), sampleRate, MappedUris::from(features)));
    } catch (...) {
        return nullptr;
    }
}

// editorMessages is built on editorSettings, and controls on portMap, so those members must be
// declared earlier in the class than the ones that use them.
Lv2Plugin::Lv2Plugin(std::unique_ptr<PluginCore> core, double rate, const MappedUris& uris)
    : amplifier(std::move(core))
    , sampleRate(rate)
    , portMap(amplifier->parameters)
    , controls(portMap, *amplifier)
    , midiQueue(*amplifier, uris)
    , editorSettings(*amplifier, uris)
    , editorMessages(editorSettings, uris)
    , bypass(rate)
{
}

Lv2Plugin::~Lv2Plugin() = default;

void Lv2Plugin::connectPort(uint32_t index, void* data)
{
    // notifyOutput is checked first because its index comes from the port map, not from a fixed
    // port constant.
    if (index == portMap.notifyOutput()) {
        notifyPort = static_cast<LV2_Atom_Sequence*>(data);
        return;
    }
    switch (index) {
    case port::inputLeft:
    case port::inputRight:
        inputs[index - port::inputLeft] = static_cast<float*>(data);
        break;
    case port::outputLeft:
    case port::outputRight:
        outputs[index - port::outputLeft] = static_cast<float*>(data);
        break;
    case port::sideChainLeft:
    case port::sideChainRight:
        sideChain[index - port::sideChainLeft] = static_cast<float*>(data);
        break;
    case port::midiInput:
        midiPort = static_cast<const LV2_Atom_Sequence*>(data);
        break;
    case port::enabled:
        enabledPort = static_cast<const float*>(data);
        break;
    case port::latency:
        latencyPort = static_cast<float*>(data);
        break;
    default:
        // Every other index goes to the control inputs, which keep nothing for an index that is no
        // control port.
        controls.connect(index, static_cast<const float*>(data));
        break;
    }
}

void Lv2Plugin::activate()
{
    // Each activation resets the bypass and resets the core at the rate given at instantiation.
    bypass.reset();
    resetCore(*amplifier, sampleRate);
}

void Lv2Plugin::deactivate() {}

bool Lv2Plugin::enabledNow()
{
    // NaN says nothing: the plug-in stays as it was. Values at or below 0 bypass.
    if (enabledPort && !std::isnan(*enabledPort))
        enabled = *enabledPort > 0.0f;
    return enabled;
}

void Lv2Plugin::run(uint32_t frames)
{
    // Messages come first, so a Get or Set in this run's input shows in this run's reports;
    // control changes then reach the core before it renders.
    editorMessages.takeMessages(midiPort);
    editorMessages.writeReports(notifyPort);
    controls.applyChanges();
    // The latency is read after control changes have been applied, so it reflects this run's
    // settings.
    const uint32_t latency = amplifier->latencySamplesOfSettings();
    if (latencyPort)
        *latencyPort = static_cast<float>(latency);
    bypass.process(enabledNow(), inputs, outputs, frames, latency,
                   [this](uint32_t renderFrames) { renderCore(inputs, outputs, renderFrames); });
}

void Lv2Plugin::renderCore(float* const* in, float* const* out, uint32_t frames)
{
    AudioBlockInfo block;
    block.inputs = const_cast<float**>(in);
    block.outputs = const_cast<float**>(out);
    block.inputChannels = 2;
    block.outputChannels = 2;
    block.inputFormat = kCFStereo;
    block.outputFormat = kCFStereo;
    // An unconnected side-chain is a deactivated one, as a VST3 host's; one connected channel
    // alone gives the other as silence.
    if (sideChain[0] || sideChain[1]) {
        block.auxInputs = sideChain;
        block.auxInputChannels = 2;
        block.auxInputFormat = kCFStereo;
    }
    block.frameCount = frames;
    // The sequence is set for every block, since the host may connect a different input buffer
    // between runs.
    midiQueue.setSequence(midiPort);
    block.midiQueue = &midiQueue;
    HostTimeInfo hostTime;
    hostTime.sampleAccurateAutomation = amplifier->apiInfo.sampleAccurateAutomation;
    block.hostTime = &hostTime;
    amplifier->renderBuffer(block);
}

LV2_State_Status Lv2Plugin::save(LV2_State_Store_Function store, LV2_State_Handle handle)
{
    return editorSettings.save(store, handle);
}

LV2_State_Status Lv2Plugin::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    return editorSettings.restore(retrieve, handle);
}

} // namespace lv2shell
