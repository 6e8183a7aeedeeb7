// The 103 parameters against a table typed independently of the product's table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/controlids.h"
#include "core/plugincore.h"

namespace {

using P = PluginCore;
constexpr auto lin = ParameterTaper::kLinear;
constexpr auto vo = ParameterTaper::kVoltOctave;

// One row of the independent table. The list flag decides which half is compared: numeric rows
// check units, range, default, taper, smoothing and the double member, while list rows check the
// entry text, the default index and the int member. Every row checks the name, the identifier, the
// attribute value and the list flag.
struct Expected {
    const char* name;
    uint32_t id;
    bool list;
    // numeric
    const char* units;
    double minimum, maximum, defaultValue;
    ParameterTaper taper;
    double smoothingMs;
    // Pointer to a double member of PluginCore, so each test can compare the parameter's bound
    // pointer with that member's address in its own core instance.
    double P::*doubleMember;
    // list
    const char* entries;
    int defaultIndex;
    // Pointer to an int32 member, used the same way for list parameters.
    int32_t P::*intMember;
    // Expected value of the parameter's attribute under key 6, the only attribute each listed
    // parameter carries.
    uint32_t attribute;
    bool flag;
};

// Builds a numeric row. The list fields stay null or zero, and the attribute is fixed to
// 0x80000000 with the flag false, so no numeric row can ask for another attribute.
Expected num(const char* name, uint32_t id, const char* units, double minimum, double maximum, double def,
             ParameterTaper taper, double ms, double P::*member)
{
    return {name, id, false, units, minimum, maximum, def, taper, ms, member, nullptr, 0, nullptr, 0x80000000u, false};
}
// Builds a list row. Units, range, taper and smoothing are filled only to complete the struct:
// list rows never compare them, and the units check uses the literal "Units" instead.
Expected lst(const char* name, uint32_t id, const char* entries, int def, uint32_t attribute, bool flag,
             int32_t P::*member)
{
    return {name, id, true, "Units", 0, 0, 0, lin, 100, nullptr, entries, def, member, attribute, flag};
}
// Entry text shared by every two-state switch, so ON is index 1 and the maximum value is 1.
const char* sw = "SWITCH OFF,SWITCH ON";
// The three attribute values the table uses: swA on switch lists, chA on the other choice lists,
// and numA on numeric rows and on the two CabONOFF lists.
constexpr uint32_t swA = 0x40000001u, chA = 0x30000000u, numA = 0x80000000u;
// The adjacent literals join into one 27-entry list, so ToneL and ToneR get a maximum of 26, and
// their default index 4 is "TH7".
const char* tones = "TBass0,TBass3,TBass9,TUK,TH7,TH6,TH37,TD37,TS1,TS2,TDC,TD71,TD72,TFB,TM,TOJ,TPr,TPf7,TPf8,TS3,"
                    "TS4,TTa,TTwirl,TVi,TBr,TCl5,TSqC";

// Built once on first call. Row i must match core.parameters[i], so the row order is checked along
// with the contents.
const std::vector<Expected>& expectedTable()
{
    // Rows follow the registration order, not the identifier order. For example, Gain (4) comes
    // before Mids (3), and the right-channel block is interleaved with late additions such as
    // DirtyKnob (19).
    static const std::vector<Expected> table = {
        num("Volume", 0, "", 0.02, 2, 0.26, vo, 100, &P::m_dVolume),
        num("Bass", 1, "", 0.1, 1, 0.5, lin, 100, &P::m_dBass),
        num("Treble", 2, "", 0.1, 1, 0.5, lin, 100, &P::m_dTreble),
        num("Gain", 4, "", 0.01, 1, 0.05, vo, 100, &P::m_dGain),
        num("LS1GCTh", 11, "", 0, 1, 0.42, lin, 100, &P::m_dLS1GCTh),
        num("LS1CompConst", 12, "", 1, 10, 4, lin, 100, &P::m_dLS1CompConst),
        num("LS1TubeGain", 13, "", 1, 50, 4, vo, 100, &P::m_dLS1TubeGain),
        num("LS1OffsetBoost", 14, "", 0, 30, 1, lin, 100, &P::m_dLS1OffsetBoost),
        num("LS1GridLPFc", 15, "Hz", 2.5, 50, 5, vo, 100, &P::m_dLS1GridLPFc),
        num("LS1MakeupGain", 16, "", 0.5, 4, 1.26, vo, 100, &P::m_dLS1MakeupGain),
        num("LS2GCTh", 21, "", 0, 1, 0.1, lin, 100, &P::m_dLS2GCTh),
        num("LS2CompConst", 22, "", 1, 10, 4, lin, 100, &P::m_dLS2CompConst),
        num("LS2TubeGain", 23, "", 1, 50, 4, vo, 100, &P::m_dLS2TubeGain),
        num("LS2OffsetBoost", 24, "", 0, 30, 1, lin, 100, &P::m_dLS2OffsetBoost),
        num("LS2GridLPFc", 25, "Hz", 2.5, 50, 5, vo, 100, &P::m_dLS2GridLPFc),
        num("LS2MakeupGain", 26, "", 0.5, 4, 1.57, vo, 100, &P::m_dLS2MakeupGain),
        num("LS1Push", 17, "", 0, 4, 1, lin, 100, &P::m_dLS1Push),
        num("LS2Push", 27, "", 0, 8, 5.32, lin, 100, &P::m_dLS2Push),
        num("Trim", 9, "", 0.25, 4, 1, vo, 100, &P::m_dTrim),
        num("CabCutFreq", 32, "Hz", 300, 3000, 504, vo, 100, &P::m_dCabCutFreq),
        num("CabCutQ", 33, "", 0.25, 4, 4, vo, 100, &P::m_dCabCutQ),
        lst("CabONOFF", 34, "ON,OFF", 0, numA, false, &P::m_uCabONOFF),
        num("CabLowFreq", 30, "Hz", 35, 200, 99, lin, 20, &P::m_dCabLowFreq),
        num("CabHiFreq", 31, "Hz", 3000, 7000, 4000, lin, 20, &P::m_dCabHiFreq),
        lst("LS1GCondOFFON", 10, sw, 0, swA, true, &P::m_uLS1GCondOFFON),
        lst("LS2GCondOFFON", 20, sw, 0, swA, true, &P::m_uLS2GCondOFFON),
        lst("PAGCondOFFON", 40, sw, 0, swA, true, &P::m_uPAGCondOFFON),
        num("PAGCTh", 41, "", 0, 1, 0.75, lin, 20, &P::m_dPAGCTh),
        num("PACompConst", 42, "", 1, 10, 2.2222, lin, 20, &P::m_dPACompConst),
        num("PATubeGain", 43, "", 1, 50, 2.28, vo, 20, &P::m_dPATubeGain),
        num("PAOffsetBoost", 44, "", 0, 30, 1, lin, 20, &P::m_dPAOffsetBoost),
        num("PAGridLPFc", 45, "Hz", 2.5, 50, 5, vo, 20, &P::m_dPAGridLPFc),
        num("PAMakeupGain", 46, "", 0.5, 4, 1.26, vo, 20, &P::m_dPAMakeupGain),
        num("PAPush", 47, "", 0.5, 2, 1, lin, 20, &P::m_dPAPush),
        lst("PAOFFON", 48, sw, 1, swA, true, &P::m_uPAOFFON),
        num("Mids", 3, "", 0.1, 1, 0.5, lin, 100, &P::m_dMids),
        lst("VintMod", 5, "Vintage,VintMod,ModVint,Modern", 0, chA, true, &P::m_uVintMod),
        num("SlopeShift", 6, "", 0.25, 4, 1, vo, 100, &P::m_dSlopeShift),
        lst("GuitarType", 7, "GUITAR,BASS", 0, chA, true, &P::m_uGuitarType),
        num("CabLowShelfFreq", 35, "Hz", 85, 600, 112.5, lin, 100, &P::m_dCabLowShelfFreq),
        num("CabLowShelfGaindB", 36, "dB", -18, 18, 0, lin, 100, &P::m_dCabLowShelfGaindB),
        num("CabHighShelfFreq", 37, "Hz", 300, 2500, 1900, lin, 100, &P::m_dCabHighShelfFreq),
        num("CabHighShelfGaindB", 38, "dB", -18, 18, 9.71, lin, 100, &P::m_dCabHighShelfGaindB),
        lst("InputChannel", 8, "Stereo,Left,Right,Swap", 0, chA, true, &P::m_uInputChannel),
        num("VolumeR", 50, "", 0.02, 2, 0.26, vo, 100, &P::m_dVolumeR),
        num("BassR", 51, "", 0.1, 1, 0.5, lin, 100, &P::m_dBassR),
        num("TrebleR", 52, "", 0.1, 1, 0.5, lin, 100, &P::m_dTrebleR),
        num("MidsR", 53, "", 0.1, 1, 0.5, lin, 100, &P::m_dMidsR),
        num("GainR", 54, "", 0.01, 1, 0.05, vo, 100, &P::m_dGainR),
        num("SlopeShiftR", 56, "", 0.25, 4, 1, vo, 100, &P::m_dSlopeShiftR),
        num("TrimR", 59, "", 0.25, 4, 1, vo, 100, &P::m_dTrimR),
        lst("LS1GCondOFFONR", 60, sw, 0, swA, true, &P::m_uLS1GCondOFFONR),
        num("LS1GCThR", 61, "", 0, 1, 0.42, lin, 100, &P::m_dLS1GCThR),
        num("LS1CompConstR", 62, "", 1, 10, 4, lin, 100, &P::m_dLS1CompConstR),
        num("LS1TubeGainR", 63, "", 1, 50, 4, vo, 100, &P::m_dLS1TubeGainR),
        num("LS1OffsetBoostR", 64, "", 0, 30, 1, lin, 100, &P::m_dLS1OffsetBoostR),
        num("LS1GridLPFcR", 65, "Hz", 2.5, 50, 5, vo, 100, &P::m_dLS1GridLPFcR),
        num("LS1MakeupGainR", 66, "", 0.5, 4, 1.26, vo, 100, &P::m_dLS1MakeupGainR),
        num("LS1PushR", 67, "", 0, 4, 1, lin, 100, &P::m_dLS1PushR),
        lst("LS2GCondOFFONR", 70, sw, 0, swA, true, &P::m_uLS2GCondOFFONR),
        num("LS2GCThR", 71, "", 0, 1, 0.1, lin, 100, &P::m_dLS2GCThR),
        num("LS2CompConstR", 72, "", 1, 10, 4, lin, 100, &P::m_dLS2CompConstR),
        num("LS2TubeGainR", 73, "", 1, 50, 4, vo, 100, &P::m_dLS2TubeGainR),
        num("LS2OffsetBoostR", 74, "", 0, 30, 1, lin, 100, &P::m_dLS2OffsetBoostR),
        num("LS2GridLPFcR", 75, "Hz", 2.5, 50, 5, vo, 100, &P::m_dLS2GridLPFcR),
        num("LS2MakeupGainR", 76, "", 0.5, 4, 1.57, vo, 100, &P::m_dLS2MakeupGainR),
        num("LS2PushR", 77, "", 0, 8, 5.32, lin, 100, &P::m_dLS2PushR),
        lst("PAGCondOFFONR", 80, sw, 0, swA, true, &P::m_uPAGCondOFFONR),
        num("PAGCThR", 81, "", 0, 1, 0.75, lin, 100, &P::m_dPAGCThR),
        num("PACompConstR", 82, "", 1, 10, 2.2222, lin, 100, &P::m_dPACompConstR),
        num("PATubeGainR", 83, "", 1, 50, 2.28, vo, 100, &P::m_dPATubeGainR),
        num("PAOffsetBoostR", 84, "", 0, 30, 1, lin, 100, &P::m_dPAOffsetBoostR),
        num("PAGridLPFcR", 85, "Hz", 2.5, 50, 5, vo, 100, &P::m_dPAGridLPFcR),
        num("PAMakeupGainR", 86, "", 0.5, 4, 1.26, vo, 100, &P::m_dPAMakeupGainR),
        num("PAPushR", 87, "", 0.5, 2, 1, lin, 100, &P::m_dPAPushR),
        lst("PAOFFONR", 88, sw, 1, swA, true, &P::m_uPAOFFONR),
        num("DirtyKnob", 19, "", 0.1, 1, 0.1, lin, 100, &P::m_dDirtyKnob),
        num("DirtyKnobR", 69, "", 0.1, 1, 0.1, lin, 100, &P::m_dDirtyKnobR),
        lst("VIEW", 39, "MainL,MainR,Stage1L,Stage1R,Stage2L,Stage2R,PowerAmpL,PowerAmpR,CabL,CabR,Options,About", 0, chA,
            true, &P::m_uVIEW),
        num("CabLowFreqR", 90, "Hz", 35, 200, 99, lin, 100, &P::m_dCabLowFreqR),
        num("CabHiFreqR", 91, "Hz", 3000, 7000, 4000, lin, 100, &P::m_dCabHiFreqR),
        num("CabCutFreqR", 92, "Hz", 300, 3000, 504, vo, 100, &P::m_dCabCutFreqR),
        num("CabCutQR", 93, "", 0.25, 4, 4, vo, 100, &P::m_dCabCutQR),
        lst("CabONOFFR", 94, "ON,OFF", 0, numA, false, &P::m_uCabONOFFR),
        num("CabLowShelfFreqR", 95, "Hz", 85, 600, 112.5, lin, 100, &P::m_dCabLowShelfFreqR),
        num("CabLowShelfGaindBR", 96, "dB", -18, 18, 0, lin, 100, &P::m_dCabLowShelfGaindBR),
        num("CabHighShelfFreqR", 97, "Hz", 300, 2500, 1900, lin, 100, &P::m_dCabHighShelfFreqR),
        num("CabHighShelfGaindBR", 98, "dB", -18, 18, 9.71, lin, 100, &P::m_dCabHighShelfGaindBR),
        lst("OutputChannel", 49, "Stereo,Mono", 0, chA, true, &P::m_uOutputChannel),
        lst("CabCutOffOn", 29, sw, 0, swA, true, &P::m_uCabCutOffOn),
        lst("CabCutOffOnR", 99, sw, 0, swA, true, &P::m_uCabCutOffOnR),
        num("ToneGainL", 100, "", 0.1, 2, 1, vo, 100, &P::m_dToneGainL),
        num("ToneGainR", 102, "", 0.1, 2, 1, vo, 100, &P::m_dToneGainR),
        lst("ToneL", 101, tones, 4, chA, true, &P::m_uToneL),
        lst("ToneR", 103, tones, 4, chA, true, &P::m_uToneR),
        lst("ToneMode", 104, "ZLCrude,Norm,ZLNorm,Full,ZLFull", 1, chA, true, &P::m_uToneMode),
        lst("TonalModsOFFON", 105, sw, 0, swA, true, &P::m_uTonalModsOFFON),
        lst("VintModR", 55, "Vintage,Modern", 0, chA, true, &P::m_uVintModR),
        lst("LS1GCLPFPreOFFON", 18, sw, 0, swA, true, &P::m_uLS1GCLPFPreOFFON),
        lst("LS2GCLPFPreOFFON", 28, sw, 0, swA, true, &P::m_uLS2GCLPFPreOFFON),
        lst("LS1GCLPFPreOFFONR", 68, sw, 1, swA, true, &P::m_uLS1GCLPFPreOFFONR),
        lst("LS2GCLPFPreOFFONR", 78, sw, 1, swA, true, &P::m_uLS2GCLPFPreOFFONR),
    };
    return table;
}

// Counts entries as commas plus one, so "ON,OFF" gives 2 and VIEW's twelve names give 12. A string
// without commas, even an empty one, counts as one entry.
int entryCount(const char* entries)
{
    int count = 1;
    for (const char* c = entries; *c != '\0'; ++c)
        count += *c == ',';
    return count;
}

// Each test gets a freshly constructed PluginCore, so it sees the state right after the
// constructor registered the parameters.
class ParameterTable : public ::testing::Test {
protected:
    PluginCore core;
};

TEST_F(ParameterTable, RegistersEveryControlInOrderWithItsAttributes)
{
    const auto& expected = expectedTable();
    // 102 rows against 103 registered parameters: the last parameter, Scale GUI, has its own test
    // below.
    ASSERT_EQ(expected.size(), 102u);
    ASSERT_EQ(core.parameters.size(), 103u);
    ASSERT_EQ(core.allParameters.size(), 103u);

    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        // Looked up by position, not by identifier, which is what pins the registration order.
        const PluginParameter& p = *core.parameters[i];
        SCOPED_TRACE(std::string("position ") + std::to_string(i + 1) + " " + e.name);
        EXPECT_EQ(p.name, e.name);
        EXPECT_EQ(p.controlID, static_cast<int32_t>(e.id));
        // Lookup by identifier must return the same object as the lookup by position, so the
        // identifier index and the ordered list agree.
        EXPECT_EQ(core.findParameter(e.id), &p);
        // Smoothing is off for every parameter, even though numeric rows still carry a smoothing
        // time of 20 or 100 ms.
        EXPECT_FALSE(p.smoothingOn);
        const ParameterAttribute* attribute = p.attribute(6);
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(attribute->value, e.attribute);
        // Exactly one attribute, so no parameter carries extra attributes beyond key 6.
        EXPECT_EQ(p.attributes.size(), 1u);
        EXPECT_EQ(p.listFlag, e.flag);

        if (e.list) {
            EXPECT_EQ(p.valueType, ControlValueType::kStringList);
            EXPECT_EQ(p.listText, e.entries);
            // A list's maximum is its last index, for example 11 for VIEW and 4 for ToneMode.
            EXPECT_EQ(p.maxValue, entryCount(e.entries) - 1);
            EXPECT_EQ(p.defaultValue, e.defaultIndex);
            EXPECT_EQ(p.units, "Units");
            EXPECT_EQ(p.boundType, BoundVariableType::kInt);
            // The pointer-to-member is applied to this fixture's core, so the binding must point
            // into this instance, not into some shared object.
            EXPECT_EQ(p.boundInt32, &(core.*e.intMember));
            // The bound member already holds the default index straight after construction, before
            // any sync.
            EXPECT_EQ(core.*e.intMember, e.defaultIndex);
        } else {
            EXPECT_EQ(p.valueType, ControlValueType::kDouble);
            EXPECT_EQ(p.units, e.units);
            EXPECT_EQ(p.minValue, e.minimum);
            EXPECT_EQ(p.maxValue, e.maximum);
            EXPECT_EQ(p.defaultValue, e.defaultValue);
            EXPECT_EQ(p.taper, e.taper);
            // All numeric parameters display two decimals.
            EXPECT_EQ(p.displayPrecision, 2);
            EXPECT_EQ(p.smoothingTimeMs, e.smoothingMs);
            EXPECT_EQ(p.boundType, BoundVariableType::kDouble);
            EXPECT_EQ(p.boundDouble, &(core.*e.doubleMember));
            // The parameter holds its value in single precision; so does the member.
            EXPECT_EQ(core.*e.doubleMember, static_cast<double>(static_cast<float>(e.defaultValue)));
        }
    }
}

