#pragma once

// PartitionedConvolver: uniformly partitioned fast convolution of a stereo signal with one
// segment of the selected impulse responses.
//
// The segment of segmentLength taps is cut into partitionCount partitions of B taps; the input
// is cut into blocks of B frames; FFTs of size 2B and overlap-add join the blocks. The work is
// spread over the frames: each frame accumulates exactly one spectral bin (and its mirror) over
// all partitions, and the partition spectra are recomputed one partition per block from the
// gain-scaled copy of the responses, so a new response takes effect gradually without a loading
// step. Only the frame that ends a block adds the three transforms.
//
// Timing, with the responses unchanged: the output read after processSample of the frame of
// time t is  y(t) = sum_{d < partitionCount B} gain IR[segmentStart + d] x(t - (2B - 1) - d),
// a lag of 2B - 1 frames (2B when read before that frame's processSample). After a tone change
// the output still holds the old response up to the end of the block of the change and only
// the new one from partitionCount + 3 blocks later; in between it mixes partitions of both.
//
// What it saves without changing a result: a partition's spectrum is recomputed only when its
// taps may have changed since the spectrum in the store was made (a selection, a gain or a
// clear in between); partitions whose taps are all zero are marked silent and left out of the
// sums; the time-domain blocks are kept as packed sample pairs, the form the transforms take,
// so no block is copied or rearranged per frame.
//
// Threading: one thread at a time. The core runs it and changes its tones on the audio thread
// (selection copies segmentLength taps per channel and allocates nothing) and reloads it while
// audio processing is stopped. Memory is allocated only by the constructor.

#include "dsp/impulseresponselibrary.h"
#include "dsp/frequencydomainaccumulator.h"
#include "dsp/stereocomplex.h"
#include "dsp/stereofft.h"

#include <cstdint>
#include <memory>

class PartitionedConvolver
{
public:
    // Rates in Hz. B (partitionSize) and segmentLength must be powers of two with segmentLength
    // a multiple of B, and 0 <= segmentStart with segmentStart + segmentLength <= irLength <=
    // 8704; other sizes throw std::invalid_argument (they would read or write outside the
    // buffers). A convolver built for a rate above 96 kHz has no responses until a later
    // selection finds a band; its taps are 0 until then, so it outputs silence.
    PartitionedConvolver(int32_t toneLeft, int32_t toneRight, int32_t sampleRate, int32_t irLength,
                         int32_t segmentLength, int32_t partitionSize, int32_t segmentStart);
    PartitionedConvolver(const PartitionedConvolver&) = delete;
    PartitionedConvolver& operator=(const PartitionedConvolver&) = delete;

    // Selects the responses for the tones and rate (above 96 kHz the previous ones stay), then
    // reloads the gain-scaled copy. The partition spectra follow block by block.
    void selectImpulseResponses(int32_t toneLeft, int32_t toneRight, int32_t sampleRate);
    void loadImpulseResponse();
    // Only the selection: no buffer, position or ring is cleared, so the output after a
    // sample-rate change continues from the earlier blocks.
    void reload(int32_t toneLeft, int32_t toneRight, int32_t sampleRate);
    void setGain(double newGain);
    // Zeros the block buffers and the product; keeps the positions, the transforms' spectra and
    // the accumulator's rings.
    void clear();
    // Back to silence as after construction: every buffer, spectrum and store zero, the block
    // and the partition read from their start; the gain-scaled responses stay. The partition
    // spectra are then rebuilt block by block, as in a new convolver.
    void reset();

    // One frame: prepareSample, then finishSample.
    void processSample(double left, double right)
    {
        prepareSample();
        finishSample(left, right);
    }
    // The frame's work in two steps. prepareSample forms the frame's spectral bin, which does
    // not depend on the frame itself, so a caller may run it before that frame is known; running
    // it again before finishSample changes nothing. finishSample stores the frame (the output
    // read before it is the one read before processSample) and ends the block after its last frame.
    void prepareSample() { accumulator->sumBin(binWork, *productBin); }
    void finishSample(double left, double right)
    {
        const int32_t i = sampleIndex;
        double* frame = &inputBlock[static_cast<std::size_t>(i >> 1)].leftRe;
        frame[i & 1] = left;
        frame[2 + (i & 1)] = right;
        if (++sampleIndex == blockLength) {
            finishBlock();
        } else {
            accumulator->advanceToNextBin(binWork);
            ++productBin;
        }
    }
    double getOutputLeft() const { return outputSample(0); }
    double getOutputRight() const { return outputSample(2); }

private:
    // Output frame sampleIndex of the packed output block: lane (i & 1) of element i / 2 for
    // the left channel, two lanes further for the right.
    double outputSample(int32_t channelLane) const
    {
        return (&output[static_cast<std::size_t>(sampleIndex >> 1)].leftRe)[channelLane + (sampleIndex & 1)];
    }
    // Builds the work of frame sampleIndex's bin; finishSample advances it frame by frame. Built
    // again wherever the partition read, the partition to store or a partition's silence changes.
    void startBinWork()
    {
        const int32_t bin = sampleIndex;
        binWork = accumulator->binWork(readPartition, bin, inputTransform->getSpectrum() + bin, partitionToStore,
                                       irTransform->getSpectrum() + bin);
        productBin = &productSpectrum[static_cast<std::size_t>(bin)];
    }
    void finishBlock();
    void renewPartitionSpectrum(int32_t partition);
    // Copies the taps of frames [from, to) of the partition being read into irBlock.
    void fillPartitionBlock(int32_t from, int32_t to);
    void overlapAdd();

    StereoComplexArray irCopy;   // the gain-scaled segment as packed pairs: element m holds taps
                                 // segmentStart + 2m and + 2m + 1, left (re, im lanes) and right
    int32_t irLength;
    int32_t partitionCount;
    int32_t partitionSize;  // B
    int32_t blockLength;    // B frames per block
    int32_t fftSize;        // 2B
    int32_t sampleIndex = 0;     // position of the next frame in the current block
    int32_t readPartition = 0;   // partition read during this block: taps from segmentStart + B readPartition
    int32_t segmentStart;
    int32_t segmentEnd;
    StereoComplexArray irBlock;     // the partition being read: B taps as packed pairs (zero padding implied)
    StereoComplexArray output;      // the output block (B frames) and the tail for the next one, packed pairs
    StereoComplexArray inputBlock;  // the input block: B frames as packed pairs (zero padding implied)
    double gain = 1.0;
    int32_t toneCount = impulse_responses::toneCount;
    StereoComplexArray productSpectrum;  // half spectrum of the next output block, built bin by bin
    std::unique_ptr<STARFFT> irTransform;
    std::unique_ptr<STARFFT> inputTransform;
    std::unique_ptr<STBRFFT> inverseTransform;
    std::unique_ptr<SpectralAccumulator> accumulator;
    ImpulseResponseSlot leftSlot;
    ImpulseResponseSlot rightSlot;

    // Spectrum bookkeeping. spectrumCurrent[n]: the store holds (or, for a silent partition,
    // stands for) the spectrum of partition n's present taps. irBlockFilled: frames of irBlock
    // already taken from the taps in this block (before a selection or a clear changed them).
    std::unique_ptr<bool[]> spectrumCurrent;
    int32_t irBlockFilled = 0;
    bool blockMixed = false;       // irBlock of this block mixes taps from before and after a change
    int32_t partitionToStore = -1; // partition whose new spectrum goes into the store in this block
    SpectralAccumulator::BinWork binWork{};  // frame sampleIndex's bin, see startBinWork
    StereoComplex* productBin = nullptr;     // where that bin's sum goes
};
