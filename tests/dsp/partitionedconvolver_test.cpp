#include "dsp/partitionedconvolver.h"

#include "convolution_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using impulse_responses::storedResponse;

struct Engine
{
    const char* name;
    int segmentLength, partitionSize, segmentStart;
    int lag() const { return 2 * partitionSize - 1; }
};

// The engines of the impulse-response stage.
const Engine engineA{"A", 2048, 64, 0};
const Engine engineB{"B", 2048, 64, 128};
const Engine engineC{"C", 512, 64, 0};
const Engine engineD{"D", 512, 64, 128};
const Engine engineE{"E", 8192, 256, 512};

PartitionedConvolver makeEngine(const Engine& e, int toneLeft, int toneRight, int rateHz)
{
    return PartitionedConvolver(toneLeft, toneRight, rateHz, 8704, e.segmentLength,
                                e.partitionSize, e.segmentStart);
}

struct Output
{
    std::vector<double> left, right;
};

// Output read after each frame's processSample, as the amplifier chain reads it.
Output run(PartitionedConvolver& engine, const std::vector<double>& left,
           const std::vector<double>& right, size_t from = 0, size_t to = SIZE_MAX)
{
    Output out;
    for (size_t t = from; t < std::min(to, left.size()); ++t) {
        engine.processSample(left[t], right[t]);
        out.left.push_back(engine.getOutputLeft());
        out.right.push_back(engine.getOutputRight());
    }
    return out;
}

double largest(const std::vector<double>& v)
{
    double m = 0.0;
    for (double x : v)
        m = std::max(m, std::fabs(x));
    return m;
}

// Largest deviation from `want` over frames [from, to), relative to the largest wanted value.
double relativeError(const std::vector<double>& got, const std::vector<double>& want, size_t from,
                     size_t to)
{
    double error = 0.0;
    for (size_t t = from; t < to; ++t)
        error = std::max(error, std::fabs(got[t] - want[t]));
    return error / largest(want);
}

class EngineConfigurations : public ::testing::TestWithParam<Engine> {};