// The last registered parameter is the only one without a bound member and without attributes.
TEST_F(ParameterTable, ScaleGuiComesLastUnboundWithoutAttribute)
{
    const PluginParameter& scale = *core.parameters.back();
    // Its identifier sits far above the 0 to 105 range of the others.
    EXPECT_EQ(scale.controlID, 131077);
    EXPECT_EQ(scale.name, "Scale GUI");
    EXPECT_EQ(scale.listText, "Tiny,Small,Medium,Normal,Large,Giant");
    // The stored value 3 selects "Normal", the fourth of the six scale entries.
    EXPECT_EQ(scale.value.load(), 3.0f);
    EXPECT_EQ(scale.boundInt32, nullptr);
    EXPECT_EQ(scale.boundDouble, nullptr);
    EXPECT_TRUE(scale.attributes.empty());
    EXPECT_FALSE(scale.listFlag);
}

// Doubles pass through float on their way to the member: 0.26 widens back as 0.25999999046325684,
// and 9.71 as 9.710000038146973.
TEST_F(ParameterTable, DefaultsLandInMembersInSinglePrecision)
{
    EXPECT_EQ(core.m_dVolume, 0.25999999046325684);
    EXPECT_EQ(core.m_dCabHighShelfGaindB, 9.710000038146973);
    // List defaults are small integers, so they arrive exactly. PAOFFON and the right-channel
    // pre-filter switches default to 1, the others to 0.
    EXPECT_EQ(core.m_uPAOFFON, 1);
    EXPECT_EQ(core.m_uToneL, 4);
    EXPECT_EQ(core.m_uToneR, 4);
    EXPECT_EQ(core.m_uToneMode, 1);
    EXPECT_EQ(core.m_uLS1GCLPFPreOFFON, 0);
    EXPECT_EQ(core.m_uLS1GCLPFPreOFFONR, 1);
}

