// Control values to DSP settings: handleParameterChange with its last-applied caches, the
// sample-rate reset, and the buffer hooks around the parameter sync. Audio thread, except
// resetForSampleRate (while audio is stopped).
#include <cmath>

#include "PluginKernel/relaxedaccess.h"
#include "core/channelcontrols.h"
#include "core/controlids.h"
#include "core/floatingpointmode.h"

namespace {

constexpr double inputNetworkCornerHz = 100.0;
constexpr double kneeExponent = -3.2;

// Right-channel controls: ids 50 to 99 and the right impulse-response pair.
int channelOfControl(uint32_t controlID)
{
    const bool right = (controlID >= 50 && controlID < 100) || controlID == controlID::m_dToneGainR ||
                       controlID == controlID::m_uToneR;
    return right ? 1 : 0;
}

// Takes the member's value into the cache when it differs; true when it did.
bool takeIfChanged(const double& member, double& cache)
{
    const double value = loadRelaxed(member);
    if (value == cache)
        return false;
    cache = value;
    return true;
}

}  // namespace

template <class Action>
void PluginCore::withTubeStage(int stage, Action&& action)
{
    const int lane = tubestages::channelOf(stage);
    if (stage == tubestages::stage1Left || stage == tubestages::stage1Right)
        action(chain.stage1.lane(lane));
    else if (stage == tubestages::stage2Left || stage == tubestages::stage2Right)
        action(chain.stage2.lane(lane));
    else
        action(chain.powerAmp.lane(lane));
}

PluginCore::Voicing PluginCore::voicing() const
{
    return loadRelaxed(m_uGuitarType) == 1 ? Voicing::bass : Voicing::guitar;
}

bool PluginCore::handleParameterChange(uint32_t controlID, double, ParameterChangeFlags&)
{
    const int channel = channelOfControl(controlID);
    const ChannelControls& controls = controlsOf(channel);
    ChannelCaches& cache = caches[channel];

    if (const int stage = tubeStageOfControl(controlID); stage >= 0) {
        applyTubeStageControl(stage, controlID);
        return true;
    }

    switch (controlID) {
    case controlID::m_dGain:
    case controlID::m_dGainR:
        if (takeIfChanged(this->*controls.gain, cache.gain))
            redesignGainFilter(channel);
        return true;
    case controlID::m_dBass:
    case controlID::m_dBassR:
        if (takeIfChanged(this->*controls.bass, cache.bass))
            redesignToneStack(channel, true, false);
        return true;
    case controlID::m_dMids:
    case controlID::m_dMidsR:
        if (takeIfChanged(this->*controls.mids, cache.mids))
            redesignToneStack(channel, true, false);
        return true;
    case controlID::m_dTreble:
    case controlID::m_dTrebleR:
        if (takeIfChanged(this->*controls.treble, cache.treble))
            redesignToneStack(channel, false, true);
        return true;
    case controlID::m_dSlopeShift:
    case controlID::m_dSlopeShiftR:
        if (takeIfChanged(this->*controls.slope, cache.slope))
            redesignToneStack(channel, true, true);
        return true;
    case controlID::m_uGuitarType:
        if (const int32_t type = loadRelaxed(m_uGuitarType); type != lastGuitarType) {
            lastGuitarType = type;
            redesignAllCircuitFilters();
        }
        return true;
    case controlID::m_dDirtyKnob:
    case controlID::m_dDirtyKnobR:
        if (takeIfChanged(this->*controls.dirtyKnob, cache.dirtyKnob))
            applyDriveAsymmetry(channel);
        return true;
    case controlID::m_dPAPush:
    case controlID::m_dPAPushR:
        if (takeIfChanged(this->*controls.powerAmpPush, cache.powerAmpPush))
            applyPowerAmpPush(channel);
        return true;
    case controlID::m_dToneGainL:
    case controlID::m_dToneGainR:
        return true;  // read by the chain every frame
    case controlID::m_uToneL:
    case controlID::m_uToneR:
        applyToneSelection();
        return true;
    default:
        return applyCabinetControl(controlID);
    }
}

void PluginCore::applyTubeStageControl(int stage, uint32_t controlID)
{
    const TubeStageControls& controls = tubeStageControls(stage);
    withTubeStage(stage, [&](auto tube) {
        switch (controlID % 10) {
        case 0: tube.setConductionOn(loadRelaxed(this->*controls.conduction) == 1); break;
        case 1: tube.setThreshold(loadRelaxed(this->*controls.threshold)); break;
        case 2: tube.setCompressionRatio(1.0 / loadRelaxed(this->*controls.compressionConstant)); break;
        case 3: tube.setTubeGain(loadRelaxed(this->*controls.tubeGain)); break;
        case 4: tube.setOffsetBoost(loadRelaxed(this->*controls.offsetBoost)); break;
        case 5:
            if (takeIfChanged(this->*controls.gridCutoff, lastGridCutoffs[stage]))
                tube.setBiasCutoff(lastGridCutoffs[stage]);
            break;
        case 6: tube.setMakeupGain(loadRelaxed(this->*controls.makeupGain)); break;
        }
    });
}

