// The convolution engines of the impulse-response stage: time per stereo frame (one
// processSample and both output reads per iteration; the partitioned engines' block-end
// transforms are averaged over the block), with the real-time factor at 48 kHz; and the spectral
// store's per-frame bin on its own. For each
// segment, a direct convolution of the same taps (FirConvolver over that segment) is measured
// in the same run for comparison.

#include "dsp/firconvolver.h"
#include "dsp/frequencydomainaccumulator.h"
#include "dsp/partitionedconvolver.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int responseLength = 8704;

struct Segment
{
    int length, partitionSize, start;
};

// The direct head and engines A to E.
const Segment direct128{128, 0, 0};
const Segment segments[] = {{2048, 64, 0}, {2048, 64, 128}, {512, 64, 0}, {512, 64, 128}, {8192, 256, 512}};

// Cheap deterministic test signal, different on the two channels.
struct Signal
{
    unsigned state = 12345;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) * (2.0 / 16777216.0) - 1.0;
    }
};

template <typename Engine>
void runFrames(benchmark::State& state, Engine& engine)
{
    Signal signal;
    double sink = 0.0;
    for (auto _ : state) {
        const double left = signal.next();
        engine.processSample(left, -0.5 * left);
        sink += engine.getOutputLeft() + engine.getOutputRight();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["realtime_factor_48k"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 48000.0, benchmark::Counter::kIsRate);
}

// Direct convolution of `length` taps starting at `start` (the 128-tap head is the product's
// direct convolver; the longer ones are the comparison for the engines).
void BM_DirectConvolution(benchmark::State& state)
{
    FirConvolver engine(4, 25, 44100, responseLength, static_cast<int>(state.range(0)),
                        static_cast<int>(state.range(1)));
    runFrames(state, engine);
}
BENCHMARK(BM_DirectConvolution)
    ->ArgNames({"taps", "start"})
    ->Args({direct128.length, direct128.start})
    ->Args({512, 0})
    ->Args({2048, 0})
    ->Args({8192, 512});

void BM_PartitionedEngine(benchmark::State& state)
{
    PartitionedConvolver engine(4, 25, 44100, responseLength, static_cast<int>(state.range(0)),
                                static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    runFrames(state, engine);
}
BENCHMARK(BM_PartitionedEngine)
    ->ArgNames({"taps", "B", "start"})
    ->Args({segments[0].length, segments[0].partitionSize, segments[0].start})   // A
    ->Args({segments[1].length, segments[1].partitionSize, segments[1].start})   // B
    ->Args({segments[2].length, segments[2].partitionSize, segments[2].start})   // C
    ->Args({segments[3].length, segments[3].partitionSize, segments[3].start})   // D
    ->Args({segments[4].length, segments[4].partitionSize, segments[4].start});  // E

// One bin of the spectral store per call, as the engines call it once per frame: store an input
// bin and sum over the partitions that are not silent (arguments: partitions in the ring, and how
// many of them sound; the stored responses end within 14 of engine E's 32 at 48 kHz).
void BM_SpectralAccumulatorBin(benchmark::State& state)
{
    const int P = static_cast<int>(state.range(0)), sounding = static_cast<int>(state.range(1)), B = 256;
    SpectralAccumulator accumulator(P * B, B);
    Signal signal;
    for (int n = 0; n < sounding; ++n) {
        accumulator.setPartitionSilent(n, false);
        for (int bin = 0; bin < B; ++bin)
            accumulator.storePartitionBin(n, bin, {signal.next(), signal.next(), signal.next(), signal.next()});
    }
    // The input bins come from a spectrum made before the block, as the input transform's
    // are; the sums go to an output spectrum.
    StereoComplexArray inputSpectrum(static_cast<std::size_t>(B)), sums(static_cast<std::size_t>(B));
    for (int bin = 0; bin < B; ++bin)
        inputSpectrum[static_cast<std::size_t>(bin)] = {signal.next(), 0.5, -0.25, 0.125};
    int position = 0;
    double sink = 0.0;
    for (auto _ : state) {
        const int bin = position & (B - 1), group = (position / B) & (P - 1);
        accumulator.addInputBin(group, bin, inputSpectrum[static_cast<std::size_t>(bin)], -1, nullptr,
                                sums[static_cast<std::size_t>(bin)]);
        if (bin == B - 1)
            sink += sums[0].leftRe;
        ++position;
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SpectralAccumulatorBin)->ArgNames({"P", "sounding"})->Args({8, 8})->Args({32, 32})->Args({32, 14});

} // namespace
