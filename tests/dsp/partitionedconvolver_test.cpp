#include "dsp/partitionedconvolver.h"

#include "convolution_reference.h"
#include "tests/support/vectorformtests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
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

void PrintTo(const Engine& e, std::ostream* os)
{
    *os << e.name;
}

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

// The engines' transforms and sums in each vector form this CPU runs.
constexpr VectorForm widestEngineForm = std::max(StereoTransformPlan::widestVectorForm,
                                                 SpectralAccumulator::widestVectorForm);

class EngineConfigurations : public testsupport::CasesInEachVectorForm<Engine> {};

TEST_P(EngineConfigurations, MatchBruteForceConvolutionAtLag2BMinus1)
{
    const Engine e = testCase();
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
                         ::testing::Combine(::testing::Values(engineA, engineB, engineC, engineD, engineE),
                                            testsupport::formsUpTo(widestEngineForm)),
                         [](const auto& info) {
                             return std::string("Engine") + std::get<0>(info.param).name + "_"
                                  + testsupport::formName(std::get<1>(info.param));
                         });

class PartitionedConvolverForms : public testsupport::EachVectorForm {};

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

// clear() drops the block buffers and the product so far, and keeps the stored spectra. In the
// middle of a block that means: the frames of the block so far count as silence, and so do the
// taps they read, whose partition spectrum then stays in the store until the partition is read
// again. From the third block after the clear the output is the convolution that follows from
// exactly that.
TEST(PartitionedConvolver, ClearDropsTheBlockBuffersButKeepsTheRings)
{
    const Engine e = engineC;
    const int B = e.partitionSize, P = e.segmentLength / B;
    for (const int clearFrame : {12 * B, 12 * B + 40}) {
        const int frames = clearFrame + 3 * P * B;
        const std::vector<double> left = convtest::randomSignal(frames, 41);
        PartitionedConvolver engine = makeEngine(e, 9, 9, 44100);
        Output out = run(engine, left, left, 0, clearFrame);
        engine.clear();
        EXPECT_EQ(engine.getOutputLeft(), 0.0);
        const Output after = run(engine, left, left, clearFrame);
        out.left.insert(out.left.end(), after.left.begin(), after.left.end());

        const int blockStart = clearFrame / B * B;
        std::vector<double> heard = left;
        std::fill(heard.begin() + blockStart, heard.begin() + clearFrame, 0.0);
        const double* ir = storedResponse(4 * 9) + e.segmentStart;
        const std::vector<double> taps(ir, ir + e.segmentLength), none(e.segmentLength, 0.0);
        const auto want = convtest::partitionedReference(heard, P, B, [&](int t) -> const std::vector<double>& {
            return t >= blockStart && t < clearFrame ? none : taps;
        });
        EXPECT_LT(relativeError(out.left, want, blockStart + 3 * B - 1, frames), 1e-9) << clearFrame;
    }
}

TEST(PartitionedConvolver, BuiltAbove96kHzIsSilentUntilABandIsSelected)
{
    PartitionedConvolver engine = makeEngine(engineC, 4, 4, 192000);
    const std::vector<double> x = convtest::randomSignal(600, 51);
    const Output out = run(engine, x, x);
    EXPECT_EQ(largest(out.left), 0.0);
    EXPECT_EQ(largest(out.right), 0.0);
}

