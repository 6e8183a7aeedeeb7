#pragma once

// Stereo real FFT: the left and the right channel of N real samples are transformed together.
//
// Each channel's N real samples are packed into N/2 complex samples (even samples as real
// parts, odd samples as imaginary parts); one complex transform of N/2 points runs on both
// channels at once (radix 4 with a radix-2 step where needed, see StereoTransformPlan), and a
// split step with the twiddles exp(-j 2 pi k / N) and the factor 0.5 turns the half-size
// result into the full N-bin spectrum. The inverse runs the same steps backwards. No transform
// scales; after an inverse, normalizeResult divides by N.
//
// STARFFT is the forward transform, STBRFFT the inverse, STRFFT what they share. The base has
// no virtual destructor: owners destroy the derived objects through their own types.
//
// Besides the full-spectrum operations, the pair offers the packed forms a partitioned
// convolver wants: a forward transform of a zero-padded block given as packed sample pairs, and
// an inverse that leaves packed sample pairs. Their half spectra hold the N/2 bins 0 .. N/2 - 1,
// bin 0 carrying the real DC value in its real part and the real Nyquist value in its imaginary
// part.
//
// Threading: one thread at a time (the owner's audio code). Every call writes the working
// buffers, so two threads must never run the same object. Nothing allocates after construction.

#include "dsp/stereocomplex.h"
#include "dsp/stereotransformplan.h"

#include <cstdint>
#include <memory>

class STRFFT
{
public:
    // N real samples per channel; N must be a power of two of at least 2 (std::invalid_argument
    // otherwise, since other sizes would read and write outside the buffers).
    explicit STRFFT(int32_t N);
    STRFFT(const STRFFT&) = delete;
    STRFFT& operator=(const STRFFT&) = delete;

    virtual void print(int32_t start, int32_t count);
    virtual void printAll();

    // Zeros the spectrum and the inverse result, as in a new transform.
    void reset();

    // Multiplies all four floats of every inverseResult element by 1/N (after an inverse this
    // gives the samples themselves).
    void normalizeResult();
    // Multiplies all four floats of every inverseResult element by factor/N.
    void scaleResult(double factor);
    // Replaces the real part of every spectrum bin (both channels) by the bin's magnitude;
    // imaginary parts unchanged.
    void toMagnitude();
    // Replaces the real part of every spectrum bin (both channels) by 20 log10 of its
    // magnitude; imaginary parts unchanged.
    void toDecibels();

    StereoComplex* getSpectrum() { return spectrum.data(); }
    const StereoComplex* getSpectrum() const { return spectrum.data(); }
    StereoComplex* getInverseResult() { return inverseResult.data(); }
    const StereoComplex* getInverseResult() const { return inverseResult.data(); }
    int32_t size() const { return static_cast<int32_t>(descriptor->size); }

protected:
    struct SizeDescriptor
    {
        int64_t size;      // N
        int64_t halfSize;  // N/2
        int64_t stages;    // log2(N/2), rounded down
        int64_t radix;     // 2
    };

    // True when print(start, count) may write: the range lies inside the N elements.
    bool printRangeValid(int32_t start, int32_t count) const;

    StereoComplexArray inverseResult;
    StereoComplexArray spectrum;
    std::unique_ptr<SizeDescriptor> descriptor;
    double sizeAsDouble;
};

class STARFFT : public STRFFT
{
public:
    explicit STARFFT(int32_t N);

    // `input`: N elements in the time-domain layout (left sample in the first float, right in
    // the second). Leaves the unscaled N-bin DFT of both channels in the spectrum.
    void forward(const StereoComplex* input);

    // `packedLowerHalf`: the first N/2 samples of each channel as N/4 packed pairs (element n:
    // left x[2n], left x[2n+1], right x[2n], right x[2n+1]); the other N/2 samples are 0. Leaves
    // the half spectrum (bins 0 .. N/2 - 1, bin 0 packed with the Nyquist value) in the
    // spectrum's first N/2 elements. (For N = 2 the one element holds the one sample of each
    // channel in its real lanes and zeros in its imaginary lanes.)
    void forwardZeroPaddedPacked(const StereoComplex* packedLowerHalf);

    // The vector form of the transform's kernels, chosen for this CPU at construction.
    VectorForm vectorForm() const { return plan.vectorForm(); }

    void print(int32_t start, int32_t count) override;
    void printAll() override;

private:
    StereoComplexArray workBuffer;   // N/2 elements: the packed half-size input, transformed in place
    StereoTransformPlan plan;
};

class STBRFFT : public STRFFT
{
public:
    explicit STBRFFT(int32_t N);

    // `bins`: N bins holding the spectra of two real signals (only bins 0 to N/2 are read).
    // Leaves N times the real samples of each channel in inverseResult as (left, 0, right, 0).
    // Overwrites bins 0 to N/2 of its argument with working values (the half-size spectrum).
    void inverse(StereoComplex* bins);

    // `halfSpectrum`: bins 0 .. N/2 - 1 with bin 0 packed as by forwardZeroPaddedPacked (left
    // unchanged). Leaves N/2 times the samples as N/2 packed pairs (element n: left x[2n],
    // left x[2n+1], right x[2n], right x[2n+1]) in inverseResult's first N/2 elements; the
    // samples themselves are these values times 2/N.
    void inversePacked(const StereoComplex* halfSpectrum);

    VectorForm vectorForm() const { return plan.vectorForm(); }

    void print(int32_t start, int32_t count) override;
    void printAll() override;

private:
    StereoTransformPlan plan;
};
