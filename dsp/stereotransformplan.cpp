#include "dsp/stereotransformplan.h"

#include <cmath>
#include <stdexcept>

using namespace stereovector;

namespace {

// (cos, sin) of 2 pi k / n, computed in long double and exact at every eighth of a turn.
struct UnitRoot
{
    double c, s;
};

UnitRoot unitRoot(int64_t k, int64_t n)
{
    k %= n;
    if (k < 0)
        k += n;
    if ((4 * k) % n == 0) {
        switch ((4 * k) / n) {
        case 0: return {1.0, 0.0};
        case 1: return {0.0, 1.0};
        case 2: return {-1.0, 0.0};
        default: return {0.0, -1.0};
        }
    }
    const long double angle = 6.283185307179586476925286766559L * static_cast<long double>(k) / static_cast<long double>(n);
    if ((8 * k) % n == 0) {
        const double h = static_cast<double>(0.70710678118654752440084436210485L);
        const double c = std::cos(static_cast<double>(angle)) < 0.0 ? -h : h;
        const double s = std::sin(static_cast<double>(angle)) < 0.0 ? -h : h;
        return {c, s};
    }
    return {static_cast<double>(std::cos(angle)), static_cast<double>(std::sin(angle))};
}

using Stage = StereoTransformPlan::Stage;

// ---- Butterflies -------------------------------------------------------------------------------

// Stores a forward butterfly's four outputs at out[0], out[Q], out[2Q], out[3Q], the last three
// through the twiddles w (none for j = 0).
[[gnu::always_inline]] inline void storeTwiddled(StereoComplex* out, int32_t Q, StereoVector y0, StereoVector y1,
                                                 StereoVector y2, StereoVector y3, const ComplexFactor* w)
{
    store(out[0], y0);
    if (w == nullptr) {
        store(out[Q], y1);
        store(out[2 * Q], y2);
        store(out[3 * Q], y3);
    } else {
        store(out[Q], times(y1, w[0]));
        store(out[2 * Q], times(y2, w[1]));
        store(out[3 * Q], times(y3, w[2]));
    }
}

// Forward radix-4 butterfly over x[0], x[Q], x[2Q], x[3Q]: the four sums of the quarters with
// the powers of -j, then the twiddles W^0, W^j, W^2j, W^3j (w: the last three, or null for j = 0).
[[gnu::always_inline]] inline void forwardButterfly4(StereoComplex* x, int32_t Q, const ComplexFactor* w)
{
    const StereoVector a0 = load(x[0]), a1 = load(x[Q]), a2 = load(x[2 * Q]), a3 = load(x[3 * Q]);
    const StereoVector b0 = a0 + a2, b1 = a0 - a2, b2 = a1 + a3, b3 = timesMinusJ(a1 - a3);
    storeTwiddled(x, Q, b0 + b2, b1 + b3, b0 - b2, b1 - b3, w);
}

// The same with x[2Q] = x[3Q] = 0, reading a0, a1 from `in` and writing all four to `out`.
[[gnu::always_inline]] inline void forwardButterfly4HalfZero(const StereoComplex* in, StereoComplex* out, int32_t Q,
                                                             const ComplexFactor* w)
{
    const StereoVector a0 = load(in[0]), a1 = load(in[Q]);
    const StereoVector b3 = timesMinusJ(a1);
    storeTwiddled(out, Q, a0 + a1, a0 + b3, a0 - a1, a0 - b3, w);
}

// The transpose of forwardButterfly4 with conjugate twiddles (w holds them), for the inverse.
[[gnu::always_inline]] inline void inverseButterfly4(StereoComplex* x, int32_t Q, const ComplexFactor* w)
{
    StereoVector a0 = load(x[0]), a1 = load(x[Q]), a2 = load(x[2 * Q]), a3 = load(x[3 * Q]);
    if (w != nullptr) {
        a1 = times(a1, w[0]);
        a2 = times(a2, w[1]);
        a3 = times(a3, w[2]);
    }
    const StereoVector b0 = a0 + a2, b1 = a0 - a2, b2 = a1 + a3, b3 = timesPlusJ(a1 - a3);
    store(x[0], b0 + b2);
    store(x[Q], b1 + b3);
    store(x[2 * Q], b0 - b2);
    store(x[3 * Q], b1 - b3);
}

[[gnu::always_inline]] inline void butterfly2(StereoComplex* x)
{
    const StereoVector a = load(x[0]), b = load(x[1]);
    store(x[0], a + b);
    store(x[1], a - b);
}

// ---- Stages ------------------------------------------------------------------------------------

// One stage in either direction: `butterfly4` is forwardButterfly4 or inverseButterfly4 (the
// radix-2 stage is its own transpose).
template <void (*butterfly4)(StereoComplex*, int32_t, const ComplexFactor*)>
[[gnu::always_inline]] inline void runStage(StereoComplex* data, int32_t M, const Stage& stage)
{
    const int32_t L = stage.span;
    if (stage.radix == 2) {
        for (int32_t base = 0; base < M; base += 2)
            butterfly2(data + base);
        return;
    }
    const int32_t Q = L / 4;
    for (int32_t base = 0; base < M; base += L) {
        StereoComplex* x = data + base;
        butterfly4(x, Q, nullptr);
        for (int32_t j = 1; j < Q; ++j)
            butterfly4(x + j, Q, stage.factors + 3 * (j - 1));
    }
}

[[gnu::always_inline]] inline void forwardStagesImpl(StereoComplex* data, int32_t M, const Stage* stages,
                                                     int32_t stageCount, int32_t firstStage)
{
    for (int32_t s = firstStage; s < stageCount; ++s)
        runStage<forwardButterfly4>(data, M, stages[s]);
}

[[gnu::always_inline]] inline void forwardZeroPaddedImpl(const StereoComplex* lowerHalf, StereoComplex* data,
                                                         int32_t M, const Stage* stages, int32_t stageCount)
{
    // The first stage is radix 4 over the whole length (M >= 4): its upper two quarters are the
    // zero padding.
    const Stage& first = stages[0];
    const int32_t Q = M / 4;
    forwardButterfly4HalfZero(lowerHalf, data, Q, nullptr);
    for (int32_t j = 1; j < Q; ++j)
        forwardButterfly4HalfZero(lowerHalf + j, data + j, Q, first.factors + 3 * (j - 1));
    forwardStagesImpl(data, M, stages, stageCount, 1);
}

[[gnu::always_inline]] inline void inverseStagesImpl(StereoComplex* data, int32_t M, const Stage* stages,
                                                     int32_t stageCount)
{
    for (int32_t s = stageCount - 1; s >= 0; --s)
        runStage<inverseButterfly4>(data, M, stages[s]);
}

// ---- Real split steps --------------------------------------------------------------------------
//
// Forward, for the pair (k, M - k) with A = Z[k], B = Z[M - k] and U = -j W(k) / 2:
//   X[k] = (A + conj B)/2 + U (A - conj B),   X[M - k] = conj((A + conj B)/2 - U (A - conj B)).
// Inverse, with A = X[k], B = X[M - k] and V = j conj(W(k)) / 2: the same two lines give Z[k] and
// Z[M - k]. (Halving is exact, so the factor 1/2 may sit where it is cheapest.)

[[gnu::always_inline]] inline void splitPair(const StereoVector& a, const StereoVector& b, const ComplexFactor& factor,
                                             StereoVector& lower, StereoVector& upper)
{
    const StereoVector conjB = conjugate(b);
    const StereoVector half = (a + conjB) * broadcast(0.5);
    const StereoVector t = times(a - conjB, factor);
    lower = half + t;
    upper = conjugate(half - t);
}

[[gnu::always_inline]] inline void forwardSplitImpl(const StereoComplex* z, StereoComplex* x, int32_t M,
                                                    const int32_t* position, const ComplexFactor* factors,
                                                    bool packNyquist)
{
    // k = 0: DC = Re Z0 + Im Z0, Nyquist = Re Z0 - Im Z0 (both real).
    const StereoVector z0 = load(z[position[0]]);
    const StereoVector flipped = flipSigns(imaginaryParts(z0), StereoLanes{0, signBit, 0, signBit});
    const StereoVector dcAndNyquist = realParts(z0) + flipped;  // (DC, Nyquist) per channel
    if (packNyquist) {
        store(x[0], dcAndNyquist);
    } else {
        x[0] = {dcAndNyquist[0], 0.0, dcAndNyquist[2], 0.0};
        x[M] = {dcAndNyquist[1], 0.0, dcAndNyquist[3], 0.0};
    }
    for (int32_t k = 1; 2 * k < M; ++k) {
        StereoVector lower, upper;
        splitPair(load(z[position[k]]), load(z[position[M - k]]), factors[k], lower, upper);
        store(x[k], lower);
        store(x[M - k], upper);
    }
    if (M >= 2) {
        const int32_t k = M / 2;
        StereoVector lower, upper;
        const StereoVector a = load(z[position[k]]);
        splitPair(a, a, factors[k], lower, upper);
        store(x[k], lower);
    }
}

[[gnu::always_inline]] inline void inverseSplitImpl(const StereoComplex* x, const StereoComplex& bin0,
                                                    const StereoComplex& binM, StereoComplex* z, int32_t M,
                                                    const int32_t* index, const ComplexFactor* factors,
                                                    StereoComplex* workingTop)
{
    // Read every input before writing: z may be x itself (natural order, in place).
    StereoVector lower, upper;
    splitPair(load(bin0), load(binM), factors[0], lower, upper);
    for (int32_t k = 1; 2 * k < M; ++k) {
        StereoVector pairLower, pairUpper;
        splitPair(load(x[k]), load(x[M - k]), factors[k], pairLower, pairUpper);
        store(z[index[k]], pairLower);
        store(z[index[M - k]], pairUpper);
    }
    if (M >= 2) {
        const int32_t k = M / 2;
        StereoVector middle, unused;
        const StereoVector a = load(x[k]);
        splitPair(a, a, factors[k], middle, unused);
        store(z[index[k]], middle);
    }
    store(z[index[0]], lower);
    if (workingTop != nullptr)
        store(*workingTop, upper);
}

} // namespace

