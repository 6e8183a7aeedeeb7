#include "dsp/stereodotproduct.h"

#include "dsp/stereovector.h"

namespace {

[[gnu::always_inline]] inline FramePairVector loadPair(const StereoFrame* frames)
{
    return *reinterpret_cast<const FramePairVector*>(frames);
}

// Eight partial sums of two frames each (lanes: left and right of one position and the next),
// so that the multiply-adds of consecutive pairs need not wait for each other.
[[gnu::always_inline]] inline StereoFrame dotProduct(const StereoFrame* taps, const StereoFrame* frames, int32_t count,
                                                     StereoFrame first)
{
    if (count <= 0)
        return {};
    StereoFrame result{taps[0].left * first.left, taps[0].right * first.right};
    constexpr int lanes = 8;
    FramePairVector sums[lanes] = {};
    int32_t n = 1;
    for (; n + 2 * lanes <= count; n += 2 * lanes)
        for (int lane = 0; lane < lanes; ++lane)
            sums[lane] += loadPair(taps + n + 2 * lane) * loadPair(frames + n + 2 * lane);
    for (; n + 2 <= count; n += 2)
        sums[0] += loadPair(taps + n) * loadPair(frames + n);
    const FramePairVector total =
        ((sums[0] + sums[1]) + (sums[2] + sums[3])) + ((sums[4] + sums[5]) + (sums[6] + sums[7]));
    result.left += total[0] + total[2];
    result.right += total[1] + total[3];
    if (n < count) {
        result.left += taps[n].left * frames[n].left;
        result.right += taps[n].right * frames[n].right;
    }
    return result;
}

[[gnu::target("arch=x86-64-v3")]] StereoFrame dotProductAvx2(const StereoFrame* taps, const StereoFrame* frames,
                                                             int32_t count, StereoFrame first)
{
    return dotProduct(taps, frames, count, first);
}

StereoFrame dotProductBaseline(const StereoFrame* taps, const StereoFrame* frames, int32_t count, StereoFrame first)
{
    return dotProduct(taps, frames, count, first);
}

} // namespace

StereoDotProduct chooseStereoDotProduct()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? dotProductAvx2 : dotProductBaseline;
}