// Gaps in the identifier range: 57 and 58 lie between SlopeShiftR (56) and TrimR (59), and 131076
// lies just below Scale GUI.
TEST_F(ParameterTable, UnusedIdentifiersFindNothingAndASecondBuildRegistersNothing)
{
    for (uint32_t unused : {57u, 58u, 79u, 89u, 106u, 131076u})
        EXPECT_EQ(core.findParameter(unused), nullptr) << unused;
    // A second build reports false and leaves the count at 103, so parameters are never registered
    // twice.
    EXPECT_FALSE(core.createParameters());
    EXPECT_EQ(core.parameters.size(), 103u);
}

// The enumerator values must match both the identifiers and the bindings the registry uses.
TEST_F(ParameterTable, ControlIdEnumerationMatchesTheRegistry)
{
    // Every enumerator names a registered parameter bound to the member of the same name.
    EXPECT_EQ(core.findParameter(controlID::m_dVolume)->boundDouble, &core.m_dVolume);
    EXPECT_EQ(core.findParameter(controlID::m_uVIEW)->boundInt32, &core.m_uVIEW);
    EXPECT_EQ(core.findParameter(controlID::m_uTonalModsOFFON)->boundInt32, &core.m_uTonalModsOFFON);
    EXPECT_EQ(core.findParameter(controlID::m_dToneGainR)->boundDouble, &core.m_dToneGainR);
    // Enumerator values are the table's identifiers: VIEW is 39 and TonalModsOFFON is 105.
    EXPECT_EQ(controlID::m_uVIEW, 39u);
    EXPECT_EQ(controlID::m_uTonalModsOFFON, 105u);
}

}  // namespace
