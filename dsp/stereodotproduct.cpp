#include "dsp/stereodotproduct.h"

#include "dsp/doublepair.h"

StereoSum stereoDotProductBackwards(const StereoComplex* taps, const StereoComplex* newestFrame,
                                    int32_t count)
{
    DoublePair sum0 = {0.0, 0.0}, sum1 = {0.0, 0.0}, sum2 = {0.0, 0.0}, sum3 = {0.0, 0.0};
    int32_t n = 0;
    for (; n + 4 <= count; n += 4) {
        sum0 += lowerPair(taps[n]) * lowerPair(newestFrame[-n]);
        sum1 += lowerPair(taps[n + 1]) * lowerPair(newestFrame[-n - 1]);
        sum2 += lowerPair(taps[n + 2]) * lowerPair(newestFrame[-n - 2]);
        sum3 += lowerPair(taps[n + 3]) * lowerPair(newestFrame[-n - 3]);
    }
    for (; n < count; ++n)
        sum0 += lowerPair(taps[n]) * lowerPair(newestFrame[-n]);
    const DoublePair total = (sum0 + sum1) + (sum2 + sum3);
    return {total[0], total[1]};
}