// Segments whose partitions are partly or wholly zero: the convolver leaves silent partitions out
// of its sums, and a gain change that empties or refills them must still reach the output.
TEST(PartitionedConvolver, SilentPartitionsStayExactThroughGainChanges)
{
    const Engine e{"tail", 2048, 64, 6400};  // at 44.1 kHz the responses end before tap 3705
    const int B = e.partitionSize, P = e.segmentLength / B;
    const int frames = 12 * P * B;
    const std::vector<double> left = convtest::randomSignal(frames, 61);
    const std::vector<double> right = convtest::randomSignal(frames, 62);
    PartitionedConvolver engine = makeEngine(e, 2, 2, 44100);
    const Engine whole{"whole", 2048, 64, 1024};  // reaches past the end of the responses
    PartitionedConvolver partly = makeEngine(whole, 2, 2, 44100);

    const int silentUntil = 3 * P * B + 17, loudFrom = silentUntil, quietFrom = 8 * P * B + 5;
    Output out, partOut;
    for (int t = 0; t < frames; ++t) {
        if (t == loudFrom)
            partly.setGain(0.0), engine.setGain(0.25);
        if (t == quietFrom)
            partly.setGain(2.0), engine.setGain(0.0);
        engine.processSample(left[t], right[t]);
        partly.processSample(left[t], right[t]);
        out.left.push_back(engine.getOutputLeft());
        partOut.left.push_back(partly.getOutputLeft());
        partOut.right.push_back(partly.getOutputRight());
    }
    // The segment past the end of the responses gives exact zeros whatever its gain.
    EXPECT_EQ(largest(out.left), 0.0);

    const double* ir = storedResponse(4 * 2) + whole.segmentStart;
    auto wanted = [&](double gain, size_t from, size_t to) {
        return convtest::bruteForce(left, ir, whole.segmentLength, whole.lag(), gain,
                                    [&](int t) { return t >= int(from) && t < int(to); });
    };
    const size_t settled = static_cast<size_t>((P + 3) * B);
    const auto before = wanted(1.0, 0, silentUntil), after = wanted(2.0, quietFrom + settled, frames);
    EXPECT_LT(relativeError(partOut.left, before, 0, silentUntil / B * B), 1e-9);
    for (size_t t = silentUntil + settled; t < quietFrom; ++t)
        ASSERT_EQ(partOut.left[t], 0.0) << t;  // every partition silent: exact zeros
    EXPECT_LT(relativeError(partOut.left, after, quietFrom + settled, frames), 1e-9);
}

// Responses that change while the engine runs, at any frame of a block, also twice in one block:
// the output follows the written design through every transition (each partition's spectrum is
// made from the taps of the frames that read them), also where a band change makes partitions
// silent or brings them back.
TEST_P(PartitionedConvolverForms, TransitionsFollowThePartitionsAsTheyWereRead)
{
    struct Change
    {
        int frame, tone, rateHz;
        double gain;
    };
    struct Case
    {
        Engine engine;
        std::vector<Change> changes;
    };
    const Case cases[] = {
        // Longer responses at 96 kHz fill partitions that are silent at 44.1 kHz; back at
        // 44.1 kHz they fall silent one by one while later ones still sound.
        {engineE, {{34 * 256 + 100, 9, 96000, 1.0}, {70 * 256 + 7, 9, 44100, 1.0},
                   {70 * 256 + 90, 3, 44100, 0.5}, {85 * 256 + 200, 3, 88200, 0.5}}},
        {engineD, {{11 * 64 + 1, 20, 48000, 1.0}, {13 * 64 + 63, 21, 48000, 2.0}, {16 * 64, 22, 96000, 2.0}}},
        // A segment that lies mostly past the end of the 44.1 kHz responses.
        {Engine{"late", 2048, 64, 3072},
         {{40 * 64 + 10, 9, 96000, 1.0}, {80 * 64 + 33, 9, 44100, 1.0}, {100 * 64 + 5, 4, 88200, 3.0}}},
    };
    for (const Case& c : cases) {
        const Engine& e = c.engine;
        const int B = e.partitionSize, P = e.segmentLength / B;
        const int frames = c.changes.back().frame + (P + 4) * B;
        const std::vector<double> x = convtest::randomSignal(frames, 81);
        PartitionedConvolver engine = makeEngine(e, 5, 5, 44100);
        std::vector<double> out;
        size_t next = 0;
        for (int t = 0; t < frames; ++t) {
            if (next < c.changes.size() && c.changes[next].frame == t) {
                const Change& change = c.changes[next++];
                engine.setGain(change.gain);
                engine.reload(change.tone, change.tone, change.rateHz);
            }
            engine.processSample(x[t], x[t]);
            out.push_back(engine.getOutputLeft());
        }

        auto segmentFor = [&](int tone, int rateHz, double gain) {
            const double* ir = storedResponse(4 * impulse_responses::modelForTone(tone)
                                              + impulse_responses::rateBand(rateHz)) + e.segmentStart;
            std::vector<double> taps(ir, ir + e.segmentLength);
            for (double& tap : taps)
                tap *= gain;
            return taps;
        };
        std::vector<std::vector<double>> segments{segmentFor(5, 44100, 1.0)};
        for (const Change& change : c.changes)
            segments.push_back(segmentFor(change.tone, change.rateHz, change.gain));
        const auto want = convtest::partitionedReference(x, P, B, [&](int t) -> const std::vector<double>& {
            size_t k = 0;
            while (k < c.changes.size() && c.changes[k].frame <= t)
                ++k;
            return segments[k];
        });
        EXPECT_LT(relativeError(out, want, 0, frames), 1e-9) << e.name;
    }
}

