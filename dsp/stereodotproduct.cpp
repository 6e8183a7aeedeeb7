#include "dsp/stereodotproduct.h"

namespace {

// Two doubles (left, right) as one SSE2 register; may alias the StereoComplex floats.
typedef double StereoPair __attribute__((vector_size(16), aligned(16), may_alias));

inline StereoPair load(const StereoComplex& element)
{
    return *reinterpret_cast<const StereoPair*>(&element.leftRe);
}

} // namespace

StereoSum stereoDotProductBackwards(const StereoComplex* taps, const StereoComplex* newestFrame,
                                    int32_t count)
{
    StereoPair sum0 = {0.0, 0.0}, sum1 = {0.0, 0.0}, sum2 = {0.0, 0.0}, sum3 = {0.0, 0.0};
    int32_t n = 0;
    for (; n + 4 <= count; n += 4) {
        sum0 += load(taps[n]) * load(newestFrame[-n]);
        sum1 += load(taps[n + 1]) * load(newestFrame[-n - 1]);
        sum2 += load(taps[n + 2]) * load(newestFrame[-n - 2]);
        sum3 += load(taps[n + 3]) * load(newestFrame[-n - 3]);
    }
    for (; n < count; ++n)
        sum0 += load(taps[n]) * load(newestFrame[-n]);
    const StereoPair total = (sum0 + sum1) + (sum2 + sum3);
    return {total[0], total[1]};
}
