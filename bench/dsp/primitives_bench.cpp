// Cost per sample of the sample-by-sample primitives. Each benchmark runs a block of noise
// through one object per iteration; the "per_sample" counter is the time per processed
// sample (shown in seconds with an SI prefix, so "2.5n" is 2.5 ns). At 48 kHz one sample
// leaves a budget of about 20.8 us for the whole plug-in.

#include "dsp/algorithmfilter.h"
#include "dsp/biquad.h"
#include "dsp/biquadpair.h"
#include "dsp/bipolargridconductionstage.h"
#include "dsp/delayline.h"
#include "dsp/gridconductionstage.h"
#include "dsp/gridconductionstagepair.h"
#include "dsp/oscillator.h"
#include "dsp/statevariablefilter.h"
#include "dsp/statevariablefilterpair.h"
#include "dsp/transfercurvetable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int blockSize = 4096;
constexpr double sampleRate = 48000.0;

const std::vector<double>& noiseBlock()
{
    static const std::vector<double> block = [] {
        std::mt19937 generator(42);
        std::uniform_real_distribution<double> uniform(-0.5, 0.5);
        std::vector<double> samples(blockSize);
        for (double& sample : samples)
            sample = uniform(generator);
        return samples;
    }();
    return block;
}

void reportPerSample(benchmark::State& state)
{
    const auto samples = static_cast<double>(state.iterations()) * blockSize;
    state.SetItemsProcessed(static_cast<int64_t>(samples));
    state.counters["per_sample"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs `step(x)` over the block; `step` returns the sample the caller would read.
template <class Step>
void runBlocks(benchmark::State& state, Step step)
{
    const std::vector<double>& input = noiseBlock();
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : input)
            sum += step(x);
        benchmark::DoNotOptimize(sum);
    }
    reportPerSample(state);
}

void BM_BiQuad(benchmark::State& state)
{
    // A band-pass prototype at 800 Hz, Q 0.7, with every coefficient of the section in use.
    const double w0 = 2.0 * std::numbers::pi * 800.0;
    BiQuad filter;
    filter.designBilinear(0.0, w0 / 0.7, 0.0, 1.0, w0 / 0.7, w0 * w0, sampleRate);
    runBlocks(state, [&](double x) { return filter.processSample(x); });
}
BENCHMARK(BM_BiQuad);

void BM_StateVariableFilter(benchmark::State& state)
{
    StateVariableFilter filter(4300.0, sampleRate);
    runBlocks(state, [&](double x) {
        filter.processSample(x);
        return filter.getLowPass();
    });
}
BENCHMARK(BM_StateVariableFilter);

// The first preamp stage's settings, driven hard so most samples meet the knee.
void BM_GridConductionStage(benchmark::State& state)
{
    GridConductionStage stage(101, 44100.0, 10.55, 0.42, 0.25, -3.2, 1.0, true, 5.0, 1.26);
    runBlocks(state, [&](double x) {
        stage.processSample(x * 10.55);
        return stage.getOutput();
    });
}
BENCHMARK(BM_GridConductionStage);

void BM_BipolarGridConductionStage(benchmark::State& state)
{
    BipolarGridConductionStage stage(51, 44100.0, 5.0, 0.75, 0.45, -3.2, 1.0, true, 5.0, 1.26);
    runBlocks(state, [&](double x) {
        stage.processSample(x * 5.0);
        return stage.getOutput();
    });
}
BENCHMARK(BM_BipolarGridConductionStage);

void BM_GridConductionStageOff(benchmark::State& state)
{
    GridConductionStage stage(101, 44100.0, 10.55, 0.42, 0.25, -3.2, 1.0, false, 5.0, 1.26);
    runBlocks(state, [&](double x) {
        stage.processSample(x);
        return stage.getOutput();
    });
}
BENCHMARK(BM_GridConductionStageOff);

