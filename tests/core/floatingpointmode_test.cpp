// The block's floating-point mode on this CPU (MXCSR on x86-64, the FPCR on aarch64): with
// flushing set, a decaying filter state ends in exact zeros instead of passing through denormal
// numbers, and the thread's own mode comes back.
#include <gtest/gtest.h>

#include "core/floatingpointmode.h"

#include <cmath>
#include <cstdint>

namespace {

struct Decay
{
    bool passedDenormals = false;
    bool reachedZero = false;
};

// A one-pole low-pass in direct form, y = (1 - a) x + a y, struck once and left to ring down in
// silence: its state falls by the factor a each sample, into the denormal range below 2.2e-308
// and on to 0. (A state updated as y += (1 - a)(x - y), as integrators are, stops short of 0
// instead: once the flushed step is 0 it keeps a tiny normal value, no denormal either.)
Decay ringDown()
{
    volatile double pole = 0.9;  // read at run time: the decay happens on this CPU
    const double a = pole;
    double state = 0.0;
    Decay decay;
    double x = 1e-300;
    for (int n = 0; n < 100000 && !decay.reachedZero; ++n, x = 0.0) {
        state = (1.0 - a) * x + a * state;
        decay.passedDenormals |= std::fpclassify(state) == FP_SUBNORMAL;
        decay.reachedZero = state == 0.0;
    }
    return decay;
}

} // namespace

TEST(FloatingPointMode, ADecayingFilterStateReachesExactlyZeroWhileFlushing)
{
    const uint32_t threadMode = floatingpoint::controlWord() & ~floatingpoint::exceptionFlagBits;
    ASSERT_EQ(threadMode & floatingpoint::flushDenormalsBits, 0u) << "the test thread starts without flushing";
    EXPECT_TRUE(ringDown().passedDenormals) << "without flushing, the decay passes through denormal numbers";

    const uint32_t saved = floatingpoint::enableFlushDenormals();
    const Decay flushed = ringDown();
    floatingpoint::restoreMode(saved);

    EXPECT_TRUE(flushed.reachedZero);
    EXPECT_FALSE(flushed.passedDenormals);
    EXPECT_EQ(floatingpoint::controlWord() & ~floatingpoint::exceptionFlagBits, threadMode);
}
