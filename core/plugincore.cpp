// PluginCore construction, destruction, description and the small kernel hooks.
#include "core/plugincore.h"

#include <algorithm>

#include "core/controlids.h"
#include "core/productidentity.h"

namespace {

constexpr int32_t initialRateHz = 44100;
constexpr double kneeExponent = -3.2;
constexpr int32_t initialTone = 4;  // "TH7"

}  // namespace

// The pre-stage low-passes and the tube stages' bias trackers start at the initial rate; every
// reset redesigns them for the host's rate.
PluginCore::ChainDsp::ChainDsp(double rate)
    : preStage1(preStageCutoffHz, rate),
      preStage2(preStageCutoffHz, rate),
      cabinet{StateVariableFilterPair(85.0, rate), StateVariableFilterPair(4300.0, rate),
              StateVariableFilterPair(4300.0, rate), StateVariableFilterPair(400.0, rate, 2.0), BiQuadPair(),
              BiQuadPair()},
      // Arguments: size, rate, tube gain, threshold, compression ratio, knee exponent,
      // offset boost, conduction on, bias cutoff (Hz), makeup gain.
      stage1(101, rate, 10.55, 0.42, 0.25, kneeExponent, 1.0, false, 5.0, 1.26),
      stage2(101, rate, 15.68, 0.1, 0.14, kneeExponent, 1.0, false, 5.0, 1.57),
      powerAmp(51, rate, 5.0, 0.75, 0.45, kneeExponent, 1.0, false, 5.0, 1.26)
{
}

PluginCore::ChannelDsp::ChannelDsp(const double* curveT1, const double* curveT2, const double* curveT3)
    : shaper1(curves::preampPointCount, curveT1, 50.0),
      shaper2(curves::preampPointCount, curveT2, 50.0),
      shaper3(curves::powerAmpPointCount, curveT3, 25.0)
{
}

// The tone and gain sections keep their default coefficients until the first reset designs
// them. The shapers point at the core's own tables, which are filled below before any use.
PluginCore::PluginCore()
    : wholeHertzRate(initialRateHz),
      chain(initialRateHz),
      channels{ChannelDsp(tableT1.data(), tableT2.data(), tableT3.data()),
               ChannelDsp(tableT1.data(), tableT2.data(), tableT3.data())},
      impulseResponses(initialTone, initialTone, initialRateHz)
{
    wholeHertzRate = static_cast<int32_t>(sampleRate);

    tableT1 = curves::firstStage;
    tableT2 = curves::secondStage;
    tableT3 = curves::powerAmp;

    initDescription();
    addMainChannelPair({kCFMono, kCFMono});
    addMainChannelPair({kCFMono, kCFStereo});
    addMainChannelPair({kCFStereo, kCFStereo});
    addAuxChannelPair({kCFMono, kCFNone});
    addAuxChannelPair({kCFStereo, kCFNone});

    createParameters();
    createPresets();
}

// The DSP objects are released with their owners, before the kernel part.
PluginCore::~PluginCore() = default;

bool PluginCore::initDescription()
{
    description.processByFrames = true;
    subBlock.subBlockSize = 64;
    description.pluginName = product::pluginName;
    description.shortPluginName = product::shortPluginName;
    description.vendorName = product::vendorName;
    description.hasSidechain = true;
    description.latencySamples = 0;
    description.tailTimeMs = 0.0;
    description.infiniteTail = false;

    apiInfo.aaxManufacturerCode = product::vendorCode;
    apiInfo.aaxProductCode = product::productCode;
    apiInfo.aaxEffectID = product::aaxDeveloperID;
    apiInfo.aaxBundleID = product::aaxBundleID;
    apiInfo.aaxCategoryCode = 0;
    apiInfo.auSubtypeCode = product::productCode;
    apiInfo.vst3ClassIDText = product::vst3ClassIDText;
    apiInfo.sampleAccurateAutomation = false;
    apiInfo.automationGranularity = 1;
    apiInfo.vst3BundleID = product::vst3BundleID;
    apiInfo.auBundleID = product::auBundleID;
    apiInfo.bundleName = product::bundleName;
    return true;
}

uint32_t PluginCore::latencySamplesOfSettings() const
{
    // List members take the parameter's value truncated, as the parameter sync writes them.
    const bool impulseStageOn = parameterValueInt(controlID::m_uTonalModsOFFON) != 0;
    const int32_t mode = parameterValueInt(controlID::m_uToneMode);
    const int32_t stageLatency = impulseStageOn ? ImpulseResponseStage::latencySamples(mode) : 0;
    return description.latencySamples + static_cast<uint32_t>(stageLatency);
}

const char* PluginCore::pluginName() { return product::pluginName; }
const char* PluginCore::shortPluginName() { return product::shortPluginName; }
const char* PluginCore::bundleName() { return product::bundleName; }
int32_t PluginCore::pluginType() { return product::pluginType; }
const char* PluginCore::vst3ClassIDText() { return product::vst3ClassIDText; }
const char* PluginCore::vendorName() { return product::vendorName; }
const char* PluginCore::vendorUrl() { return product::vendorUrl; }
const char* PluginCore::vendorEmail() { return product::vendorEmail; }
const char* PluginCore::auViewFactoryName() { return product::auViewFactoryName; }
uint32_t PluginCore::fourCharCode() { return product::productCode; }

// ---- Hooks this frame-based core answers trivially ----

bool PluginCore::onMidiEvent(const MidiEventRecord& event)
{
    // Frame processing ignores MIDI; only a block-mode core collects events per sub-block.
    if (!description.processByFrames)
        subBlock.midiEvents.push_back(event);
    return true;
}

bool PluginCore::onGuiMessage(GuiMessage&)
{
    return false;
}

bool PluginCore::spareHook()
{
    return true;
}

bool PluginCore::beforeSubBlock(IMidiEventQueue* midiQueue)
{
    subBlock.midiEvents.clear();
    if (midiQueue != nullptr) {
        const uint32_t end = subBlock.subBlockStart + subBlock.subBlockSize;
        for (uint32_t offset = subBlock.subBlockStart; offset < end; ++offset)
            midiQueue->dispatchEventsAt(offset);
    }
    applyQueuedUpdates();
    return true;
}

bool PluginCore::renderSubBlock(AudioSubBlockInfo& subBlockInfo)
{
    return passThroughSubBlock(subBlockInfo);
}

bool PluginCore::passThroughSubBlock(AudioSubBlockInfo& info)
{
    // Output channels without a matching input channel are silenced.
    const uint32_t end = info.subBlockStart + info.subBlockSize;
    for (uint32_t channel = 0; channel < info.outputChannels; ++channel) {
        float* out = info.outputs[channel];
        const float* in = channel < info.inputChannels ? info.inputs[channel] : nullptr;
        for (uint32_t i = info.subBlockStart; i < end; ++i)
            out[i] = in != nullptr ? in[i] : 0.0f;
    }
    return true;
}

bool PluginCore::silenceSubBlock(AudioSubBlockInfo& info)
{
    const uint32_t end = info.subBlockStart + info.subBlockSize;
    for (uint32_t channel = 0; channel < info.outputChannels; ++channel)
        std::fill(info.outputs[channel] + info.subBlockStart, info.outputs[channel] + end, 0.0f);
    return true;
}
