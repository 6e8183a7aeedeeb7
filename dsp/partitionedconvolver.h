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
    // Back to silence as after construction: every buffer, spectrum and ring zero, the block
    // and the partition read from their start; the gain-scaled responses stay. The partition
    // spectra are then rebuilt block by block, as in a new convolver.
    void reset();

    void processSample(double left, double right);
    double getOutputLeft() const { return output[static_cast<std::size_t>(sampleIndex)].frameLeft(); }
    double getOutputRight() const { return output[static_cast<std::size_t>(sampleIndex)].frameRight(); }

private:
    void accumulateBin(int32_t bin);
    void finishBlock();

    StereoComplexArray irCopy;  // taps segmentStart to segmentEnd - 1 at their own positions: left, right
    int32_t irLength;
    int32_t partitionCount;
    int32_t partitionSize;  // B
    int32_t blockLength;    // B frames per block
    int32_t fftSize;        // 2B
    int32_t sampleIndex = 0;     // position of the next frame in the current block
    int32_t irReadPosition;      // first tap of the partition read during the current block
    int32_t segmentStart;
    int32_t restartPosition;     // where irReadPosition starts again
    int32_t segmentEnd;
    StereoComplexArray irBlock;  // the partition being read, zero-padded to 2B
    StereoComplexArray output;   // the output block (2B): left, right
    StereoComplexArray input;    // the input block, zero-padded to 2B
    StereoComplexArray overlap;  // tail of the previous output block (B)
    double gain = 1.0;
    int32_t toneCount = impulse_responses::toneCount;
    StereoComplexArray productSpectrum;  // spectrum of the next output block, built bin by bin
    std::unique_ptr<STARFFT> irTransform;
    std::unique_ptr<STARFFT> inputTransform;
    std::unique_ptr<STBRFFT> inverseTransform;
    std::unique_ptr<SpectralAccumulator> accumulator;
    ImpulseResponseSlot leftSlot;
    ImpulseResponseSlot rightSlot;
};
