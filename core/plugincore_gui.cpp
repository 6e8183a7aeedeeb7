// Immediate writes of editor edits. UI thread, while the audio thread may be rendering: each
// write is one relaxed atomic store of the whole member, so the chain sees the old or the new
// value. Controls not listed here reach the audio code at the next parameter sync.
#include <algorithm>

#include "PluginKernel/relaxedaccess.h"
#include "PluginKernel/valueconversion.h"
#include "core/controlids.h"
#include "core/parametertable.h"
#include "core/plugincore.h"

namespace {

constexpr uint32_t immediateWrites[] = {
    // Doubles, left.
    m_dBass, m_dTreble, m_dMids, m_dGain, m_dSlopeShift, m_dLS1GCTh, m_dLS1CompConst, m_dLS1TubeGain,
    m_dLS1OffsetBoost, m_dLS1GridLPFc, m_dLS1MakeupGain, m_dDirtyKnob, m_dLS2GCTh, m_dLS2CompConst, m_dLS2TubeGain,
    m_dLS2OffsetBoost, m_dLS2GridLPFc, m_dLS2MakeupGain, m_dCabLowFreq, m_dCabHiFreq, m_dCabCutFreq, m_dCabCutQ,
    m_dCabLowShelfFreq, m_dCabLowShelfGaindB, m_dCabHighShelfFreq, m_dCabHighShelfGaindB, m_dPAGCTh, m_dPACompConst,
    m_dPATubeGain, m_dPAOffsetBoost, m_dPAGridLPFc, m_dPAMakeupGain, m_dPAPush, m_dToneGainL,
    // Doubles, right.
    m_dBassR, m_dTrebleR, m_dMidsR, m_dGainR, m_dSlopeShiftR, m_dLS1GCThR, m_dLS1CompConstR, m_dLS1TubeGainR,
    m_dLS1OffsetBoostR, m_dLS1GridLPFcR, m_dLS1MakeupGainR, m_dDirtyKnobR, m_dLS2GCThR, m_dLS2CompConstR,
    m_dLS2TubeGainR, m_dLS2OffsetBoostR, m_dLS2GridLPFcR, m_dLS2MakeupGainR, m_dPAGCThR, m_dPACompConstR,
    m_dPATubeGainR, m_dPAOffsetBoostR, m_dPAGridLPFcR, m_dPAMakeupGainR, m_dPAPushR, m_dCabLowFreqR, m_dCabHiFreqR,
    m_dCabCutFreqR, m_dCabCutQR, m_dCabLowShelfFreqR, m_dCabLowShelfGaindBR, m_dCabHighShelfFreqR,
    m_dCabHighShelfGaindBR, m_dToneGainR,
    // List indices.
    m_uGuitarType, m_uLS1GCondOFFON, m_uLS2GCondOFFON, m_uVIEW, m_uPAGCondOFFON, m_uLS1GCondOFFONR,
    m_uLS2GCondOFFONR, m_uPAGCondOFFONR, m_uToneL, m_uToneR,
};

// Gains the host side is told about at once, so its automation and the editor agree.
bool reportsToHost(uint32_t controlID)
{
    return controlID == controlID::m_dGain || controlID == controlID::m_dGainR ||
           controlID == controlID::m_dToneGainL || controlID == controlID::m_dToneGainR;
}

const ControlDefinition* immediateControl(uint32_t controlID)
{
    if (std::find(std::begin(immediateWrites), std::end(immediateWrites), controlID) == std::end(immediateWrites))
        return nullptr;
    for (const ControlDefinition& definition : boundControlTable())
        if (definition.id == controlID)
            return &definition;
    return nullptr;
}

}  // namespace

bool PluginCore::onGuiParameterChange(uint32_t controlID, double actualValue)
{
    const ControlDefinition* definition = immediateControl(controlID);
    if (definition == nullptr)
        return false;

    if (definition->kind == ControlDefinition::Kind::list)
        storeRelaxed(this->*definition->intMember, truncateToInt32(actualValue));
    else
        storeRelaxed(this->*definition->doubleMember, actualValue);

    // Without a connector (before the shell has set one) there is no one to tell.
    if (reportsToHost(controlID) && hostConnector != nullptr) {
        HostMessage message;
        message.messageCode = kHostMessageUpdateParameters;
        GuiParameterUpdate update;
        update.controlID = controlID;
        update.actualValue = actualValue;
        message.parameterUpdates.push_back(update);
        hostConnector->deliverHostMessage(message);
    }
    return true;
}