TEST_P(EngineConfigurations, MatchBruteForceConvolutionAtLag2BMinus1)
{
    const Engine e = GetParam();
    const int frames = 3 * e.segmentLength + e.lag() + 100;
    const std::vector<double> left = convtest::randomSignal(frames, 11);
    const std::vector<double> right = convtest::randomSignal(frames, 12);
    PartitionedConvolver engine = makeEngine(e, 7, 20, 88200);  // models 8 and 22, band 2
    const Output out = run(engine, left, right);

    const auto wantLeft = convtest::bruteForce(left, storedResponse(4 * 8 + 2) + e.segmentStart,
                                               e.segmentLength, e.lag());
    const auto wantRight = convtest::bruteForce(right, storedResponse(4 * 22 + 2) + e.segmentStart,
                                                e.segmentLength, e.lag());
    EXPECT_LT(relativeError(out.left, wantLeft, 0, frames), 1e-9) << e.name;
    EXPECT_LT(relativeError(out.right, wantRight, 0, frames), 1e-9) << e.name;
    for (int t = 0; t < e.lag(); ++t) {  // nothing before the lag, whatever the input
        ASSERT_EQ(out.left[t], 0.0) << t;
        ASSERT_EQ(out.right[t], 0.0) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(CoreEngines, EngineConfigurations,
                         ::testing::Values(engineA, engineB, engineC, engineD, engineE),
                         [](const auto& info) { return std::string("Engine") + info.param.name; });

TEST(PartitionedConvolver, ImpulseAtAnyBlockPhaseComesOutAfterTheSameLag)
{
    struct Case
    {
        Engine engine;
        int impulseTime;
        double gain;
    };
    const Case cases[] = {
        {engineC, 0, 1.0}, {engineC, 37, 1.0}, {engineC, 63, 1.0}, {engineC, 64, 1.0},
        {engineC, 200, 0.5}, {engineD, 5, 1.0},  // D: the first tap out is IR[128]
    };
    for (const Case& c : cases) {
        const Engine& e = c.engine;
        PartitionedConvolver engine = makeEngine(e, 12, 12, 44100);  // model 13, band 0
        engine.setGain(c.gain);
        const int frames = c.impulseTime + e.lag() + e.segmentLength + 200;
        std::vector<double> left(frames, 0.0);
        left[c.impulseTime] = 1.0;
        const Output out = run(engine, left, std::vector<double>(frames, 0.0));

        const double* ir = storedResponse(4 * 13) + e.segmentStart;
        for (int t = 0; t < frames; ++t) {
            const int d = t - c.impulseTime - e.lag();
            const double want = d >= 0 && d < e.segmentLength ? c.gain * ir[d] : 0.0;
            ASSERT_NEAR(out.left[t], want, 1e-13) << e.name << " impulse " << c.impulseTime << " t " << t;
            ASSERT_EQ(out.right[t], 0.0) << e.name;  // the channels never mix
        }
    }
}

// A tone change replaces the copied taps at once; the partition spectra follow one per block.
TEST(PartitionedConvolver, ToneChangeTakesOverWithinPartitionCountPlusThreeBlocks)
{
    for (const Engine& e : {engineC, engineA}) {
        const int B = e.partitionSize;
        const int P = e.segmentLength / B;
        const int changeBlock = P + 2;  // after the ring has filled
        const int changeFrame = changeBlock * B + 23;
        const int frames = (changeBlock + P + 6) * B;
        const std::vector<double> left = convtest::randomSignal(frames, 21);
        const std::vector<double> right = convtest::randomSignal(frames, 22);

        PartitionedConvolver engine = makeEngine(e, 0, 1, 48000);
        Output out = run(engine, left, right, 0, changeFrame);
        engine.selectImpulseResponses(3, 4, 48000);
        const Output after = run(engine, left, right, changeFrame);
        out.left.insert(out.left.end(), after.left.begin(), after.left.end());
        out.right.insert(out.right.end(), after.right.begin(), after.right.end());

        auto reference = [&](const std::vector<double>& x, int response) {
            return convtest::bruteForce(x, storedResponse(response) + e.segmentStart,
                                        e.segmentLength, e.lag());
        };
        const size_t oldUntil = static_cast<size_t>((changeBlock + 1) * B);
        const size_t newFrom = static_cast<size_t>((changeBlock + P + 3) * B);
        EXPECT_LT(relativeError(out.left, reference(left, 1), 0, oldUntil), 1e-9) << e.name;
        EXPECT_LT(relativeError(out.right, reference(right, 5), 0, oldUntil), 1e-9) << e.name;
        EXPECT_LT(relativeError(out.left, reference(left, 13), newFrom, frames), 1e-9) << e.name;
        EXPECT_LT(relativeError(out.right, reference(right, 17), newFrom, frames), 1e-9) << e.name;
        // In between the output is neither response alone.
        EXPECT_GT(relativeError(out.left, reference(left, 13), oldUntil, newFrom), 1e-3) << e.name;
    }
}

TEST(PartitionedConvolver, ReloadKeepsEveryBufferAndPosition)
{
    const std::vector<double> left = convtest::randomSignal(1500, 31);
    const std::vector<double> right = convtest::randomSignal(1500, 32);
    PartitionedConvolver plain = makeEngine(engineC, 5, 6, 44100);
    PartitionedConvolver reloaded = makeEngine(engineC, 5, 6, 44100);
    const Output first = run(plain, left, right);
    Output second = run(reloaded, left, right, 0, 700);
    reloaded.reload(5, 6, 44100);
    const Output rest = run(reloaded, left, right, 700);
    second.left.insert(second.left.end(), rest.left.begin(), rest.left.end());
    EXPECT_EQ(first.left, second.left);
}

TEST(PartitionedConvolver, ClearDropsTheBlockBuffersButKeepsTheRings)
{
    const Engine e = engineC;
    const int B = e.partitionSize;
    const int clearFrame = 12 * B;  // a block boundary
    const int frames = clearFrame + 10 * B;
    const std::vector<double> left = convtest::randomSignal(frames, 41);
    PartitionedConvolver engine = makeEngine(e, 9, 9, 44100);
    Output out = run(engine, left, left, 0, clearFrame);
    engine.clear();
    EXPECT_EQ(engine.getOutputLeft(), 0.0);
    const Output after = run(engine, left, left, clearFrame);
    out.left.insert(out.left.end(), after.left.begin(), after.left.end());

    // The cleared output block and its overlap are lost; the block after next is complete
    // again because the spectra in the rings survived.
    const auto want = convtest::bruteForce(left, storedResponse(4 * 9) + e.segmentStart,
                                           e.segmentLength, e.lag());
    EXPECT_LT(relativeError(out.left, want, clearFrame + 2 * B - 1, frames), 1e-9);
}

TEST(PartitionedConvolver, BuiltAbove96kHzIsSilentUntilABandIsSelected)
{
    PartitionedConvolver engine = makeEngine(engineC, 4, 4, 192000);
    const std::vector<double> x = convtest::randomSignal(600, 51);
    const Output out = run(engine, x, x);
    EXPECT_EQ(largest(out.left), 0.0);
    EXPECT_EQ(largest(out.right), 0.0);
}

TEST(PartitionedConvolver, RejectsSizesOutsideTheDataModel)
{
    struct Sizes
    {
        int irLength, segmentLength, partitionSize, segmentStart;
    };
    const Sizes rejected[] = {
        {8704, 512, 48, 0},     // B not a power of two
        {8704, 768, 64, 0},     // segment not a power of two
        {8704, 32, 64, 0},      // segment shorter than one partition
        {8704, 512, 0, 0},
        {8704, 512, 64, -64},
        {8704, 8192, 256, 768},  // runs past the response
        {9000, 8192, 256, 512},  // longer than the stored responses
    };
    for (const Sizes& s : rejected)
        EXPECT_THROW((PartitionedConvolver{4, 4, 44100, s.irLength, s.segmentLength,
                                           s.partitionSize, s.segmentStart}),
                     std::invalid_argument)
            << s.segmentLength << "/" << s.partitionSize << "/" << s.segmentStart;
    EXPECT_THROW((SpectralAccumulator{96, 32}), std::invalid_argument);
    EXPECT_THROW((SpectralAccumulator{64, 128}), std::invalid_argument);
}

} // namespace
