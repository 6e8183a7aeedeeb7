#include "dsp/stereodotproduct.h"

#include "dsp/stereovector.h"

namespace {

// Four frames in a row, for the AVX-512 form: FrameQuads in registers, read from frames at any
// 16-byte boundary through UnalignedFrameQuad. (Attributes do not survive a template argument,
// so each width has its own load.)
typedef double FrameQuads __attribute__((vector_size(64)));
typedef double UnalignedFrameQuad __attribute__((vector_size(64), aligned(16), may_alias));

[[gnu::always_inline]] inline FrameQuads loadFrames(const StereoFrame* frames, FrameQuads)
{
    return *reinterpret_cast<const UnalignedFrameQuad*>(frames);
}

[[gnu::always_inline]] inline FramePairVector loadFrames(const StereoFrame* frames, FramePairVector)
{
    return *reinterpret_cast<const FramePairVector*>(frames);
}

[[gnu::always_inline]] inline StereoFramePair loadFrame(const StereoFrame* frame)
{
    return *reinterpret_cast<const StereoFramePair*>(frame);
}

// Eight partial sums of `Vector`-wide runs of frames (lanes: left and right of consecutive
// positions), so that the multiply-adds of consecutive runs need not wait for each other. The
// whole vectors left after the last full round of eight go to partial sums of their own as well
// (added one after the other into one register they would form a chain of dependent
// multiply-adds: the 128-tap head's last 31 taps cost as much as its other 96 that way), then a
// pair and a last frame.
template <class Vector>
[[gnu::always_inline]] inline StereoFramePair dotProduct(const StereoFrame* taps, const StereoFrame* frames,
                                                         int32_t count)
{
    constexpr int framesPerVector = sizeof(Vector) / sizeof(StereoFrame);
    constexpr int lanes = 8;
    Vector sums[lanes] = {};
    int32_t n = 0;
    for (; n + framesPerVector * lanes <= count; n += framesPerVector * lanes)
        for (int lane = 0; lane < lanes; ++lane)
            sums[lane] += loadFrames(taps + n + framesPerVector * lane, Vector{})
                        * loadFrames(frames + n + framesPerVector * lane, Vector{});
    // Every lane index below is a constant, so the sums stay in registers.
    auto addVector = [&](int lane) {
        const int32_t at = n + framesPerVector * lane;
        sums[lane] += loadFrames(taps + at, Vector{}) * loadFrames(frames + at, Vector{});
    };
    static_assert(lanes == 8);
    const int32_t wholeVectors = count > n ? (count - n) / framesPerVector : 0;  // 0 to lanes - 1
    switch (wholeVectors) {
    case 7: addVector(6); [[fallthrough]];
    case 6: addVector(5); [[fallthrough]];
    case 5: addVector(4); [[fallthrough]];
    case 4: addVector(3); [[fallthrough]];
    case 3: addVector(2); [[fallthrough]];
    case 2: addVector(1); [[fallthrough]];
    case 1: addVector(0); [[fallthrough]];
    default: break;
    }
    n += framesPerVector * wholeVectors;
    Vector total = ((sums[0] + sums[1]) + (sums[2] + sums[3])) + ((sums[4] + sums[5]) + (sums[6] + sums[7]));
    FramePairVector pairs = {};
    for (int i = 0; i < framesPerVector; i += 2)
        pairs += FramePairVector{total[2 * i], total[2 * i + 1], total[2 * i + 2], total[2 * i + 3]};
    if (framesPerVector > 2 && n + 2 <= count) {
        pairs += loadFrames(taps + n, FramePairVector{}) * loadFrames(frames + n, FramePairVector{});
        n += 2;
    }
    StereoFramePair result = StereoFramePair{pairs[0], pairs[1]} + StereoFramePair{pairs[2], pairs[3]};
    if (n < count)
        result += loadFrame(taps + n) * loadFrame(frames + n);
    return result;
}

#if defined(__x86_64__)
[[MORLIX_BUILT_FOR_X86_64_V4]] StereoFramePair dotProductAvx512(const StereoFrame* taps, const StereoFrame* frames,
                                                                int32_t count)
{
    return dotProduct<FrameQuads>(taps, frames, count);
}

[[MORLIX_BUILT_FOR_X86_64_V3]] StereoFramePair dotProductAvx2(const StereoFrame* taps, const StereoFrame* frames,
                                                              int32_t count)
{
    return dotProduct<FramePairVector>(taps, frames, count);
}
#endif

StereoFramePair dotProductBaseline(const StereoFrame* taps, const StereoFrame* frames, int32_t count)
{
    return dotProduct<FramePairVector>(taps, frames, count);
}

} // namespace

StereoDotProduct stereoDotProduct(VectorForm form)
{
    switch (form) {
#if defined(__x86_64__)
    case VectorForm::x86_64_v4: return dotProductAvx512;
    case VectorForm::x86_64_v3: return dotProductAvx2;
#endif
    case VectorForm::baseline: break;
    }
    return dotProductBaseline;
}

ChosenStereoDotProduct chooseStereoDotProduct()
{
    const VectorForm form = vectorforms::formToRun(widestStereoDotProductForm);
    return {form, stereoDotProduct(form)};
}
