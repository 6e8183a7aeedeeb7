// Stereo real FFT: time per transform of both channels at the sizes the engines use (128 and 512
// for partition sizes 64 and 256) and at 1024: the full-spectrum forms, and the packed forms the
// partitioned convolver runs once per block (a zero-padded forward and a packed inverse).

#include "dsp/stereofft.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

std::vector<StereoComplex> testFrames(int N)
{
    std::vector<StereoComplex> frames(static_cast<size_t>(N));
    for (int n = 0; n < N; ++n) {
        frames[static_cast<size_t>(n)].frameLeft() = std::sin(0.37 * n);
        frames[static_cast<size_t>(n)].frameRight() = std::cos(0.11 * n);
    }
    return frames;
}

void BM_StereoFftForward(benchmark::State& state)
{
    const int N = static_cast<int>(state.range(0));
    const std::vector<StereoComplex> frames = testFrames(N);
    STARFFT fft(N);
    for (auto _ : state) {
        fft.forward(frames.data());
        benchmark::DoNotOptimize(fft.getSpectrum());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StereoFftForward)->Arg(128)->Arg(512)->Arg(1024);

void BM_StereoFftInverse(benchmark::State& state)
{
    const int N = static_cast<int>(state.range(0));
    const std::vector<StereoComplex> frames = testFrames(N);
    STARFFT forward(N);
    forward.forward(frames.data());
    const std::vector<StereoComplex> spectrum(forward.getSpectrum(), forward.getSpectrum() + N);
    std::vector<StereoComplex> bins = spectrum;
    STBRFFT fft(N);
    for (auto _ : state) {
        // The inverse overwrites the lower half of its argument: restore it untimed would
        // distort the figure, so the copy is part of what is measured (as in the convolver,
        // which rebuilds its product spectrum every block).
        bins = spectrum;
        fft.inverse(bins.data());
        fft.normalizeResult();
        benchmark::DoNotOptimize(fft.getInverseResult());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StereoFftInverse)->Arg(128)->Arg(512)->Arg(1024);

void BM_StereoFftForwardZeroPaddedPacked(benchmark::State& state)
{
    const int N = static_cast<int>(state.range(0));
    std::vector<StereoComplex> packed(static_cast<size_t>(N / 4));
    for (int n = 0; n < N / 4; ++n)
        packed[static_cast<size_t>(n)] = {std::sin(0.37 * 2 * n), std::sin(0.37 * (2 * n + 1)),
                                          std::cos(0.11 * 2 * n), std::cos(0.11 * (2 * n + 1))};
    STARFFT fft(N);
    for (auto _ : state) {
        fft.forwardZeroPaddedPacked(packed.data());
        benchmark::DoNotOptimize(fft.getSpectrum());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StereoFftForwardZeroPaddedPacked)->Arg(128)->Arg(512);

void BM_StereoFftInversePacked(benchmark::State& state)
{
    const int N = static_cast<int>(state.range(0));
    const std::vector<StereoComplex> frames = testFrames(N);
    STARFFT forward(N);
    forward.forward(frames.data());
    std::vector<StereoComplex> half(forward.getSpectrum(), forward.getSpectrum() + N / 2);
    half[0].leftIm = forward.getSpectrum()[N / 2].leftRe;  // Nyquist packed into bin 0
    half[0].rightIm = forward.getSpectrum()[N / 2].rightRe;
    STBRFFT fft(N);
    for (auto _ : state) {
        fft.inversePacked(half.data());
        benchmark::DoNotOptimize(fft.getInverseResult());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StereoFftInversePacked)->Arg(128)->Arg(512);

} // namespace
