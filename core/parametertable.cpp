/*
 * Builds, at compile time, a fixed table of the amplifier's bound control definitions and a
 * separate "Scale GUI" definition, and hands both out through two accessors. Small constructor
 * helpers fill each ControlDefinition in its field order and leave the fields of the other kind
 * null or zero. Each row ties a control ID to a PluginCore member through a pointer-to-member: a
 * double for numeric controls and an int32_t for lists. A reader of the table can therefore write
 * a value into the core without a per-control switch. A static_assert pins the row count, so the
 * table cannot grow or shrink unnoticed.
 */
#include "core/parametertable.h"

#include "core/controlids.h"
#include "core/plugincore.h"

namespace {

using Taper = ParameterTaper;
using Kind = ControlDefinition::Kind;
using DoubleMember = double PluginCore::*;
using IntMember = int32_t PluginCore::*;

// Short taper names keep each row on one line. Every number row uses one of these two, and list
// rows carry lin in a taper field that lists do not use.
constexpr Taper lin = Taper::kLinear;
constexpr Taper vo = Taper::kVoltOctave;

// Attribute patterns by kind of control.
constexpr uint32_t numericAttribute = 0x80000000u;
// These patterns are copied into attributeValue unchanged. Numeric controls and the cabinet
// switches get numericAttribute, onOff lists get switchAttribute, and choice lists get
// choiceAttribute.
constexpr uint32_t switchAttribute = 0x40000001u;
constexpr uint32_t choiceAttribute = 0x30000000u;

// Fills the aggregate positionally, so its argument order must follow the struct's field order.
// Moving one of the adjacent double fields in ControlDefinition would silently swap values such as
// minimum and maximum rather than fail to compile.
constexpr ControlDefinition number(uint32_t id, const char* name, const char* units, double minimum, double maximum,
                             double defaultValue, Taper taper, double smoothingTimeMs, DoubleMember member)
{
    // List-only fields stay null, the attribute is always numericAttribute, and the list flag is
    // false for every numeric control.
    return {Kind::number, id, name, units, minimum, maximum, defaultValue, taper, smoothingTimeMs, member,
            nullptr, nullptr, nullptr, numericAttribute, false};
}

// The default is given as the entry's text rather than its index. For example, GuitarType passes
// "GUITAR" out of "GUITAR,BASS".
constexpr ControlDefinition list(uint32_t id, const char* name, const char* entries, const char* defaultEntry,
                           IntMember member, uint32_t attributeValue, bool listFlag)
{
    // Units, range, default and smoothing are zero or null for lists, and doubleMember is null, so
    // only intMember binds the control.
    return {Kind::list, id, name, nullptr, 0.0, 0.0, 0.0, lin, 0.0, nullptr,
            entries, defaultEntry, member, attributeValue, listFlag};
}

// "SWITCH OFF,SWITCH ON" lists.
constexpr ControlDefinition onOff(uint32_t id, const char* name, const char* defaultEntry, IntMember member)
{
    // Index 0 is "SWITCH OFF" and index 1 is "SWITCH ON", so a bound member of 1 means on. Callers
    // pass the off or on constants below so the default's text matches an entry exactly.
    return list(id, name, "SWITCH OFF,SWITCH ON", defaultEntry, member, switchAttribute, true);
}

// Same flag as onOff; only the attribute pattern distinguishes a multi-way choice from an on/off
// switch.
constexpr ControlDefinition choice(uint32_t id, const char* name, const char* entries, const char* defaultEntry,
                             IntMember member)
{
    // The entries string is comma-separated and its order fixes each index. Inserting an entry in
    // the middle shifts the meaning of every stored index after it.
    return list(id, name, entries, defaultEntry, member, choiceAttribute, true);
}

// The cabinet switch reads "ON,OFF" and is marked like a numeric control.
constexpr ControlDefinition cabinetSwitch(uint32_t id, const char* name, IntMember member)
{
    // The entries run in the reverse order of onOff lists: index 0 is "ON" and index 1 is "OFF". A
    // bound member of 0 therefore means the cabinet is on, whereas 0 means off for every onOff
    // control.
    return list(id, name, "ON,OFF", "ON", member, numericAttribute, false);
}

// Shared by every onOff row, so each default's text is exactly one of the two entries that onOff
// supplies.
constexpr const char* off = "SWITCH OFF";
constexpr const char* on = "SWITCH ON";
// Used only by the left VintMod control. VintModR has its own two-entry list "Vintage,Modern", so
// index 1 means "VintMod" on the left but "Modern" on the right.
constexpr const char* stageOrders = "Vintage,VintMod,ModVint,Modern";
// Shared by ToneL and ToneR, with 27 entries at indices 0 to 26. Both rows default to "TH7", which
// is index 4, matching initialTone in plugincore.cpp. Reordering this list would break that
// agreement.
constexpr const char* tones =
    "TBass0,TBass3,TBass9,TUK,TH7,TH6,TH37,TD37,TS1,TS2,TDC,TD71,TD72,TFB,TM,TOJ,TPr,TPf7,TPf8,TS3,TS4,TTa,TTwirl,"
    "TVi,TBr,TCl5,TSqC";
// The editor's pages, one entry per tab of its page selector: the selector's position k is
// the normalized value k / 11, which hosts that keep list parameters on their own step grid
// send back unchanged only when the list has as many entries as the selector has tabs.
constexpr const char* pages =
    "MainL,MainR,Stage1L,Stage1R,Stage2L,Stage2R,PowerAmpL,PowerAmpR,CabL,CabR,Options,About";

using P = PluginCore;

// Registration order. Numeric columns: units, minimum, maximum, default, taper, smoothing ms.
constexpr ControlDefinition controls[] = {
    number(m_dVolume, "Volume", "", 0.02, 2, 0.26, vo, 100, &P::m_dVolume),
    number(m_dBass, "Bass", "", 0.1, 1, 0.5, lin, 100, &P::m_dBass),
    number(m_dTreble, "Treble", "", 0.1, 1, 0.5, lin, 100, &P::m_dTreble),
    number(m_dGain, "Gain", "", 0.01, 1, 0.05, vo, 100, &P::m_dGain),
    number(m_dLS1GCTh, "LS1GCTh", "", 0, 1, 0.42, lin, 100, &P::m_dLS1GCTh),
    number(m_dLS1CompConst, "LS1CompConst", "", 1, 10, 4, lin, 100, &P::m_dLS1CompConst),
    number(m_dLS1TubeGain, "LS1TubeGain", "", 1, 50, 4, vo, 100, &P::m_dLS1TubeGain),
    number(m_dLS1OffsetBoost, "LS1OffsetBoost", "", 0, 30, 1, lin, 100, &P::m_dLS1OffsetBoost),

    number(m_dLS1GridLPFc, "LS1GridLPFc", "Hz", 2.5, 50, 5, vo, 100, &P::m_dLS1GridLPFc),
    number(m_dLS1MakeupGain, "LS1MakeupGain", "", 0.5, 4, 1.26, vo, 100, &P::m_dLS1MakeupGain),
    number(m_dLS2GCTh, "LS2GCTh", "", 0, 1, 0.1, lin, 100, &P::m_dLS2GCTh),
    number(m_dLS2CompConst, "LS2CompConst", "", 1, 10, 4, lin, 100, &P::m_dLS2CompConst),
    number(m_dLS2TubeGain, "LS2TubeGain", "", 1, 50, 4, vo, 100, &P::m_dLS2TubeGain),
    number(m_dLS2OffsetBoost, "LS2OffsetBoost", "", 0, 30, 1, lin, 100, &P::m_dLS2OffsetBoost),
    number(m_dLS2GridLPFc, "LS2GridLPFc", "Hz", 2.5, 50, 5, vo, 100, &P::m_dLS2GridLPFc),
    number(m_dLS2MakeupGain, "LS2MakeupGain", "", 0.5, 4, 1.57, vo, 100, &P::m_dLS2MakeupGain),

    number(m_dLS1Push, "LS1Push", "", 0, 4, 1, lin, 100, &P::m_dLS1Push),
    number(m_dLS2Push, "LS2Push", "", 0, 8, 5.32, lin, 100, &P::m_dLS2Push),
    number(m_dTrim, "Trim", "", 0.25, 4, 1, vo, 100, &P::m_dTrim),
    number(m_dCabCutFreq, "CabCutFreq", "Hz", 300, 3000, 504, vo, 100, &P::m_dCabCutFreq),
    number(m_dCabCutQ, "CabCutQ", "", 0.25, 4, 4, vo, 100, &P::m_dCabCutQ),
    cabinetSwitch(m_uCabONOFF, "CabONOFF", &P::m_uCabONOFF),
    number(m_dCabLowFreq, "CabLowFreq", "Hz", 35, 200, 99, lin, 20, &P::m_dCabLowFreq),
    number(m_dCabHiFreq, "CabHiFreq", "Hz", 3000, 7000, 4000, lin, 20, &P::m_dCabHiFreq),

    onOff(m_uLS1GCondOFFON, "LS1GCondOFFON", off, &P::m_uLS1GCondOFFON),
    onOff(m_uLS2GCondOFFON, "LS2GCondOFFON", off, &P::m_uLS2GCondOFFON),
    onOff(m_uPAGCondOFFON, "PAGCondOFFON", off, &P::m_uPAGCondOFFON),
    number(m_dPAGCTh, "PAGCTh", "", 0, 1, 0.75, lin, 20, &P::m_dPAGCTh),
    number(m_dPACompConst, "PACompConst", "", 1, 10, 2.2222, lin, 20, &P::m_dPACompConst),
    number(m_dPATubeGain, "PATubeGain", "", 1, 50, 2.28, vo, 20, &P::m_dPATubeGain),
    number(m_dPAOffsetBoost, "PAOffsetBoost", "", 0, 30, 1, lin, 20, &P::m_dPAOffsetBoost),
    number(m_dPAGridLPFc, "PAGridLPFc", "Hz", 2.5, 50, 5, vo, 20, &P::m_dPAGridLPFc),

    number(m_dPAMakeupGain, "PAMakeupGain", "", 0.5, 4, 1.26, vo, 20, &P::m_dPAMakeupGain),
    number(m_dPAPush, "PAPush", "", 0.5, 2, 1, lin, 20, &P::m_dPAPush),
    onOff(m_uPAOFFON, "PAOFFON", on, &P::m_uPAOFFON),
    number(m_dMids, "Mids", "", 0.1, 1, 0.5, lin, 100, &P::m_dMids),
    choice(m_uVintMod, "VintMod", stageOrders, "Vintage", &P::m_uVintMod),
    number(m_dSlopeShift, "SlopeShift", "", 0.25, 4, 1, vo, 100, &P::m_dSlopeShift),
    choice(m_uGuitarType, "GuitarType", "GUITAR,BASS", "GUITAR", &P::m_uGuitarType),
    number(m_dCabLowShelfFreq, "CabLowShelfFreq", "Hz", 85, 600, 112.5, lin, 100, &P::m_dCabLowShelfFreq),

    number(m_dCabLowShelfGaindB, "CabLowShelfGaindB", "dB", -18, 18, 0, lin, 100, &P::m_dCabLowShelfGaindB),
    number(m_dCabHighShelfFreq, "CabHighShelfFreq", "Hz", 300, 2500, 1900, lin, 100, &P::m_dCabHighShelfFreq),
    number(m_dCabHighShelfGaindB, "CabHighShelfGaindB", "dB", -18, 18, 9.71, lin, 100, &P::m_dCabHighShelfGaindB),
    choice(m_uInputChannel, "InputChannel", "Stereo,Left,Right,Swap", "Stereo", &P::m_uInputChannel),
    number(m_dVolumeR, "VolumeR", "", 0.02, 2, 0.26, vo, 100, &P::m_dVolumeR),
    number(m_dBassR, "BassR", "", 0.1, 1, 0.5, lin, 100, &P::m_dBassR),
    number(m_dTrebleR, "TrebleR", "", 0.1, 1, 0.5, lin, 100, &P::m_dTrebleR),
    number(m_dMidsR, "MidsR", "", 0.1, 1, 0.5, lin, 100, &P::m_dMidsR),

    number(m_dGainR, "GainR", "", 0.01, 1, 0.05, vo, 100, &P::m_dGainR),
    number(m_dSlopeShiftR, "SlopeShiftR", "", 0.25, 4, 1, vo, 100, &P::m_dSlopeShiftR),
    number(m_dTrimR, "TrimR", "", 0.25, 4, 1, vo, 100, &P::m_dTrimR),
    onOff(m_uLS1GCondOFFONR, "LS1GCondOFFONR", off, &P::m_uLS1GCondOFFONR),
    number(m_dLS1GCThR, "LS1GCThR", "", 0, 1, 0.42, lin, 100, &P::m_dLS1GCThR),
    number(m_dLS1CompConstR, "LS1CompConstR", "", 1, 10, 4, lin, 100, &P::m_dLS1CompConstR),
    number(m_dLS1TubeGainR, "LS1TubeGainR", "", 1, 50, 4, vo, 100, &P::m_dLS1TubeGainR),
    number(m_dLS1OffsetBoostR, "LS1OffsetBoostR", "", 0, 30, 1, lin, 100, &P::m_dLS1OffsetBoostR),

    number(m_dLS1GridLPFcR, "LS1GridLPFcR", "Hz", 2.5, 50, 5, vo, 100, &P::m_dLS1GridLPFcR),
    number(m_dLS1MakeupGainR, "LS1MakeupGainR", "", 0.5, 4, 1.26, vo, 100, &P::m_dLS1MakeupGainR),
    number(m_dLS1PushR, "LS1PushR", "", 0, 4, 1, lin, 100, &P::m_dLS1PushR),
    onOff(m_uLS2GCondOFFONR, "LS2GCondOFFONR", off, &P::m_uLS2GCondOFFONR),
    number(m_dLS2GCThR, "LS2GCThR", "", 0, 1, 0.1, lin, 100, &P::m_dLS2GCThR),
    number(m_dLS2CompConstR, "LS2CompConstR", "", 1, 10, 4, lin, 100, &P::m_dLS2CompConstR),
    number(m_dLS2TubeGainR, "LS2TubeGainR", "", 1, 50, 4, vo, 100, &P::m_dLS2TubeGainR),
    number(m_dLS2OffsetBoostR, "LS2OffsetBoostR", "", 0, 30, 1, lin, 100, &P::m_dLS2OffsetBoostR),

    number(m_dLS2GridLPFcR, "LS2GridLPFcR", "Hz", 2.5, 50, 5, vo, 100, &P::m_dLS2GridLPFcR),
    number(m_dLS2MakeupGainR, "LS2MakeupGainR", "", 0.5, 4, 1.57, vo, 100, &P::m_dLS2MakeupGainR),
    number(m_dLS2PushR, "LS2PushR", "", 0, 8, 5.32, lin, 100, &P::m_dLS2PushR),
    onOff(m_uPAGCondOFFONR, "PAGCondOFFONR", off, &P::m_uPAGCondOFFONR),
    number(m_dPAGCThR, "PAGCThR", "", 0, 1, 0.75, lin, 100, &P::m_dPAGCThR),
    number(m_dPACompConstR, "PACompConstR", "", 1, 10, 2.2222, lin, 100, &P::m_dPACompConstR),
    number(m_dPATubeGainR, "PATubeGainR", "", 1, 50, 2.28, vo, 100, &P::m_dPATubeGainR),
    number(m_dPAOffsetBoostR, "PAOffsetBoostR", "", 0, 30, 1, lin, 100, &P::m_dPAOffsetBoostR),

    number(m_dPAGridLPFcR, "PAGridLPFcR", "Hz", 2.5, 50, 5, vo, 100, &P::m_dPAGridLPFcR),
    number(m_dPAMakeupGainR, "PAMakeupGainR", "", 0.5, 4, 1.26, vo, 100, &P::m_dPAMakeupGainR),
    number(m_dPAPushR, "PAPushR", "", 0.5, 2, 1, lin, 100, &P::m_dPAPushR),
    onOff(m_uPAOFFONR, "PAOFFONR", on, &P::m_uPAOFFONR),
    number(m_dDirtyKnob, "DirtyKnob", "", 0.1, 1, 0.1, lin, 100, &P::m_dDirtyKnob),
    number(m_dDirtyKnobR, "DirtyKnobR", "", 0.1, 1, 0.1, lin, 100, &P::m_dDirtyKnobR),
    choice(m_uVIEW, "VIEW", pages, "MainL", &P::m_uVIEW),
    number(m_dCabLowFreqR, "CabLowFreqR", "Hz", 35, 200, 99, lin, 100, &P::m_dCabLowFreqR),

    number(m_dCabHiFreqR, "CabHiFreqR", "Hz", 3000, 7000, 4000, lin, 100, &P::m_dCabHiFreqR),
    number(m_dCabCutFreqR, "CabCutFreqR", "Hz", 300, 3000, 504, vo, 100, &P::m_dCabCutFreqR),
    number(m_dCabCutQR, "CabCutQR", "", 0.25, 4, 4, vo, 100, &P::m_dCabCutQR),
    cabinetSwitch(m_uCabONOFFR, "CabONOFFR", &P::m_uCabONOFFR),
    number(m_dCabLowShelfFreqR, "CabLowShelfFreqR", "Hz", 85, 600, 112.5, lin, 100, &P::m_dCabLowShelfFreqR),
    number(m_dCabLowShelfGaindBR, "CabLowShelfGaindBR", "dB", -18, 18, 0, lin, 100, &P::m_dCabLowShelfGaindBR),
    number(m_dCabHighShelfFreqR, "CabHighShelfFreqR", "Hz", 300, 2500, 1900, lin, 100, &P::m_dCabHighShelfFreqR),
    number(m_dCabHighShelfGaindBR, "CabHighShelfGaindBR", "dB", -18, 18, 9.71, lin, 100, &P::m_dCabHighShelfGaindBR),

    choice(m_uOutputChannel, "OutputChannel", "Stereo,Mono", "Stereo", &P::m_uOutputChannel),
    onOff(m_uCabCutOffOn, "CabCutOffOn", off, &P::m_uCabCutOffOn),
    onOff(m_uCabCutOffOnR, "CabCutOffOnR", off, &P::m_uCabCutOffOnR),
    number(m_dToneGainL, "ToneGainL", "", 0.1, 2, 1, vo, 100, &P::m_dToneGainL),
    number(m_dToneGainR, "ToneGainR", "", 0.1, 2, 1, vo, 100, &P::m_dToneGainR),
    choice(m_uToneL, "ToneL", tones, "TH7", &P::m_uToneL),
    choice(m_uToneR, "ToneR", tones, "TH7", &P::m_uToneR),
    choice(m_uToneMode, "ToneMode", "ZLCrude,Norm,ZLNorm,Full,ZLFull", "Norm", &P::m_uToneMode),

    onOff(m_uTonalModsOFFON, "TonalModsOFFON", off, &P::m_uTonalModsOFFON),
    choice(m_uVintModR, "VintModR", "Vintage,Modern", "Vintage", &P::m_uVintModR),
    onOff(m_uLS1GCLPFPreOFFON, "LS1GCLPFPreOFFON", off, &P::m_uLS1GCLPFPreOFFON),
    onOff(m_uLS2GCLPFPreOFFON, "LS2GCLPFPreOFFON", off, &P::m_uLS2GCLPFPreOFFON),
    onOff(m_uLS1GCLPFPreOFFONR, "LS1GCLPFPreOFFONR", on, &P::m_uLS1GCLPFPreOFFONR),
    onOff(m_uLS2GCLPFPreOFFONR, "LS2GCLPFPreOFFONR", on, &P::m_uLS2GCLPFPreOFFONR),
};

static_assert(std::size(controls) == 102);

// Kept outside controls so that it binds no member and does not count toward the 102 bound rows.
// Its default "Normal" is index 3 of the six sizes.
constexpr ScaleGuiDefinition scaleGui{scaleGuiControlID, "Scale GUI", "Tiny,Small,Medium,Normal,Large,Giant", "Normal"};

}  // namespace

// The span views a namespace-scope constexpr array with static storage, so it stays valid for the
// whole program and always has 102 elements.
std::span<const ControlDefinition> boundControlTable()
{
    return controls;
}

// Returns a reference to a namespace-scope constant, valid for the program's lifetime. Callers
// read its four fields directly.
const ScaleGuiDefinition& scaleGuiDefinition()
{
    return scaleGui;
}