void BM_TransferCurveTable(benchmark::State& state)
{
    std::vector<double> curve(101);
    for (int k = 0; k < 101; ++k)
        curve[k] = std::tanh(2.0 * (k / 50.0 - 1.0));
    TransferCurveTable shaper(101, curve.data(), 50.0);
    runBlocks(state, [&](double x) {
        shaper.processSample(x * 2.5); // reaches both extended end segments too
        return shaper.getOutput();
    });
}
BENCHMARK(BM_TransferCurveTable);

// The two-channel forms as the amplifier's chain runs them: both lanes per step, the left
// sample in lane 0 and a different right sample in lane 1 ("per_sample" counts stereo frames).
// Each step's output feeds the next step's input, as sections follow one another in the chain,
// so the figures include the latency from input to output.
template <class Step>
void runChainedPairs(benchmark::State& state, Step step)
{
    const std::vector<double>& input = noiseBlock();
    for (auto _ : state) {
        ChannelPair carried = {0.0, 0.0};
        for (double x : input)
            carried = step(ChannelPair{x, -x} + carried * 1e-3);
        benchmark::DoNotOptimize(carried);
    }
    reportPerSample(state);
}

void BM_BiQuadPair(benchmark::State& state)
{
    const double w0 = 2.0 * std::numbers::pi * 800.0;
    BiQuadPair filter;
    filter.designBilinear(0, 0.0, w0 / 0.7, 0.0, 1.0, w0 / 0.7, w0 * w0, sampleRate);
    filter.designBilinear(1, 0.0, w0 / 0.5, 0.0, 1.0, w0 / 0.5, w0 * w0, sampleRate);
    runChainedPairs(state, [&](ChannelPair x) { return filter.process(x); });
}
BENCHMARK(BM_BiQuadPair);

void BM_StateVariableFilterPairLowPass(benchmark::State& state)
{
    StateVariableFilterPair filter(4300.0, sampleRate);
    runChainedPairs(state, [&](ChannelPair x) { return filter.lowPass(x); });
}
BENCHMARK(BM_StateVariableFilterPairLowPass);

void BM_GridConductionStagePair(benchmark::State& state)
{
    GridConductionStagePair stage(101, 44100.0, 10.55, 0.42, 0.25, -3.2, 1.0, true, 5.0, 1.26);
    runChainedPairs(state, [&](ChannelPair x) { return stage.process(x * 10.55); });
}
BENCHMARK(BM_GridConductionStagePair);

void BM_TransferCurvePair(benchmark::State& state)
{
    std::vector<double> curve(101);
    for (int k = 0; k < 101; ++k)
        curve[k] = std::tanh(2.0 * (k / 50.0 - 1.0));
    const TransferCurveTable shaper(101, curve.data(), 50.0);
    runChainedPairs(state, [&](ChannelPair x) { return TransferCurveTable::mapPair(shaper, shaper, x * 2.5); });
}
BENCHMARK(BM_TransferCurvePair);

// The alignment delay as the amplifier uses it: 128 samples in a buffer of 88 200.
void BM_DelayLine(benchmark::State& state)
{
    DelayLine line(44100, 128, 0.0, 100.0);
    runBlocks(state, [&](double x) {
        line.processSample(x);
        return line.getOutput();
    });
}
BENCHMARK(BM_DelayLine);

void BM_AlgorithmFilter(benchmark::State& state)
{
    AlgorithmFilter filter;
    filter.setSampleRate(sampleRate);
    filter.setParameters(FilterAlgorithm::kPeakingConstantQ, 1000.0, 2.0, 6.0);
    filter.calculateCoefficients();
    filter.setStructure(static_cast<BiquadStructure>(state.range(0)));
    runBlocks(state, [&](double x) { return filter.processSample(x); });
}
BENCHMARK(BM_AlgorithmFilter)->ArgName("structure")->DenseRange(0, 3);

void BM_OscillatorSine(benchmark::State& state)
{
    Oscillator oscillator;
    oscillator.setFrequency(3.0, sampleRate);
    runBlocks(state, [&](double) {
        const OscillatorOutput out = oscillator.renderOutputs();
        return out.normal + out.quadrature;
    });
}
BENCHMARK(BM_OscillatorSine);

} // namespace
