#include "dsp/stereodotproduct.h"

#include "dsp/stereovector.h"

namespace {

[[gnu::always_inline]] inline FramePairVector loadPair(const StereoFrame* frames)
{
    return *reinterpret_cast<const FramePairVector*>(frames);
}

// Four partial sums of two frames each: lanes (left, right) of one position and the next.
[[gnu::always_inline]] inline StereoFrame dotProduct(const StereoFrame* taps, const StereoFrame* frames, int32_t count,
                                                     StereoFrame first)
{
    if (count <= 0)
        return {};
    StereoFrame result{taps[0].left * first.left, taps[0].right * first.right};
    FramePairVector sum0 = {}, sum1 = {}, sum2 = {}, sum3 = {};
    int32_t n = 1;
    for (; n + 8 <= count; n += 8) {
        sum0 += loadPair(taps + n) * loadPair(frames + n);
        sum1 += loadPair(taps + n + 2) * loadPair(frames + n + 2);
        sum2 += loadPair(taps + n + 4) * loadPair(frames + n + 4);
        sum3 += loadPair(taps + n + 6) * loadPair(frames + n + 6);
    }
    for (; n + 2 <= count; n += 2)
        sum0 += loadPair(taps + n) * loadPair(frames + n);
    const FramePairVector total = (sum0 + sum1) + (sum2 + sum3);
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