// Partition sizes below the transforms' radix-4 step (one and two frames per block).
TEST_P(PartitionedConvolverForms, TinyPartitionsMatchBruteForce)
{
    for (const Engine& e : {Engine{"B1", 16, 1, 3}, Engine{"B2", 32, 2, 5}, Engine{"B4", 32, 4, 0},
                            Engine{"B8", 64, 8, 1}}) {
        const int frames = 4 * e.segmentLength + 50;
        const std::vector<double> left = convtest::randomSignal(frames, 71);
        const std::vector<double> right = convtest::randomSignal(frames, 72);
        PartitionedConvolver engine = makeEngine(e, 11, 12, 48000);
        const Output out = run(engine, left, right);
        const auto wantLeft = convtest::bruteForce(left, storedResponse(4 * 12 + 1) + e.segmentStart,
                                                   e.segmentLength, e.lag());
        const auto wantRight = convtest::bruteForce(right, storedResponse(4 * 13 + 1) + e.segmentStart,
                                                    e.segmentLength, e.lag());
        EXPECT_LT(relativeError(out.left, wantLeft, 0, frames), 1e-9) << e.name;
        EXPECT_LT(relativeError(out.right, wantRight, 0, frames), 1e-9) << e.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PartitionedConvolverForms, testsupport::formsUpTo(widestEngineForm),
                         testsupport::formTestName);

// The general accumulation against the written sum: input group (g - n) times the partition
// spectrum stored with ring group (n + 1), complex per channel, and the split real products in
// bin 0 of a block.
class SpectralAccumulatorForms : public testsupport::EachVectorForm {};

TEST_P(SpectralAccumulatorForms, AccumulateBinFormsTheWrittenSum)
{
    constexpr int R = 64, B = 8, P = R / B;
    using Cx = std::complex<double>;
    std::vector<Cx> inputL(R), inputR(R), irL(R), irR(R);
    SpectralAccumulator accumulator(R, B);
    ASSERT_EQ(accumulator.vectorForm(), expectedForm(SpectralAccumulator::widestVectorForm));
    std::mt19937 generator(5);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (int a = 0; a < 3 * R + 5; ++a) {
        const int s = a % R;
        inputL[s] = {uniform(generator), uniform(generator)};
        inputR[s] = {uniform(generator), uniform(generator)};
        irL[s] = {uniform(generator), uniform(generator)};
        irR[s] = {uniform(generator), uniform(generator)};
        accumulator.accumulateBin(a, inputL[s], inputR[s], irL[s], irR[s]);

        Cx wantL, wantR;
        for (int n = 0; n < P; ++n) {
            const int x = ((a - n * B) % R + R) % R, h = (a % B + (n + 1) * B) % R;
            if (a % B != 0) {
                wantL += inputL[x] * irL[h];
                wantR += inputR[x] * irR[h];
            } else {
                wantL += Cx(inputL[x].real() * irL[h].real(), inputL[x].imag() * irL[h].imag());
                wantR += Cx(inputR[x].real() * irR[h].real(), inputR[x].imag() * irR[h].imag());
            }
        }
        ASSERT_NEAR(accumulator.getLeft().real(), wantL.real(), 1e-13) << a;
        ASSERT_NEAR(accumulator.getLeft().imag(), wantL.imag(), 1e-13) << a;
        ASSERT_NEAR(accumulator.getRight().real(), wantR.real(), 1e-13) << a;
        ASSERT_NEAR(accumulator.getRight().imag(), wantR.imag(), 1e-13) << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SpectralAccumulatorForms,
                         testsupport::formsUpTo(SpectralAccumulator::widestVectorForm), testsupport::formTestName);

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
