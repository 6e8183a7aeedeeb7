#pragma once
// The impulse-response ("Tonal Mods") stage of the amplifier: one direct convolver, five
// partitioned engines A to E and two 128-sample alignment delays, combined in one of five
// arrangements. Only the engines of the selected arrangement run; the others keep their state.
//
// Engine read-out lag. A partitioned engine of partition size B offers each output block one
// frame before or after the frame that completes it: read before its processSample the engine
// lags by exactly 2B frames, read after it by 2B - 1. The chain reads before. The engines that
// follow the 128-tap direct head start at tap 128 = 2B (B = 64), so at a lag of 2B the head's
// taps 0..127 and the engine's taps 128.. line up without a gap and without a tap arriving twice:
//   "ZLNorm": response = IR[0 .. 2175] exactly, no delay;
//   "Full":   C (taps 0..511, lag 128) and E (taps 512.., lag 512, plus the 128-frame delay)
//             give IR[k] at delay k + 128 for every k;
//   "ZLFull": head plus D give IR[0 .. 639] with no delay; E adds taps 512.. again at delay
//             k + 128 (taps 512..639 appear twice, a property of the engine layout itself);
//   "Norm":   engine A, IR[0 .. 2047] at delay 128;  "ZLCrude": the head alone.
//
// Threading: runs on the audio thread; tone selection too. reset runs while audio is stopped.
#include <cstdint>
#include <memory>

#include "dsp/firconvolver.h"
#include "dsp/partitionedconvolver.h"

class DelayLine;

class ImpulseResponseStage {
public:
    enum Mode : int32_t { zeroLatencyCrude = 0, normal = 1, zeroLatencyNormal = 2, full = 3, zeroLatencyFull = 4 };

    static constexpr int32_t responseLength = 8704;
    static constexpr int32_t alignmentDelaySamples = 128;

    ImpulseResponseStage(int32_t toneLeft, int32_t toneRight, int32_t sampleRateHz);
    ~ImpulseResponseStage();
    ImpulseResponseStage(const ImpulseResponseStage&) = delete;
    ImpulseResponseStage& operator=(const ImpulseResponseStage&) = delete;

    // A tone change: every convolver selects the responses for the tones at once.
    void selectTones(int32_t toneLeft, int32_t toneRight, int32_t sampleRateHz);
    // A reset (new sample rate, reactivation): reload the responses for the rate's band and
    // restart every convolver and both alignment delays from silence, as in a new stage.
    void reset(int32_t toneLeft, int32_t toneRight, int32_t sampleRateHz);

    // Frames by which an arrangement delays the whole response (0 for a mode outside the five).
    static int32_t latencySamples(int32_t mode);

    // Work of the next stereo frame that does not depend on the frame itself, in three pieces:
    // 0 the direct head's sum over the earlier frames, 1 the first engine's spectral bin, 2 the
    // tail engine's (E) bin; a piece the arrangement lacks does nothing. A caller may run them
    // while it is still computing the frame, so that the processor overlaps this arithmetic with
    // its own; processStereo runs the pieces not run for its mode and completes the frame. The
    // pieces change no output and no state that a later reading of them would see differently.
    void prepareStereo(int32_t mode, int piece);
    // One stereo frame in place. A mode outside the five arrangements leaves the samples unchanged.
    void processStereo(int32_t mode, double& left, double& right, double gainLeft, double gainRight);
    // One mono frame in place: every engine gets the sample on both inputs; the left outputs and
    // the left delay are used, the right delay does not advance.
    void processMono(int32_t mode, double& sample, double gain);

    const FirConvolver& direct() const { return *directConvolver; }
    const PartitionedConvolver& engine(int index) const { return *engines[index]; }
    const DelayLine& delay(int channel) const { return *alignmentDelays[channel]; }

private:
    struct Frame {
        double left, right;
    };
    Frame runArrangement(int32_t mode, Frame in, bool mono);
    Frame runEngine(int index, Frame in);
    // Engines A to E by index.
    enum Engine : int { A, B, C, D, E };
    // The engine whose bin is piece 1 of a mode (-1: none), and whether the mode runs the direct
    // head and E.
    static int firstEngine(int32_t mode);
    static bool runsDirectHead(int32_t mode);
    static bool runsTail(int32_t mode);
    void runPiece(int32_t mode, int piece);
    void prepareRemainingPieces(int32_t mode);

    // Pieces of the coming frame already run (bit p for piece p), and for which mode.
    unsigned preparedPieces = 0;
    int32_t preparedMode = -1;

    std::unique_ptr<FirConvolver> directConvolver;
    std::unique_ptr<PartitionedConvolver> engines[5];  // A to E
    std::unique_ptr<DelayLine> alignmentDelays[2];     // left, right
};

// The pieces run inline where the chain calls them: per frame they are a few tests and one call
// into the convolver's sum.
inline int ImpulseResponseStage::firstEngine(int32_t mode)
{
    switch (mode) {
    case normal: return A;
    case zeroLatencyNormal: return B;
    case full: return C;
    case zeroLatencyFull: return D;
    default: return -1;
    }
}

inline bool ImpulseResponseStage::runsDirectHead(int32_t mode)
{
    return mode == zeroLatencyCrude || mode == zeroLatencyNormal || mode == zeroLatencyFull;
}

inline bool ImpulseResponseStage::runsTail(int32_t mode)
{
    return mode == full || mode == zeroLatencyFull;
}

inline void ImpulseResponseStage::runPiece(int32_t mode, int piece)
{
    switch (piece) {
    case 0:
        if (runsDirectHead(mode))
            directConvolver->prepareSample();
        break;
    case 1:
        if (const int engine = firstEngine(mode); engine >= 0)
            engines[engine]->prepareSample();
        break;
    case 2:
        if (runsTail(mode))
            engines[E]->prepareSample();
        break;
    default:
        break;
    }
}

inline void ImpulseResponseStage::prepareStereo(int32_t mode, int piece)
{
    if (piece < 0 || piece > 2)
        return;
    if (preparedMode != mode) {
        preparedMode = mode;
        preparedPieces = 0;
    }
    runPiece(mode, piece);
    preparedPieces |= 1u << piece;
}