// One set of entry points per instruction set; the plan calls through the set it picked.
struct StereoTransformPlan::Kernels
{
    VectorForm form;
    void (*forward)(StereoComplex*, int32_t, const Stage*, int32_t, int32_t);
    void (*forwardZeroPadded)(const StereoComplex*, StereoComplex*, int32_t, const Stage*, int32_t);
    void (*inverse)(StereoComplex*, int32_t, const Stage*, int32_t);
    void (*forwardSplit)(const StereoComplex*, StereoComplex*, int32_t, const int32_t*, const ComplexFactor*, bool);
    void (*inverseSplit)(const StereoComplex*, const StereoComplex&, const StereoComplex&, StereoComplex*, int32_t,
                         const int32_t*, const ComplexFactor*, StereoComplex*);
};

namespace {

#define MORLIX_TRANSFORM_KERNELS(suffix, form, attributes)                                                        \
    attributes void forward##suffix(StereoComplex* d, int32_t M, const Stage* s, int32_t n, int32_t first)       \
    {                                                                                                             \
        forwardStagesImpl(d, M, s, n, first);                                                                     \
    }                                                                                                             \
    attributes void forwardZeroPadded##suffix(const StereoComplex* h, StereoComplex* d, int32_t M, const Stage* s, \
                                              int32_t n)                                                          \
    {                                                                                                             \
        forwardZeroPaddedImpl(h, d, M, s, n);                                                                     \
    }                                                                                                             \
    attributes void inverse##suffix(StereoComplex* d, int32_t M, const Stage* s, int32_t n)                      \
    {                                                                                                             \
        inverseStagesImpl(d, M, s, n);                                                                            \
    }                                                                                                             \
    attributes void forwardSplit##suffix(const StereoComplex* z, StereoComplex* x, int32_t M, const int32_t* p,  \
                                         const ComplexFactor* f, bool pack)                                       \
    {                                                                                                             \
        forwardSplitImpl(z, x, M, p, f, pack);                                                                    \
    }                                                                                                             \
    attributes void inverseSplit##suffix(const StereoComplex* x, const StereoComplex& b0, const StereoComplex& bM, \
                                         StereoComplex* z, int32_t M, const int32_t* i, const ComplexFactor* f,   \
                                         StereoComplex* top)                                                      \
    {                                                                                                             \
        inverseSplitImpl(x, b0, bM, z, M, i, f, top);                                                             \
    }                                                                                                             \
    const StereoTransformPlan::Kernels kernels##suffix = {VectorForm::form, forward##suffix,                     \
                                                          forwardZeroPadded##suffix,                             \
                                                          inverse##suffix, forwardSplit##suffix,                 \
                                                          inverseSplit##suffix};