bool PluginCore::applyCabinetControl(uint32_t controlID)
{
    const int channel = channelOfControl(controlID);
    const ChannelControls& controls = controlsOf(channel);
    ChannelCaches& cache = caches[channel];
    CabinetBlock& cabinet = chain.cabinet;
    const double rate = wholeHertzRate;

    switch (controlID) {
    case controlID::m_dCabLowFreq:
    case controlID::m_dCabLowFreqR:
        if (takeIfChanged(this->*controls.cabLowFreq, cache.cabLowFreq))
            cabinet.lowCut.setFrequency(channel, cache.cabLowFreq, rate);
        return true;
    case controlID::m_dCabHiFreq:
    case controlID::m_dCabHiFreqR:
        if (takeIfChanged(this->*controls.cabHiFreq, cache.cabHiFreq)) {
            cabinet.highCut1.setFrequency(channel, cache.cabHiFreq, rate);
            cabinet.highCut2.setFrequency(channel, cache.cabHiFreq, rate);
        }
        return true;
    case controlID::m_dCabCutFreq:
    case controlID::m_dCabCutFreqR:
    case controlID::m_dCabCutQ:
    case controlID::m_dCabCutQR: {
        // Either change redesigns the notch with both current values.
        const bool frequencyChanged = takeIfChanged(this->*controls.cabCutFreq, cache.cabCutFreq);
        const bool qChanged = takeIfChanged(this->*controls.cabCutQ, cache.cabCutQ);
        if (frequencyChanged || qChanged)
            cabinet.notch.setFrequencyWithQ(channel, cache.cabCutFreq, rate, cache.cabCutQ);
        return true;
    }
    case controlID::m_dCabLowShelfFreq:
    case controlID::m_dCabLowShelfFreqR:
    case controlID::m_dCabLowShelfGaindB:
    case controlID::m_dCabLowShelfGaindBR: {
        // Each shelf control compares only its own cache; the design takes both values.
        const bool isFrequency =
            controlID == controlID::m_dCabLowShelfFreq || controlID == controlID::m_dCabLowShelfFreqR;
        const bool changed = isFrequency ? takeIfChanged(this->*controls.lowShelfFreq, cache.lowShelfFreq)
                                         : takeIfChanged(this->*controls.lowShelfGainDb, cache.lowShelfGainDb);
        if (changed)
            designLowShelf(loadRelaxed(this->*controls.lowShelfFreq), loadRelaxed(this->*controls.lowShelfGainDb),
                           rate, channel);
        return true;
    }
    case controlID::m_dCabHighShelfFreq:
    case controlID::m_dCabHighShelfFreqR:
    case controlID::m_dCabHighShelfGaindB:
    case controlID::m_dCabHighShelfGaindBR: {
        const bool isFrequency =
            controlID == controlID::m_dCabHighShelfFreq || controlID == controlID::m_dCabHighShelfFreqR;
        const bool changed = isFrequency ? takeIfChanged(this->*controls.highShelfFreq, cache.highShelfFreq)
                                         : takeIfChanged(this->*controls.highShelfGainDb, cache.highShelfGainDb);
        if (changed)
            designHighShelf(loadRelaxed(this->*controls.highShelfFreq), loadRelaxed(this->*controls.highShelfGainDb),
                            rate, channel);
        return true;
    }
    default:
        return false;  // read directly by the chain, or not used by the sound
    }
}

// The designers write into a single section; its design then becomes the channel's lane.
void PluginCore::redesignGainFilter(int channel)
{
    BiQuad designed;
    designGainFilter(loadRelaxed(this->*controlsOf(channel).gain), wholeHertzRate, designed);
    chain.gainFilter.setSection(channel, designed);
}

void PluginCore::redesignToneStack(int channel, bool bassMid, bool treble)
{
    const ChannelControls& controls = controlsOf(channel);
    const double slope = loadRelaxed(this->*controls.slope);
    BiQuad designed;
    if (bassMid) {
        designBassMidFilter(loadRelaxed(this->*controls.mids), loadRelaxed(this->*controls.bass), wholeHertzRate,
                            designed, slope);
        chain.bassMidFilter.setSection(channel, designed);
    }
    if (treble) {
        designTrebleFilter(loadRelaxed(this->*controls.treble), wholeHertzRate, designed, slope);
        chain.trebleFilter.setSection(channel, designed);
    }
}

