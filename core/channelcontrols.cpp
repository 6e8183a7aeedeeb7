/*
 * Maps the six tube stages to their seven bound controls as member pointers, and maps a control id
 * back to the stage it belongs to. tubeStageControls gives a stage the members to read on the
 * current object, so the six stages share one code path. tubeStageOfControl lets the caller find
 * which stage a changed control affects, and that stage's entry in the table holds the members to
 * read.
 */
#include "core/channelcontrols.h"

#include <array>

#include "core/controlids.h"

namespace {

using P = PluginCore;

}  // namespace

const PluginCore::TubeStageControls& PluginCore::tubeStageControls(int stage)
{
    // Rows follow tubestages::Index, so left and right alternate (row 1 is stage 1's R copies).
    // The fields in each row follow TubeStageControls' declared order, because the initialization
    // is positional.
    static constexpr std::array<TubeStageControls, tubestages::count> stages{{
        {&P::m_uLS1GCondOFFON, &P::m_dLS1GCTh, &P::m_dLS1CompConst, &P::m_dLS1TubeGain, &P::m_dLS1OffsetBoost,
         &P::m_dLS1GridLPFc, &P::m_dLS1MakeupGain},
        {&P::m_uLS1GCondOFFONR, &P::m_dLS1GCThR, &P::m_dLS1CompConstR, &P::m_dLS1TubeGainR, &P::m_dLS1OffsetBoostR,
         &P::m_dLS1GridLPFcR, &P::m_dLS1MakeupGainR},
        {&P::m_uLS2GCondOFFON, &P::m_dLS2GCTh, &P::m_dLS2CompConst, &P::m_dLS2TubeGain, &P::m_dLS2OffsetBoost,
         &P::m_dLS2GridLPFc, &P::m_dLS2MakeupGain},
        {&P::m_uLS2GCondOFFONR, &P::m_dLS2GCThR, &P::m_dLS2CompConstR, &P::m_dLS2TubeGainR, &P::m_dLS2OffsetBoostR,
         &P::m_dLS2GridLPFcR, &P::m_dLS2MakeupGainR},
        {&P::m_uPAGCondOFFON, &P::m_dPAGCTh, &P::m_dPACompConst, &P::m_dPATubeGain, &P::m_dPAOffsetBoost,
         &P::m_dPAGridLPFc, &P::m_dPAMakeupGain},
        {&P::m_uPAGCondOFFONR, &P::m_dPAGCThR, &P::m_dPACompConstR, &P::m_dPATubeGainR, &P::m_dPAOffsetBoostR,
         &P::m_dPAGridLPFcR, &P::m_dPAMakeupGainR},
    }};
    // The caller must pass a stage from 0 to count - 1; std::array's operator[] does not check it.
    return stages[stage];
}

int PluginCore::tubeStageOfControl(uint32_t controlID)
{
    // Each stage's seven controls sit at ids base+0 .. base+6:
    // conduction, threshold, compression, tube gain, offset boost, grid cutoff, makeup.
    if (controlID % 10 > 6)
        return -1;
    // The tens digit picks the stage and the units digit the control within it. For example, 43
    // gives decade 4 and position 3, the left power amp's tube gain. 27 has units 7 and returns -1
    // above, and 35 falls to default because decade 3 belongs to no stage.
    switch (controlID / 10) {
    case 1: return tubestages::stage1Left;
    case 2: return tubestages::stage2Left;
    case 4: return tubestages::powerAmpLeft;
    case 6: return tubestages::stage1Right;
    case 7: return tubestages::stage2Right;
    case 8: return tubestages::powerAmpRight;
    default: return -1;
    }
}