#if defined(__x86_64__)
MORLIX_TRANSFORM_KERNELS(Avx2, x86_64_v3, [[MORLIX_BUILT_FOR_X86_64_V3]])
#endif
MORLIX_TRANSFORM_KERNELS(Baseline, baseline, )

#undef MORLIX_TRANSFORM_KERNELS

const StereoTransformPlan::Kernels* chooseKernels()
{
    switch (vectorforms::formToRun(StereoTransformPlan::widestVectorForm)) {
#if defined(__x86_64__)
    case VectorForm::x86_64_v3: return &kernelsAvx2;
#endif
    default: return &kernelsBaseline;
    }
}

std::size_t checkedPointCount(int32_t M)
{
    if (M < 1 || (M & (M - 1)) != 0)
        throw std::invalid_argument("transform size must be a power of two");
    return static_cast<std::size_t>(M);
}

} // namespace

StereoTransformPlan::StereoTransformPlan(int32_t M, Direction direction)
    : pointCount(M),
      binPositions(checkedPointCount(M)),
      identity(static_cast<std::size_t>(M)),
      kernels(chooseKernels())
{
    // Stages, longest span first: radix 4 while four or more points remain, then radix 2.
    int32_t factorCount = 0;
    for (int32_t span = M; span > 1;) {
        const int32_t radix = span >= 4 ? 4 : 2;
        stages.push_back({span, radix, nullptr});
        if (radix == 4)
            factorCount += 3 * (span / 4 - 1);
        span /= radix;
    }
    // Forward twiddles exp(-j 2 pi q j / span); the inverse uses their conjugates.
    const double sign = direction == Direction::forward ? -1.0 : 1.0;
    stageFactors = std::make_unique<ComplexFactor[]>(static_cast<std::size_t>(factorCount > 0 ? factorCount : 1));
    ComplexFactor* next = stageFactors.get();
    for (Stage& stage : stages) {
        if (stage.radix != 4)
            continue;
        stage.factors = next;
        for (int32_t j = 1; j < stage.span / 4; ++j)
            for (int32_t q = 1; q <= 3; ++q) {
                const UnitRoot w = unitRoot(static_cast<int64_t>(q) * j, stage.span);
                *next++ = ComplexFactor::of(w.c, sign * w.s);
            }
    }

    // Position p = d1 (M / r1) + d2 (M / (r1 r2)) + ... holds bin d1 + r1 d2 + r1 r2 d3 + ...
    for (int32_t p = 0; p < M; ++p) {
        int32_t rest = p, block = M, weight = 1, bin = 0;
        for (const Stage& stage : stages) {
            block /= stage.radix;
            bin += weight * (rest / block);
            rest %= block;
            weight *= stage.radix;
        }
        binPositions[static_cast<std::size_t>(bin)] = p;
        identity[static_cast<std::size_t>(p)] = p;
    }

    // Split factors for k = 0 .. M/2, with W(k) = exp(-j 2 pi k / 2M) = c - j s:
    // forward -j W(k) / 2 = (-s - j c) / 2, inverse j conj(W(k)) / 2 = (-s + j c) / 2.
    splitFactors = std::make_unique<ComplexFactor[]>(static_cast<std::size_t>(M / 2 + 1));
    for (int32_t k = 0; k <= M / 2; ++k) {
        const UnitRoot w = unitRoot(k, 2 * static_cast<int64_t>(M));
        splitFactors[static_cast<std::size_t>(k)] =
            direction == Direction::forward ? ComplexFactor::of(-0.5 * w.s, -0.5 * w.c)
                                            : ComplexFactor::of(-0.5 * w.s, 0.5 * w.c);
    }
}

