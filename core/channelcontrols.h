#pragma once
// Which bound members drive which channel's objects: the left chain reads the unsuffixed
// controls, the right chain the R copies. Private to the core's implementation files.
#include "core/plugincore.h"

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

struct PluginCore::TubeStageControls {
    int32_t PluginCore::*conduction;
    double PluginCore::*threshold;
    double PluginCore::*compressionConstant;
    double PluginCore::*tubeGain;
    double PluginCore::*offsetBoost;
    double PluginCore::*gridCutoff;
    double PluginCore::*makeupGain;
};

namespace tubestages {

// Order of the six stages everywhere in the core (and of their grid-cutoff caches).
enum Index { stage1Left, stage1Right, stage2Left, stage2Right, powerAmpLeft, powerAmpRight, count };

inline int channelOf(int stage) { return stage % 2; }

}  // namespace tubestages
