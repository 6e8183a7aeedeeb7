/*
 * Defines the factory presets as compile-time tables. Each row is a name plus four group slots,
 * and each slot is a span over one of the arrays above. Several presets share one voicing array
 * and differ only in a short later group that replaces some of its values or adds to them. Factory
 * Preset leads with shelfGains, and every other row leads with common. factoryPresetTable returns
 * the whole table; a preset's number is its row position, and nothing here applies the values.
 */
#include "core/presettable.h"

#include "core/controlids.h"

namespace {

// List entry indices used below.
constexpr double switchOn = 1;
// Every preset that sets m_uOutputChannel sets it to this entry; the others leave that control at
// its default.
constexpr double monoOutput = 1;
// The page index every preset but the first stores. A program change turns the editor to
// its first page whatever the preset holds, so the value only lands in the core's member.
constexpr double storedPage = 10;
// Only More Gain Stereo 2 and Gain Wider Stereo 2 and 3 set m_uVintMod, each through its last
// group.
constexpr double stageOrderModVint = 2;
constexpr double stageOrderModern = 3;
// Every preset that sets the tone lists gives both sides the same entry, except Mystical Donkey
// and Mystical Donkey 2: left toneTCl5, right toneTBr.
constexpr double toneTUK = 3, toneTH37 = 6, toneTS2 = 9, toneTFB = 13, toneTM = 14, toneTOJ = 15, toneTVi = 23,
                 toneTBr = 24, toneTCl5 = 25, toneTSqC = 26;

using S = PresetSetting;

// Every preset stores the high-shelf gains slightly below their 9.71 default.
constexpr S shelfGains[] = {{m_dCabHighShelfGaindB, 9.709999}, {m_dCabHighShelfGaindBR, 9.709999}};
// ... and every preset but the first also stores page 10.
constexpr S common[] = {{m_dCabHighShelfGaindB, 9.709999}, {m_dCabHighShelfGaindBR, 9.709999}, {m_uVIEW, storedPage}};

// The high-gain voicing of presets 17 to 24.
constexpr S highGain[] = {
    {m_dBass, 1},           {m_dTreble, 0.644},        {m_dGain, 0.190546},        {m_dLS2CompConst, 7},
    {m_dLS2TubeGain, 17},   {m_uLS1GCondOFFON, switchOn}, {m_uLS2GCondOFFON, switchOn}, {m_uPAGCondOFFON, switchOn},
    {m_dBassR, 1},          {m_dTrebleR, 0.6845},      {m_dGainR, 0.18197},        {m_uLS1GCondOFFONR, switchOn},
    {m_dLS1CompConstR, 7},  {m_dLS1TubeGainR, 17},     {m_uLS2GCondOFFONR, switchOn}, {m_uPAGCondOFFONR, switchOn},
    {m_uTonalModsOFFON, switchOn},
};

// In each mono and stereo pair, the mono array sets m_uOutputChannel where the stereo one sets
// m_dGainR. Small Mono also lowers the left gain, 0.102087 against 0.104465.
constexpr S defaultMono[] = {{m_dGain, 0.104465}, {m_uOutputChannel, monoOutput}};
constexpr S defaultStereo[] = {{m_dGain, 0.104465}, {m_dGainR, 0.102087}};
constexpr S dullMono[] = {{m_dGain, 0.104465}, {m_uOutputChannel, monoOutput}, {m_uTonalModsOFFON, switchOn}};
constexpr S dullStereo[] = {{m_dGain, 0.104465}, {m_dGainR, 0.106898}, {m_uTonalModsOFFON, switchOn}};
constexpr S smallMono[] = {{m_dGain, 0.102087},
                           {m_uOutputChannel, monoOutput},
                           {m_uToneL, toneTSqC},
                           {m_uToneR, toneTSqC},
                           {m_uTonalModsOFFON, switchOn}};
constexpr S smallStereo[] = {{m_dGain, 0.104465},
                             {m_dGainR, 0.106898},
                             {m_uToneL, toneTSqC},
                             {m_uToneR, toneTSqC},
                             {m_uTonalModsOFFON, switchOn}};
constexpr S someGainStereo[] = {{m_dGain, 0.104465},
                                {m_uLS2GCondOFFON, switchOn},
                                {m_dGainR, 0.106898},
                                {m_uLS1GCondOFFONR, switchOn},
                                {m_uToneL, toneTOJ},
                                {m_uToneR, toneTOJ},
                                {m_uTonalModsOFFON, switchOn}};
constexpr S moreGainStereo[] = {
    {m_dGain, 0.122735},   {m_uLS1GCondOFFON, switchOn},  {m_uLS2GCondOFFON, switchOn}, {m_uPAGCondOFFON, switchOn},
    {m_dGainR, 0.119942},  {m_uLS1GCondOFFONR, switchOn}, {m_uLS2GCondOFFONR, switchOn}, {m_uPAGCondOFFONR, switchOn},
    {m_uToneL, toneTOJ},   {m_uToneR, toneTOJ},           {m_uTonalModsOFFON, switchOn},
};
// This group comes after moreGainStereo in More Gain Stereo 2, so toneTOJ gives way on both sides
// and m_uToneL ends as toneTCl5 (25). m_uVintMod is absent from the first group, so it is added as
// stageOrderModern (3).
constexpr S moreGainStereo2[] = {{m_uVintMod, stageOrderModern}, {m_uToneL, toneTCl5}, {m_uToneR, toneTCl5}};
constexpr S gainWiderStereo[] = {
    {m_dGain, 0.122735},           {m_dLS2CompConst, 7},          {m_dLS2TubeGain, 17},
    {m_uLS1GCondOFFON, switchOn},  {m_uLS2GCondOFFON, switchOn},  {m_uPAGCondOFFON, switchOn},
    {m_dGainR, 0.119942},          {m_uLS1GCondOFFONR, switchOn}, {m_dLS1CompConstR, 7},
    {m_dLS1TubeGainR, 17},         {m_uLS2GCondOFFONR, switchOn}, {m_uPAGCondOFFONR, switchOn},
    {m_uToneL, toneTCl5},          {m_uToneR, toneTCl5},          {m_uTonalModsOFFON, switchOn},
};
// Both of these come after gainWiderStereo and replace its toneTCl5 on both sides, here with
// toneTM (14) and in the next array with toneTUK (3).
constexpr S gainWiderStereo2[] = {{m_uVintMod, stageOrderModVint}, {m_uToneL, toneTM}, {m_uToneR, toneTM}};
constexpr S gainWiderStereo3[] = {{m_uVintMod, stageOrderModVint}, {m_uToneL, toneTUK}, {m_uToneR, toneTUK}};
constexpr S deadWabbit[] = {
    {m_dVolume, 0.35073},   {m_dBass, 0.9505},   {m_dTreble, 0.1},  {m_dGain, 0.165566},
    {m_dVolumeR, 0.342747}, {m_dBassR, 0.955},   {m_dTrebleR, 0.1}, {m_dGainR, 0.161797},
    {m_uToneL, toneTVi},    {m_uToneR, toneTVi}, {m_uTonalModsOFFON, switchOn},
};
constexpr S hornyWabbit[] = {
    {m_dTreble, 0.7205},  {m_dGain, 0.140919},           {m_uLS1GCondOFFON, switchOn},
    {m_dTrebleR, 0.6935}, {m_dGainR, 0.144202},          {m_uLS2GCondOFFONR, switchOn},
    {m_uToneL, toneTS2},  {m_uToneR, toneTS2},           {m_uTonalModsOFFON, switchOn},
};
constexpr S mysticalDonkey[] = {
    {m_dGain, 0.106898}, {m_uLS1GCondOFFON, switchOn}, {m_dGainR, 0.111936}, {m_uLS2GCondOFFONR, switchOn},
    {m_uToneL, toneTCl5}, {m_uToneR, toneTBr},         {m_uTonalModsOFFON, switchOn},
};
// None of these ids appear in mysticalDonkey or common, so Mystical Donkey 2 is Mystical Donkey
// plus these five values.
constexpr S mysticalDonkey2[] = {{m_dVolume, 0.206525},
                                 {m_dLS1OffsetBoost, 24.634998},
                                 {m_dLS2TubeGainR, 6.651599},
                                 {m_dLS2OffsetBoostR, 14.775},
                                 {m_dLS2GridLPFcR, 23.040678}};
// In the high-gain rows, monoOut in the third slot makes the MONO variant, and the tone pair sits
// in the last slot.
constexpr S monoOut[] = {{m_uOutputChannel, monoOutput}};
constexpr S tonesTFB[] = {{m_uToneL, toneTFB}, {m_uToneR, toneTFB}};
constexpr S tonesTUK[] = {{m_uToneL, toneTUK}, {m_uToneR, toneTUK}};
constexpr S tonesTH37[] = {{m_uToneL, toneTH37}, {m_uToneR, toneTH37}};
constexpr S tonesTM[] = {{m_uToneL, toneTM}, {m_uToneR, toneTM}};

// Holds no settings and only fills a slot. Rows that give three initialisers get an empty fourth
// span by aggregate initialisation.
constexpr std::span<const S> none{};

// Index = position in this table.
const PresetDefinition presets[] = {
    {"Factory Preset", {shelfGains, none, none, none}},
    {"Default Mono", {common, defaultMono, none}},
    {"Default Stereo", {common, defaultStereo, none}},
    {"Dull Mono", {common, dullMono, none}},
    {"Dull Stereo", {common, dullStereo, none}},
    {"Small Mono", {common, smallMono, none}},
    {"Small Stereo", {common, smallStereo, none}},
    {"Some Gain Stereo", {common, someGainStereo, none}},
    {"More Gain Stereo", {common, moreGainStereo, none}},
    {"More Gain Stereo 2", {common, moreGainStereo, moreGainStereo2}},
    {"Gain Wider Stereo", {common, gainWiderStereo, none}},
    {"Gain Wider Stereo 2", {common, gainWiderStereo, gainWiderStereo2}},
    {"Gain Wider Stereo 3", {common, gainWiderStereo, gainWiderStereo3}},
    {"Dead Wabbit", {common, deadWabbit, none}},
    {"Horny Wabbit", {common, hornyWabbit, none}},
    {"Mystical Donkey", {common, mysticalDonkey, none}},
    {"Mystical Donkey 2", {common, mysticalDonkey, mysticalDonkey2}},
    {"Tyrant", {common, highGain, tonesTFB}},
    {"Tyrant MONO", {common, highGain, monoOut, tonesTFB}},
    {"Quendle MONO", {common, highGain, monoOut, tonesTUK}},
    {"Quendle", {common, highGain, tonesTUK}},
    {"Zezovara MONO", {common, highGain, monoOut, tonesTH37}},
    {"Zezovara", {common, highGain, tonesTH37}},
    {"Metalloid MONO", {common, highGain, monoOut, tonesTM}},
    {"Metalloid", {common, highGain, tonesTM}},
};

// Adding or removing a row stops the build here until the count is changed.
static_assert(std::size(presets) == 25);

}  // namespace

std::span<const PresetDefinition> factoryPresetTable()
{
    // The array has static storage, so the span stays valid for the whole program.
    return presets;
}