VectorForm StereoTransformPlan::vectorForm() const
{
    return kernels->form;
}

void StereoTransformPlan::forwardTransform(StereoComplex* data) const
{
    kernels->forward(data, pointCount, stages.data(), static_cast<int32_t>(stages.size()), 0);
}

void StereoTransformPlan::forwardTransformOfZeroPadded(const StereoComplex* lowerHalf, StereoComplex* data) const
{
    if (pointCount < 4) {
        // Too short for the radix-4 first stage: pad and transform as usual. (For M = 1 the one
        // element is the whole input; its caller keeps the padded lanes zero.)
        const int32_t given = pointCount == 1 ? 1 : pointCount / 2;
        for (int32_t n = 0; n < pointCount; ++n)
            data[n] = n < given ? lowerHalf[n] : StereoComplex{};
        forwardTransform(data);
        return;
    }
    kernels->forwardZeroPadded(lowerHalf, data, pointCount, stages.data(), static_cast<int32_t>(stages.size()));
}

void StereoTransformPlan::inverseTransform(StereoComplex* data) const
{
    kernels->inverse(data, pointCount, stages.data(), static_cast<int32_t>(stages.size()));
}

void StereoTransformPlan::forwardSplit(const StereoComplex* scrambled, StereoComplex* spectrum,
                                       bool packNyquist) const
{
    kernels->forwardSplit(scrambled, spectrum, pointCount, binPositions.data(), splitFactors.get(), packNyquist);
}

void StereoTransformPlan::inverseSplit(const StereoComplex* spectrum, const StereoComplex& bin0,
                                       const StereoComplex& binM, StereoComplex* z, const int32_t* index,
                                       StereoComplex* workingTop) const
{
    kernels->inverseSplit(spectrum, bin0, binM, z, pointCount, index, splitFactors.get(), workingTop);
}
