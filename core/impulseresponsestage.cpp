#include "core/impulseresponsestage.h"

#include "dsp/delayline.h"

namespace {

// Engines A to E: segment length, partition size B, first tap.
struct EngineLayout {
    int32_t segmentLength, partitionSize, segmentStart;
};
constexpr EngineLayout engineLayouts[5] = {
    {2048, 64, 0},    // A: the whole early response, lag 128
    {2048, 64, 128},  // B: continues the direct head
    {512, 64, 0},     // C: early response ahead of E
    {512, 64, 128},   // D: continues the direct head ahead of E
    {8192, 256, 512}, // E: the long tail, behind the alignment delay
};
constexpr int32_t directSegmentLength = 128;

}  // namespace

ImpulseResponseStage::ImpulseResponseStage(int32_t toneLeft, int32_t toneRight, int32_t sampleRateHz)
{
    directConvolver = std::make_unique<FirConvolver>(toneLeft, toneRight, sampleRateHz, responseLength,
                                                     directSegmentLength, 0);
    for (int i = 0; i < 5; ++i) {
        const EngineLayout& layout = engineLayouts[i];
        engines[i] = std::make_unique<PartitionedConvolver>(toneLeft, toneRight, sampleRateHz, responseLength,
                                                            layout.segmentLength, layout.partitionSize,
                                                            layout.segmentStart);
    }
    // Capacity: the construction rate, as many samples as one second.
    for (auto& delay : alignmentDelays)
        delay = std::make_unique<DelayLine>(sampleRateHz, alignmentDelaySamples, 0.0, 100.0);
}

ImpulseResponseStage::~ImpulseResponseStage() = default;

void ImpulseResponseStage::selectTones(int32_t toneLeft, int32_t toneRight, int32_t sampleRateHz)
{
    directConvolver->selectImpulseResponses(toneLeft, toneRight, sampleRateHz);
    for (auto& engine : engines)
        engine->selectImpulseResponses(toneLeft, toneRight, sampleRateHz);
    preparedPieces = 0;  // new taps: the coming frame's pieces are formed again
    preparedMode = -1;
}

void ImpulseResponseStage::reset(int32_t toneLeft, int32_t toneRight, int32_t sampleRateHz)
{
    directConvolver->reload(toneLeft, toneRight, sampleRateHz);
    directConvolver->reset();
    for (auto& engine : engines) {
        engine->reload(toneLeft, toneRight, sampleRateHz);
        engine->reset();
    }
    for (auto& delay : alignmentDelays)
        delay->setup(alignmentDelaySamples, 0.0, 100.0);
    preparedPieces = 0;
    preparedMode = -1;
}

int32_t ImpulseResponseStage::latencySamples(int32_t mode)
{
    // The arrangements that begin with the direct head answer tap 0 in the same frame. "Norm"
    // and "Full" begin with a partitioned engine (A, C), read before its processSample, whose
    // tap 0 comes out 2B frames late.
    switch (mode) {
    case normal:
        return 2 * engineLayouts[A].partitionSize;
    case full:
        return 2 * engineLayouts[C].partitionSize;
    default:
        return 0;
    }
}

// Every piece is run again unless it was run for this very mode (running one twice changes
// nothing); the record is cleared for the next frame.
void ImpulseResponseStage::prepareRemainingPieces(int32_t mode)
{
    const unsigned done = preparedMode == mode ? preparedPieces : 0u;
    preparedPieces = 0;
    preparedMode = -1;
    for (int piece = 0; piece < 3; ++piece)
        if ((done & (1u << piece)) == 0)
            runPiece(mode, piece);
}

[[gnu::always_inline]] inline ImpulseResponseStage::Frame ImpulseResponseStage::runEngine(int index, Frame in)
{
    // Read before processing: the engine's output lags its input by exactly 2B frames. (The
    // frame's bin is already formed: the output does not depend on it.)
    PartitionedConvolver& engine = *engines[index];
    const Frame out{engine.getOutputLeft(), engine.getOutputRight()};
    engine.finishSample(in.left, in.right);
    return out;
}

// The frame's pieces have run (prepareRemainingPieces) before this.
[[gnu::always_inline]] inline ImpulseResponseStage::Frame ImpulseResponseStage::runArrangement(int32_t mode, Frame in, bool mono)
{
    auto runDirect = [&] {
        directConvolver->finishSample(in.left, in.right);
        return Frame{directConvolver->getOutputLeft(), directConvolver->getOutputRight()};
    };
    // E's output goes through the alignment delays; a mono frame uses the left one only.
    auto delayTail = [&](Frame tail) {
        alignmentDelays[0]->processSample(tail.left);
        if (mono)
            return Frame{alignmentDelays[0]->getOutput(), 0.0};
        alignmentDelays[1]->processSample(tail.right);
        return Frame{alignmentDelays[0]->getOutput(), alignmentDelays[1]->getOutput()};
    };

    switch (mode) {
    case zeroLatencyCrude:
        return runDirect();
    case normal:
        return runEngine(A, in);
    case zeroLatencyNormal: {
        const Frame head = runDirect();
        const Frame body = runEngine(B, in);
        return {body.left + head.left, body.right + head.right};
    }
    case full: {
        const Frame early = runEngine(C, in);
        const Frame tail = delayTail(runEngine(E, in));
        return {tail.left + early.left, tail.right + early.right};
    }
    case zeroLatencyFull: {
        const Frame head = runDirect();
        const Frame early = runEngine(D, in);
        const Frame tail = delayTail(runEngine(E, in));
        return {tail.left + (early.left + head.left), tail.right + (early.right + head.right)};
    }
    default:
        return in;
    }
}

void ImpulseResponseStage::processStereo(int32_t mode, double& left, double& right, double gainLeft, double gainRight)
{
    prepareRemainingPieces(mode);
    if (mode < zeroLatencyCrude || mode > zeroLatencyFull)
        return;
    const Frame out = runArrangement(mode, {left, right}, false);
    left = out.left * gainLeft;
    right = out.right * gainRight;
}

void ImpulseResponseStage::processMono(int32_t mode, double& sample, double gain)
{
    prepareRemainingPieces(mode);
    if (mode < zeroLatencyCrude || mode > zeroLatencyFull)
        return;
    sample = runArrangement(mode, {sample, sample}, true).left * gain;
}