void PluginCore::redesignAllCircuitFilters()
{
    for (int channel = 0; channel < 2; ++channel) {
        BiQuad designed;
        designInputFilter(inputNetworkCornerHz, wholeHertzRate, designed);
        chain.inputFilter.setSection(channel, designed);
        redesignGainFilter(channel);
        redesignToneStack(channel, true, true);
    }
}

void PluginCore::applyDriveAsymmetry(int channel)
{
    const double amount = loadRelaxed(this->*controlsOf(channel).dirtyKnob);
    channels[channel].negativeInputGain = 1.0 - 0.9 * amount;
    channels[channel].outputGain = amount + 1.0;
}

void PluginCore::applyPowerAmpPush(int channel)
{
    channels[channel].powerAmpCompensation = 1.0 / std::sqrt(loadRelaxed(this->*controlsOf(channel).powerAmpPush));
}

void PluginCore::applyToneSelection()
{
    const int32_t toneLeft = loadRelaxed(m_uToneL);
    const int32_t toneRight = loadRelaxed(m_uToneR);
    if (toneLeft == lastTones[0] && toneRight == lastTones[1])
        return;
    lastTones = {toneLeft, toneRight};
    impulseResponses.selectTones(toneLeft, toneRight, wholeHertzRate);
}

void PluginCore::applyAllStageSettings(int stage)
{
    const TubeStageControls& controls = tubeStageControls(stage);
    withTubeStage(stage, [&](auto tube) {
        tube.setConductionOn(loadRelaxed(this->*controls.conduction) == 1);
        tube.setTubeGain(loadRelaxed(this->*controls.tubeGain));
        tube.setThreshold(loadRelaxed(this->*controls.threshold));
        tube.setCompressionRatio(1.0 / loadRelaxed(this->*controls.compressionConstant));
        tube.setKneeExponent(kneeExponent);
        tube.setMakeupGain(loadRelaxed(this->*controls.makeupGain));
        tube.setOffsetBoost(loadRelaxed(this->*controls.offsetBoost));
    });
}

void PluginCore::redesignTubeStageFilters()
{
    // Designed for the rate the chain runs at, so a tube stage's band limit and bias tracking
    // sound the same at every rate. Both keep their state; each bias tracker keeps the cutoff
    // last applied to it (its control may have moved since, and applies at the next sync).
    const double rate = wholeHertzRate;
    for (int lane = 0; lane < 2; ++lane) {
        chain.preStage1.setFrequency(lane, preStageCutoffHz, rate);
        chain.preStage2.setFrequency(lane, preStageCutoffHz, rate);
    }
    for (int stage = 0; stage < tubestages::count; ++stage)
        withTubeStage(stage, [&](auto tube) { tube.setSampleRate(rate); });
}

// Every recursion of both channels back to silence: filters, pre-stage low-passes, tube stages
// with their bias trackers, shapers and the cabinet blocks. Designs and settings stay.
void PluginCore::clearSignalHistory()
{
    for (BiQuadPair* filter : {&chain.inputFilter, &chain.gainFilter, &chain.bassMidFilter, &chain.trebleFilter,
                               &chain.cabinet.lowShelf, &chain.cabinet.highShelf})
        filter->reset();
    for (StateVariableFilterPair* filter : {&chain.preStage1, &chain.preStage2, &chain.cabinet.lowCut,
                                            &chain.cabinet.highCut1, &chain.cabinet.highCut2, &chain.cabinet.notch})
        filter->reset();
    chain.stage1.reset();
    chain.stage2.reset();
    chain.powerAmp.reset();
    for (ChannelDsp& channel : channels)
        for (TransferCurveTable* shaper : {&channel.shaper1, &channel.shaper2, &channel.shaper3})
            shaper->reset();
}

