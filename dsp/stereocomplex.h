#pragma once

// StereoComplex: the element of every FFT and convolver buffer.
//
// Four 64-bit floats, 32 bytes, 32-byte aligned: left real, left imaginary, right real, right
// imaginary. In a spectrum an element holds one bin of both channels. In the convolvers'
// time-domain buffers it holds a real stereo frame in its first two floats (left, right) and
// the other two are not read; the accessors frameLeft/frameRight name that view.
//
// StereoComplexArray owns a fixed-size, zero-initialised, 32-byte aligned array of them. It is
// allocated once (construction) and never resized, so nothing allocates while audio runs.

#include <cstddef>
#include <memory>
#include <new>

struct alignas(32) StereoComplex
{
    double leftRe = 0.0;
    double leftIm = 0.0;
    double rightRe = 0.0;
    double rightIm = 0.0;

    // Time-domain view: a real stereo frame in the first two floats.
    double& frameLeft() { return leftRe; }
    double& frameRight() { return leftIm; }
    double frameLeft() const { return leftRe; }
    double frameRight() const { return leftIm; }
};

static_assert(sizeof(StereoComplex) == 32 && alignof(StereoComplex) == 32);

class StereoComplexArray
{
public:
    // `count` zero elements; throws std::bad_alloc (or std::bad_array_new_length) on failure.
    explicit StereoComplexArray(std::size_t count)
        : elements(new StereoComplex[count]()), elementCount(count)
    {
    }

    StereoComplex& operator[](std::size_t index) { return elements[index]; }
    const StereoComplex& operator[](std::size_t index) const { return elements[index]; }
    StereoComplex* data() { return elements.get(); }
    const StereoComplex* data() const { return elements.get(); }
    std::size_t size() const { return elementCount; }

    // Zeros every float of every element.
    void clear()
    {
        for (std::size_t i = 0; i < elementCount; ++i)
            elements[i] = StereoComplex{};
    }

private:
    std::unique_ptr<StereoComplex[]> elements;
    std::size_t elementCount;
};
