/*
 * Lists the core's control identifiers as pairs of qualified name and numeric value, built by one
 * macro that writes each enumerator once, both as text and as a value. The tag tests turn the list
 * into a name-to-id map and look up every name that the description's control-tags section gives
 * for a core control. They then compare the value found against the core's registration order and
 * against the tag text. Because the text and the value come from the same token the compiler
 * resolves, a listed name and its value cannot disagree.
 */
#pragma once
// Every controlID enumerator with its name as the description spells it. The compiler
// checks each name against the core's enumeration, so a misspelt tag name in the
// description cannot hide behind a matching misspelling here.

#include <cstdint>
#include <string>
#include <vector>

#include "core/controlids.h"

namespace restest {

// One row of the list: name holds the spelling with its "controlID::" prefix, exactly as the
// control-tags section must write it, and id holds the enumerator's value.
struct NamedControlID
{
    std::string name;
    uint32_t id;
};

// For example RESTEST_CONTROL_ID(m_dGain) expands to NamedControlID{"controlID::m_dGain",
// controlID::m_dGain}; the prefix literal and the stringized token join into one string literal.
#define RESTEST_CONTROL_ID(enumerator) NamedControlID{"controlID::" #enumerator, controlID::enumerator}

// A function-local static, built on the first call and handed out by reference afterwards. It
// holds 102 rows, the count the tag tests expect from their name map, so a repeated row would fail
// there.
inline const std::vector<NamedControlID>& controlIDNames()
{
    static const std::vector<NamedControlID> names = {
        RESTEST_CONTROL_ID(m_dVolume),
        RESTEST_CONTROL_ID(m_dBass),
        RESTEST_CONTROL_ID(m_dTreble),
        RESTEST_CONTROL_ID(m_dMids),
        RESTEST_CONTROL_ID(m_dGain),
        RESTEST_CONTROL_ID(m_uVintMod),
        RESTEST_CONTROL_ID(m_dSlopeShift),
        RESTEST_CONTROL_ID(m_uGuitarType),
        RESTEST_CONTROL_ID(m_uInputChannel),
        RESTEST_CONTROL_ID(m_dTrim),
        RESTEST_CONTROL_ID(m_uLS1GCondOFFON),
        RESTEST_CONTROL_ID(m_dLS1GCTh),
        RESTEST_CONTROL_ID(m_dLS1CompConst),
        RESTEST_CONTROL_ID(m_dLS1TubeGain),
        RESTEST_CONTROL_ID(m_dLS1OffsetBoost),
        RESTEST_CONTROL_ID(m_dLS1GridLPFc),
        RESTEST_CONTROL_ID(m_dLS1MakeupGain),
        RESTEST_CONTROL_ID(m_dLS1Push),
        RESTEST_CONTROL_ID(m_uLS1GCLPFPreOFFON),
        RESTEST_CONTROL_ID(m_dDirtyKnob),
        RESTEST_CONTROL_ID(m_uLS2GCondOFFON),
        RESTEST_CONTROL_ID(m_dLS2GCTh),
        RESTEST_CONTROL_ID(m_dLS2CompConst),
        RESTEST_CONTROL_ID(m_dLS2TubeGain),
        RESTEST_CONTROL_ID(m_dLS2OffsetBoost),
        RESTEST_CONTROL_ID(m_dLS2GridLPFc),
        RESTEST_CONTROL_ID(m_dLS2MakeupGain),
        RESTEST_CONTROL_ID(m_dLS2Push),
        RESTEST_CONTROL_ID(m_uLS2GCLPFPreOFFON),
        RESTEST_CONTROL_ID(m_uCabCutOffOn),
        RESTEST_CONTROL_ID(m_dCabLowFreq),
        RESTEST_CONTROL_ID(m_dCabHiFreq),
        RESTEST_CONTROL_ID(m_dCabCutFreq),
        RESTEST_CONTROL_ID(m_dCabCutQ),
        RESTEST_CONTROL_ID(m_uCabONOFF),
        RESTEST_CONTROL_ID(m_dCabLowShelfFreq),
        RESTEST_CONTROL_ID(m_dCabLowShelfGaindB),
        RESTEST_CONTROL_ID(m_dCabHighShelfFreq),
        RESTEST_CONTROL_ID(m_dCabHighShelfGaindB),
        RESTEST_CONTROL_ID(m_uVIEW),
        RESTEST_CONTROL_ID(m_uPAGCondOFFON),
        RESTEST_CONTROL_ID(m_dPAGCTh),
        RESTEST_CONTROL_ID(m_dPACompConst),
        RESTEST_CONTROL_ID(m_dPATubeGain),
        RESTEST_CONTROL_ID(m_dPAOffsetBoost),
        RESTEST_CONTROL_ID(m_dPAGridLPFc),
        RESTEST_CONTROL_ID(m_dPAMakeupGain),
        RESTEST_CONTROL_ID(m_dPAPush),
        RESTEST_CONTROL_ID(m_uPAOFFON),
        RESTEST_CONTROL_ID(m_uOutputChannel),
        RESTEST_CONTROL_ID(m_dVolumeR),
        RESTEST_CONTROL_ID(m_dBassR),
        RESTEST_CONTROL_ID(m_dTrebleR),
        RESTEST_CONTROL_ID(m_dMidsR),
        RESTEST_CONTROL_ID(m_dGainR),
        RESTEST_CONTROL_ID(m_uVintModR),
        RESTEST_CONTROL_ID(m_dSlopeShiftR),
        RESTEST_CONTROL_ID(m_dTrimR),
        RESTEST_CONTROL_ID(m_uLS1GCondOFFONR),
        RESTEST_CONTROL_ID(m_dLS1GCThR),
        RESTEST_CONTROL_ID(m_dLS1CompConstR),
        RESTEST_CONTROL_ID(m_dLS1TubeGainR),
        RESTEST_CONTROL_ID(m_dLS1OffsetBoostR),
        RESTEST_CONTROL_ID(m_dLS1GridLPFcR),
        RESTEST_CONTROL_ID(m_dLS1MakeupGainR),
        RESTEST_CONTROL_ID(m_dLS1PushR),
        RESTEST_CONTROL_ID(m_uLS1GCLPFPreOFFONR),
        RESTEST_CONTROL_ID(m_dDirtyKnobR),
        RESTEST_CONTROL_ID(m_uLS2GCondOFFONR),
        RESTEST_CONTROL_ID(m_dLS2GCThR),
        RESTEST_CONTROL_ID(m_dLS2CompConstR),
        RESTEST_CONTROL_ID(m_dLS2TubeGainR),
        RESTEST_CONTROL_ID(m_dLS2OffsetBoostR),
        RESTEST_CONTROL_ID(m_dLS2GridLPFcR),
        RESTEST_CONTROL_ID(m_dLS2MakeupGainR),
        RESTEST_CONTROL_ID(m_dLS2PushR),
        RESTEST_CONTROL_ID(m_uLS2GCLPFPreOFFONR),
        RESTEST_CONTROL_ID(m_uPAGCondOFFONR),
        RESTEST_CONTROL_ID(m_dPAGCThR),
        RESTEST_CONTROL_ID(m_dPACompConstR),
        RESTEST_CONTROL_ID(m_dPATubeGainR),
        RESTEST_CONTROL_ID(m_dPAOffsetBoostR),
        RESTEST_CONTROL_ID(m_dPAGridLPFcR),
        RESTEST_CONTROL_ID(m_dPAMakeupGainR),
        RESTEST_CONTROL_ID(m_dPAPushR),
        RESTEST_CONTROL_ID(m_uPAOFFONR),
        RESTEST_CONTROL_ID(m_dCabLowFreqR),
        RESTEST_CONTROL_ID(m_dCabHiFreqR),
        RESTEST_CONTROL_ID(m_dCabCutFreqR),
        RESTEST_CONTROL_ID(m_dCabCutQR),
        RESTEST_CONTROL_ID(m_uCabONOFFR),
        RESTEST_CONTROL_ID(m_dCabLowShelfFreqR),
        RESTEST_CONTROL_ID(m_dCabLowShelfGaindBR),
        RESTEST_CONTROL_ID(m_dCabHighShelfFreqR),
        RESTEST_CONTROL_ID(m_dCabHighShelfGaindBR),
        RESTEST_CONTROL_ID(m_uCabCutOffOnR),
        RESTEST_CONTROL_ID(m_dToneGainL),
        RESTEST_CONTROL_ID(m_uToneL),
        RESTEST_CONTROL_ID(m_dToneGainR),
        RESTEST_CONTROL_ID(m_uToneR),
        RESTEST_CONTROL_ID(m_uToneMode),
        RESTEST_CONTROL_ID(m_uTonalModsOFFON),
    };
    // The reference stays valid for the life of the program because the vector is static.
    return names;
}

#undef RESTEST_CONTROL_ID

} // namespace restest
