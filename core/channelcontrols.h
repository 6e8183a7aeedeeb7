/*
 * Two member-pointer tables let one processing path serve both channels. controlsOf(channel) picks
 * the left or the right set of members, and TubeStageControls does the same for a single tube
 * stage. The caller applies a pointer to its own object, as in this->*controls.gain, so the tables
 * hold no state and are shared by every instance. The tubestages enum fixes the order of the six
 * stages, and channelOf relies on the left and right entries alternating.
 */
#pragma once
// Which bound members drive which channel's objects: the left chain reads the unsuffixed
// controls, the right chain the R copies. Private to the core's implementation files.
#include "core/plugincore.h"

// Real fields point at double controls and Index fields at int32_t switch or selector controls.
// Both sets below are filled positionally in exactly this order.
struct PluginCore::ChannelControls {
    using Real = double PluginCore::*;
    using Index = int32_t PluginCore::*;

    Real volume, bass, treble, mids, gain, slope, trim;
    Real stage1Push, stage2Push, powerAmpPush, dirtyKnob;
    Real cabLowFreq, cabHiFreq, cabCutFreq, cabCutQ;
    Real lowShelfFreq, lowShelfGainDb, highShelfFreq, highShelfGainDb;
    Real toneGain;
    Index stage1Conduction, stage1PreFilter, stage2Conduction, stage2PreFilter, cabCutOn, tone;
};

// One stage's seven controls, listed in the same order as their id offsets base+0 to base+6 in
// tubeStageOfControl.
struct PluginCore::TubeStageControls {
    int32_t PluginCore::*conduction;
    double PluginCore::*threshold;
    double PluginCore::*compressionConstant;
    double PluginCore::*tubeGain;
    double PluginCore::*offsetBoost;
    double PluginCore::*gridCutoff;
    double PluginCore::*makeupGain;
};

// Inline: the chain looks the tables up for both channels every frame.
inline const PluginCore::ChannelControls& PluginCore::controlsOf(int channel)
{
    // Positional aggregate initialization: reordering or inserting a field in ChannelControls
    // silently rewires every entry, for both channels.
    static constexpr ChannelControls left{
        &PluginCore::m_dVolume, &PluginCore::m_dBass, &PluginCore::m_dTreble, &PluginCore::m_dMids, &PluginCore::m_dGain, &PluginCore::m_dSlopeShift, &PluginCore::m_dTrim,
        &PluginCore::m_dLS1Push, &PluginCore::m_dLS2Push, &PluginCore::m_dPAPush, &PluginCore::m_dDirtyKnob,
        &PluginCore::m_dCabLowFreq, &PluginCore::m_dCabHiFreq, &PluginCore::m_dCabCutFreq, &PluginCore::m_dCabCutQ,
        &PluginCore::m_dCabLowShelfFreq, &PluginCore::m_dCabLowShelfGaindB, &PluginCore::m_dCabHighShelfFreq, &PluginCore::m_dCabHighShelfGaindB,
        &PluginCore::m_dToneGainL,
        &PluginCore::m_uLS1GCondOFFON, &PluginCore::m_uLS1GCLPFPreOFFON, &PluginCore::m_uLS2GCondOFFON, &PluginCore::m_uLS2GCLPFPreOFFON,
        &PluginCore::m_uCabCutOffOn, &PluginCore::m_uToneL};
    static constexpr ChannelControls right{
        &PluginCore::m_dVolumeR, &PluginCore::m_dBassR, &PluginCore::m_dTrebleR, &PluginCore::m_dMidsR, &PluginCore::m_dGainR, &PluginCore::m_dSlopeShiftR, &PluginCore::m_dTrimR,
        &PluginCore::m_dLS1PushR, &PluginCore::m_dLS2PushR, &PluginCore::m_dPAPushR, &PluginCore::m_dDirtyKnobR,
        &PluginCore::m_dCabLowFreqR, &PluginCore::m_dCabHiFreqR, &PluginCore::m_dCabCutFreqR, &PluginCore::m_dCabCutQR,
        &PluginCore::m_dCabLowShelfFreqR, &PluginCore::m_dCabLowShelfGaindBR, &PluginCore::m_dCabHighShelfFreqR, &PluginCore::m_dCabHighShelfGaindBR,
        &PluginCore::m_dToneGainR,
        &PluginCore::m_uLS1GCondOFFONR, &PluginCore::m_uLS1GCLPFPreOFFONR, &PluginCore::m_uLS2GCondOFFONR, &PluginCore::m_uLS2GCLPFPreOFFONR,
        &PluginCore::m_uCabCutOffOnR, &PluginCore::m_uToneR};
    // Any channel other than 0 gets the right set, not only 1.
    return channel == 0 ? left : right;
}

namespace tubestages {

// Order of the six stages everywhere in the core (and of their grid-cutoff caches).
enum Index { stage1Left, stage1Right, stage2Left, stage2Right, powerAmpLeft, powerAmpRight, count };

// Because the enum interleaves left and right, even stages give 0 (left) and odd stages give 1
// (right). For example, powerAmpRight = 5 gives 1.
inline int channelOf(int stage) { return stage % 2; }

}  // namespace tubestages