bool PluginCore::resetForSampleRate(ResetParameters& reset)
{
    // The core works in whole hertz. A rate that has no whole-hertz value (not finite, below
    // 1 Hz or beyond 32 bits) cannot be converted and is refused, leaving the core as it was.
    if (!(reset.sampleRate >= 1.0 && reset.sampleRate <= 2147483647.0))
        return false;
    sampleRate = reset.sampleRate;
    bitDepth = reset.sampleSizeCode;
    wholeHertzRate = static_cast<int32_t>(reset.sampleRate);
    const double rate = wholeHertzRate;

    for (int stage = 0; stage < tubestages::count; ++stage)
        applyAllStageSettings(stage);
    redesignTubeStageFilters();
    for (int channel = 0; channel < 2; ++channel)
        applyPowerAmpPush(channel);

    redesignAllCircuitFilters();

    for (int channel = 0; channel < 2; ++channel) {
        const ChannelControls& controls = controlsOf(channel);
        CabinetBlock& cabinet = chain.cabinet;
        const double highCut = loadRelaxed(this->*controls.cabHiFreq);
        cabinet.lowCut.setup(channel, loadRelaxed(this->*controls.cabLowFreq), rate);
        cabinet.highCut1.setup(channel, highCut, rate);
        cabinet.highCut2.setup(channel, highCut, rate);
        cabinet.notch.setupWithQ(channel, loadRelaxed(this->*controls.cabCutFreq), rate,
                                 loadRelaxed(this->*controls.cabCutQ));
    }
    for (int channel = 0; channel < 2; ++channel) {
        const ChannelControls& controls = controlsOf(channel);
        designLowShelf(loadRelaxed(this->*controls.lowShelfFreq), loadRelaxed(this->*controls.lowShelfGainDb), rate,
                       channel);
        designHighShelf(loadRelaxed(this->*controls.highShelfFreq), loadRelaxed(this->*controls.highShelfGainDb), rate,
                        channel);
    }

    for (int channel = 0; channel < 2; ++channel) {
        const ChannelControls& controls = controlsOf(channel);
        ChannelCaches& cache = caches[channel];
        cache.gain = loadRelaxed(this->*controls.gain);
        cache.bass = loadRelaxed(this->*controls.bass);
        cache.mids = loadRelaxed(this->*controls.mids);
        cache.treble = loadRelaxed(this->*controls.treble);
        cache.slope = loadRelaxed(this->*controls.slope);
        cache.powerAmpPush = loadRelaxed(this->*controls.powerAmpPush);
        cache.cabLowFreq = loadRelaxed(this->*controls.cabLowFreq);
        cache.cabHiFreq = loadRelaxed(this->*controls.cabHiFreq);
        cache.cabCutFreq = loadRelaxed(this->*controls.cabCutFreq);
        cache.cabCutQ = loadRelaxed(this->*controls.cabCutQ);
        cache.lowShelfFreq = loadRelaxed(this->*controls.lowShelfFreq);
        cache.lowShelfGainDb = loadRelaxed(this->*controls.lowShelfGainDb);
        cache.highShelfFreq = loadRelaxed(this->*controls.highShelfFreq);
        cache.highShelfGainDb = loadRelaxed(this->*controls.highShelfGainDb);
        cache.dirtyKnob = loadRelaxed(this->*controls.dirtyKnob);
        applyDriveAsymmetry(channel);
    }
    lastGuitarType = loadRelaxed(m_uGuitarType);

    const int32_t toneLeft = loadRelaxed(m_uToneL);
    const int32_t toneRight = loadRelaxed(m_uToneR);
    impulseResponses.reset(toneLeft, toneRight, wholeHertzRate);
    lastTones = {toneLeft, toneRight};

    // Hosts reset a plug-in by reactivating it (transport jumps, before a render): from here it
    // sounds exactly as a new instance with the same settings, whatever it played before.
    clearSignalHistory();

    // The first buffer after a reset syncs, then every fourth: settings loaded before playback
    // (a state, a program, changes in the first block) are heard from the first frame on, so
    // a render does not depend on the host's block size.
    bufferCounter = syncPeriod - 1;

    return PluginBase::resetForSampleRate(reset);
}

bool PluginCore::startUp(InitParameters&)
{
    // The folder path is not kept. The floating-point mode of the host's thread stays as the
    // host set it: the audio path flushes denormals itself, for the length of each buffer.
    return true;
}

bool PluginCore::beforeBuffer(AudioBlockInfo& block)
{
    // Frames after the first dispatch MIDI only while the host's list holds events: without any,
    // dispatching there finds nothing (controller records go out at offset 0).
    hostEventsInBuffer = block.midiQueue != nullptr && block.midiQueue->eventCount() > 0;
    // Denormal numbers from decaying filter and convolution states would slow the audio thread
    // down many times over once a loud passage falls silent. Flush them for the duration of
    // the buffer and give the host its own mode back in afterBuffer.
    savedFloatingPointMode = floatingpoint::enableFlushDenormals();
    if (++bufferCounter >= syncPeriod) {
        bufferCounter = 0;
        syncBoundVariables();
    }
    return true;
}

bool PluginCore::afterBuffer(AudioBlockInfo&)
{
    syncMeterVariables();
    floatingpoint::restoreMode(savedFloatingPointMode);
    return true;
}

bool PluginCore::applyParameterValue(uint32_t controlID, double actualValue, ParameterChangeFlags& flags)
{
    writeParameterValue(controlID, actualValue);
    handleParameterChange(controlID, actualValue, flags);
    return true;
}

bool PluginCore::applyParameterNormalized(uint32_t controlID, double normalizedValue, ParameterChangeFlags& flags)
{
    const double actualValue = writeParameterNormalized(controlID, normalizedValue, flags.useTaper);
    handleParameterChange(controlID, actualValue, flags);
    return true;
}
