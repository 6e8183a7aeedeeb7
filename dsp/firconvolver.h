#pragma once

// FirConvolver: direct convolution of a stereo signal, sample by sample, with one segment of the
// selected impulse responses (segmentLength taps from tap segmentStart of the left and the right
// response). No latency: the output of a frame already holds that frame times the first tap.
// The two channels never mix.
//
// After the frame of time t:  outputLeft(t) = sum_{n < segmentLength} gain IRleft[segmentStart + n]
// left(t - n), likewise on the right; frames before the first one count as 0.
//
// Threading: one thread at a time. The core runs it and changes its tones on the audio thread
// (selection copies segmentLength taps per channel and allocates nothing) and reloads it while
// audio processing is stopped. Memory is allocated only by the constructor.

#include "dsp/impulseresponselibrary.h"
#include "dsp/stereodotproduct.h"

#include <cstdint>
#include <memory>

class FirConvolver
{
public:
    // Rates in Hz. The segment must lie inside the responses: 1 <= segmentLength and
    // 0 <= segmentStart with segmentStart + segmentLength <= irLength <= 8704; other sizes throw
    // std::invalid_argument (they would read outside the stored responses). A convolver built
    // for a rate above 96 kHz has no responses until a later selection finds a band; its taps
    // are 0 until then, so it outputs silence.
    FirConvolver(int32_t toneLeft, int32_t toneRight, int32_t sampleRate, int32_t irLength,
                 int32_t segmentLength, int32_t segmentStart);
    FirConvolver(const FirConvolver&) = delete;
    FirConvolver& operator=(const FirConvolver&) = delete;

    // Selects the responses for the tones and rate (above 96 kHz the previous ones stay), then
    // reloads the taps. Audio thread (tone change).
    void selectImpulseResponses(int32_t toneLeft, int32_t toneRight, int32_t sampleRate);
    // Copies the gain-scaled taps of the segment from the slots.
    void loadSegment();
    // Selection, then the ring positions restart at 0; the history keeps its contents, so until
    // segmentLength new frames are in, the taps also read frames from before the reload.
    void reload(int32_t toneLeft, int32_t toneRight, int32_t sampleRate);
    // Stores the gain and rebuilds the taps from the slots (not from the previous taps).
    void setGain(double newGain);
    // Back to silence as after construction: history and outputs zero, ring positions at 0;
    // the taps stay.
    void reset();

    // One frame: prepareSample, then finishSample.
    void processSample(double left, double right)
    {
        prepareSample();
        finishSample(left, right);
    }
    // The frame's work in two steps. prepareSample sums the taps after the first over the
    // frames before the next one; it does not depend on the next frame, so a caller may run it
    // before that frame is known, and running it again before finishSample changes nothing.
    // finishSample stores the frame and adds it times the first tap.
    void prepareSample()
    {
        // The next frame goes to newestFirst()[0]; the frames before it follow in order.
        earlierFramesSum = dotProduct.sum(segment.get() + 1, newestFirst() + 1, segmentLength - 1);
    }
    void finishSample(double left, double right)
    {
        StereoFrame* newest = newestFirst();
        const StereoFramePair frame{left, right};
        *reinterpret_cast<StereoFramePair*>(newest) = frame;
        *reinterpret_cast<StereoFramePair*>(newest + segmentLength) = frame;
        const StereoFramePair sum = *reinterpret_cast<const StereoFramePair*>(segment.get()) * frame + earlierFramesSum;
        outputLeft = sum[0];
        outputRight = sum[1];
        if (++writeIndex == segmentLength)
            writeIndex = 0;
    }
    double getOutputLeft() const { return outputLeft; }
    double getOutputRight() const { return outputRight; }

    // The vector form of the tap sums, chosen for this CPU when the convolver was built.
    VectorForm vectorForm() const { return dotProduct.form; }

private:
    // The ring of the last segmentLength frames is kept twice, mirrored: ring position q at
    // segmentLength - 1 - q and at 2 segmentLength - 1 - q, so that the frames from the newest
    // back to the oldest lie in order, from mirroredHistory[segmentLength - 1 - writeIndex] on.
    StereoFrame* newestFirst() { return mirroredHistory.get() + (segmentLength - 1 - writeIndex); }

    std::unique_ptr<StereoFrame[]> segment;          // taps 0 to segmentLength - 1: left, right
    std::unique_ptr<StereoFrame[]> mirroredHistory;  // 2 segmentLength frames, see newestFirst
    double outputLeft = 0.0;
    double outputRight = 0.0;
    StereoFramePair earlierFramesSum{};  // from prepareSample: taps 1 .. segmentLength - 1
    int32_t irLength;
    int32_t segmentStart;
    int32_t segmentEnd;
    double gain = 1.0;
    int32_t toneCount = impulse_responses::toneCount;
    ImpulseResponseSlot leftSlot;
    ImpulseResponseSlot rightSlot;
    int32_t writeIndex = 0;  // ring position of the next frame
    int32_t segmentLength;
    ChosenStereoDotProduct dotProduct;
};
