/*
 * Collects IProcessContextRequirements flags in one 32-bit mask: each need call ORs in its flag
 * and returns the object so calls chain, and flags() returns the mask.
 */
#pragma once
// The set of process-context fields a plug-in asks the host to fill
// (IProcessContextRequirements). Built fluently: `requirements.needTempo().needTimeSignature();`

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace Steinberg {
namespace Vst {

class ProcessContextRequirements
{
public:
    using Flags = IProcessContextRequirements::Flags;

    // Asking for the same field twice changes nothing, since the flag is ORed in; call order does
    // not matter either.
    ProcessContextRequirements& needSystemTime() { return add(Flags::kNeedSystemTime); }
    ProcessContextRequirements& needContinousTimeSamples() { return add(Flags::kNeedContinousTimeSamples); }
    ProcessContextRequirements& needProjectTimeMusic() { return add(Flags::kNeedProjectTimeMusic); }
    ProcessContextRequirements& needBarPositionMusic() { return add(Flags::kNeedBarPositionMusic); }
    ProcessContextRequirements& needCycleMusic() { return add(Flags::kNeedCycleMusic); }
    ProcessContextRequirements& needSamplesToNextClock() { return add(Flags::kNeedSamplesToNextClock); }
    ProcessContextRequirements& needTempo() { return add(Flags::kNeedTempo); }
    ProcessContextRequirements& needTimeSignature() { return add(Flags::kNeedTimeSignature); }
    ProcessContextRequirements& needChord() { return add(Flags::kNeedChord); }
    ProcessContextRequirements& needFrameRate() { return add(Flags::kNeedFrameRate); }
    ProcessContextRequirements& needTransportState() { return add(Flags::kNeedTransportState); }

    uint32 flags() const { return bits; }

private:
    // Returns *this by reference so each call in a chain updates the same object.
    ProcessContextRequirements& add(uint32 flag)
    {
        bits |= flag;
        return *this;
    }

    // Starts at zero: an object with no need calls asks for no context field.
    uint32 bits = 0;
};

} // namespace Vst
} // namespace Steinberg
