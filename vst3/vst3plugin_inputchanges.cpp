// VST3Plugin: the host's input parameter changes of one block (host audio thread). Values go
// into the core's parameters, the bypass flag follows "Bypass", MIDI-controller parameters
// become MIDI events, and a program change among them applies a factory program.
//
// Two rules decide what a block's changes mean:
// - A program change applies first, whatever its place in the list: the values the host set
//   for the same block land on top of it. Hosts that restore a project without a state (Carla
//   with its chunk option off) set the saved program and then every saved value, and
//   JUCE-based hosts put a block's changes in parameter order, where the program-change
//   parameter comes last.
// - A state load is the last word. What reaches the processor in the first block after a
//   load was queued by the host before it (Carla 2.5 sets the saved program, then loads the
//   state, with processing locked around both), so the block's values, bypass and program
//   changes are not applied; the block reports the loaded values instead, which takes the
//   place of what the host queued for the controller wherever it keeps one value per
//   parameter. MIDI-controller changes are events, not settings, and go through as usual.
// Allocates, locks and waits for nothing, whatever the host sends.
#include "vst3/vst3plugin.h"

#include "vst3/hosttags.h"
#include "vst3/normalizedvalue.h"
#include "vst3/vstmidieventqueue.h"
#include "vst3/vstparamupdatequeue.h"

#include "core/plugincore.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

// The value a queue ends on, limited to 0..1; nothing for an empty queue, an unreadable point
// or NaN.
std::optional<ParamValue> lastSettableValue(IParamValueQueue* queue)
{
    if (!queue || queue->getPointCount() <= 0)
        return std::nullopt;
    int32 offset = 0;
    ParamValue value = 0.0;
    if (queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
        return std::nullopt;
    return settableNormalized(value);
}

} // namespace

bool VST3Plugin::applyInputParameterChanges(ProcessData& data)
{
    if (midiEventQueue)
        midiEventQueue->clearControllerEvents();
    const bool queuedBeforeLoad = stateLoadAwaitsBlock.exchange(false, std::memory_order_acquire);
    if (core && deferredProcessorProgram != ProgramChangeArbiter::kNoProgram) {
        // Deferred before a load that came since, or before one it was already behind.
        const bool deferredBeforeLoad = std::exchange(deferredProgramQueuedBeforeLoad, false) || queuedBeforeLoad;
        takeProgramFromProcessor(std::exchange(deferredProcessorProgram, ProgramChangeArbiter::kNoProgram),
                                 deferredBeforeLoad);
    }
    IParameterChanges* changes = data.inputParameterChanges;
    if (!changes || !core)
        return false;

    const int32 count = changes->getParameterCount();
    bool anyPointRead = false;
    bool overruled = false;
    for (int32 entry = 0; entry < count; ++entry) {
        IParamValueQueue* queue = changes->getParameterData(entry);
        if (!queue || queue->getParameterId() != PROGRAM_CHANGE_ID || programCount == 0)
            continue;
        anyPointRead = anyPointRead || queue->getPointCount() > 0;
        if (const std::optional<ParamValue> value = lastSettableValue(queue)) {
            takeProgramFromProcessor(programIndex(*value), queuedBeforeLoad);
            overruled = overruled || queuedBeforeLoad;
        }
    }
    for (int32 entry = 0; entry < count; ++entry) {
        IParamValueQueue* queue = changes->getParameterData(entry);
        if (!queue || queue->getPointCount() <= 0 || queue->getParameterId() == PROGRAM_CHANGE_ID)
            continue;
        anyPointRead = true;
        if (const std::optional<ParamValue> value = lastSettableValue(queue)) {
            const ParamID tag = queue->getParameterId();
            if (queuedBeforeLoad && !isMidiControllerTag(tag))
                overruled = true;
            else
                applyInputValue(tag, *queue, *value, data.numSamples);
        }
    }
    if (overruled)
        valuesToReport.store(true, std::memory_order_release);
    return anyPointRead;
}

void VST3Plugin::applyInputValue(ParamID tag, IParamValueQueue& queue, ParamValue value, int32 blockFrames)
{
    if (PluginParameter* parameter = core->findParameter(tag)) {
        if (sampleAccurateAutomation) {
            const auto position = std::find(core->parameters.begin(), core->parameters.end(), parameter);
            const auto index = static_cast<size_t>(position - core->parameters.begin());
            if (index < parameterUpdateQueues.size() && parameterUpdateQueues[index]) {
                parameterUpdateQueues[index]->setHostQueue(&queue, blockFrames);
                parameter->updateQueue = parameterUpdateQueues[index].get();
            }
        } else if (static_cast<float>(parameter->normalizedValue(true)) != static_cast<float>(value)) {
            // A value equal to the parameter's own, in normalized form, leaves it as it is
            // (hosts send back every value they read from the controller after a state
            // load): taken through the taper again it would move by a rounding step.
            parameter->setValue(static_cast<float>(parameter->normalizedToActual(value, true)));
        }
    } else if (tag == BYPASS_ID) {
        bypass.store(value > 0.5, std::memory_order_relaxed);
    } else if (isMidiControllerTag(tag)) {
        queueMidiControllerEvent(tag, value);
    }
}

// The program is in the core for this block's sound; the block reports its values, and the
// controller takes the program over at its next turn on the UI thread. One queued before a
// state load is only noted, so that its controller copy is skipped too.
void VST3Plugin::takeProgramFromProcessor(uint32_t program, bool queuedBeforeLoad)
{
    const PresetInfo* preset = core->presetAt(program);
    if (!preset)
        return;
    if (!programChanges.tryEnterWriting()) {
        // The UI thread writes a program or state right now: tried again at the next block.
        deferredProcessorProgram = program;
        deferredProgramQueuedBeforeLoad = queuedBeforeLoad;
        return;
    }
    if (queuedBeforeLoad) {
        programChanges.arriveQueuedBeforeLoad(program);
    } else if (programChanges.arrive(ProgramChangeArbiter::Path::processor, program).apply) {
        writePresetIntoCore(*preset);
        valuesToReport.store(true, std::memory_order_release);
    }
    programChanges.leaveWriting();
}

bool VST3Plugin::queueMidiControllerEvent(ParamID tag, ParamValue normalized)
{
    MidiEventRecord record;
    if (!midiEventQueue || !VSTMIDIEventQueue::controllerRecordFor(tag, normalized, record))
        return false;
    return midiEventQueue->addControllerEvent(record);
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
