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

// Eight partial sums of `Vector`-wide runs of frames (lanes: left and right of consecutive
// positions), then pairs, then a last frame, so that the multiply-adds of consecutive runs need
// not wait for each other.
template <class Vector>
[[gnu::always_inline]] inline StereoFrame dotProduct(const StereoFrame* taps, const StereoFrame* frames, int32_t count,
                                                     StereoFrame first)
{
    if (count <= 0)
        return {};
    constexpr int framesPerVector = sizeof(Vector) / sizeof(StereoFrame);
    constexpr int lanes = 8;
    StereoFrame result{taps[0].left * first.left, taps[0].right * first.right};
    Vector sums[lanes] = {};
    int32_t n = 1;
    for (; n + framesPerVector * lanes <= count; n += framesPerVector * lanes)
        for (int lane = 0; lane < lanes; ++lane)
            sums[lane] += loadFrames(taps + n + framesPerVector * lane, Vector{})
                        * loadFrames(frames + n + framesPerVector * lane, Vector{});
    Vector total = ((sums[0] + sums[1]) + (sums[2] + sums[3])) + ((sums[4] + sums[5]) + (sums[6] + sums[7]));
    FramePairVector pairs = {};
    for (int i = 0; i < framesPerVector; i += 2)
        pairs += FramePairVector{total[2 * i], total[2 * i + 1], total[2 * i + 2], total[2 * i + 3]};
    for (; n + 2 <= count; n += 2)
        pairs += loadFrames(taps + n, FramePairVector{}) * loadFrames(frames + n, FramePairVector{});
    result.left += pairs[0] + pairs[2];
    result.right += pairs[1] + pairs[3];
    if (n < count) {
        result.left += taps[n].left * frames[n].left;
        result.right += taps[n].right * frames[n].right;
    }
    return result;
}

[[gnu::target("arch=x86-64-v4")]] StereoFrame dotProductAvx512(const StereoFrame* taps, const StereoFrame* frames,
                                                               int32_t count, StereoFrame first)
{
    return dotProduct<FrameQuads>(taps, frames, count, first);
}

[[gnu::target("arch=x86-64-v3")]] StereoFrame dotProductAvx2(const StereoFrame* taps, const StereoFrame* frames,
                                                             int32_t count, StereoFrame first)
{
    return dotProduct<FramePairVector>(taps, frames, count, first);
}

StereoFrame dotProductBaseline(const StereoFrame* taps, const StereoFrame* frames, int32_t count, StereoFrame first)
{
    return dotProduct<FramePairVector>(taps, frames, count, first);
}

} // namespace

StereoDotProduct chooseStereoDotProduct()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512vl"))
        return dotProductAvx512;
    return __builtin_cpu_supports("avx2") ? dotProductAvx2 : dotProductBaseline;
}
