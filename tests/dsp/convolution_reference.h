#pragma once

// Test helpers for the convolvers: brute-force convolution, independent of the code under test,
// and random stereo input.

#include <random>
#include <vector>

namespace convtest {

// y(t) = gain * sum over d from 0 to length - 1 of taps[d] x(t - lag - d), input before 0 being
// 0; computed only where wanted(t) is true (the rest stays 0).
template <typename Wanted>
std::vector<double> bruteForce(const std::vector<double>& x, const double* taps, int length,
                               int lag, double gain, Wanted wanted)
{
    std::vector<double> y(x.size(), 0.0);
    for (int t = 0; t < static_cast<int>(x.size()); ++t) {
        if (!wanted(t))
            continue;
        double sum = 0.0;
        for (int d = 0; d < length && t - lag - d >= 0; ++d)
            sum += taps[d] * x[static_cast<size_t>(t - lag - d)];
        y[static_cast<size_t>(t)] = gain * sum;
    }
    return y;
}

inline std::vector<double> bruteForce(const std::vector<double>& x, const double* taps, int length,
                                      int lag, double gain = 1.0)
{
    return bruteForce(x, taps, length, lag, gain, [](int) { return true; });
}

// One channel of a partitioned convolver as its design describes it, in the time domain, for
// taps that change while it runs: tapsAt(t) is the segment (partitionCount * B taps) in effect at
// frame t. Block J (frames JB .. JB + B - 1) reads partition J mod P, one tap per frame, from the
// taps of that frame; the block that ends at frame KB + B - 1 outputs
//   O_K = sum over n of (input block K - 1 - n) convolved with (partition n as last read in a
//   block before K),
// and the output read after frame t = (K + 1) B + s - 1 is O_K[s] + O_(K-1)[B + s].
template <typename TapsAt>
std::vector<double> partitionedReference(const std::vector<double>& x, int partitionCount, int B, TapsAt tapsAt)
{
    const int frames = static_cast<int>(x.size());
    const int blocks = frames / B + 2;
    std::vector<std::vector<double>> lastRead(static_cast<size_t>(partitionCount), std::vector<double>(B, 0.0));
    std::vector<std::vector<double>> outputBlocks(static_cast<size_t>(blocks), std::vector<double>(2 * B, 0.0));
    for (int K = 0; K < blocks; ++K) {
        // Partition spectra in the store during block K: what block K - 1 read, and earlier ones.
        if (K >= 1) {
            const int J = K - 1, n = J % partitionCount;
            for (int i = 0; i < B; ++i) {
                const int t = J * B + i;
                lastRead[static_cast<size_t>(n)][static_cast<size_t>(i)] =
                    t < frames ? tapsAt(t)[static_cast<size_t>(n * B + i)] : 0.0;
            }
        }
        std::vector<double>& out = outputBlocks[static_cast<size_t>(K)];
        for (int n = 0; n < partitionCount; ++n) {
            const int inputBlock = K - 1 - n;
            if (inputBlock < 0)
                continue;
            for (int i = 0; i < B; ++i) {
                const int t = inputBlock * B + i;
                if (t >= frames)
                    break;
                for (int j = 0; j < B; ++j)
                    out[static_cast<size_t>(i + j)] += x[static_cast<size_t>(t)] * lastRead[static_cast<size_t>(n)][static_cast<size_t>(j)];
            }
        }
    }
    std::vector<double> y(x.size(), 0.0);
    for (int t = 0; t < frames; ++t) {
        const int K = (t + 1) / B - 1, s = (t + 1) % B;
        if (K < 0)
            continue;
        y[static_cast<size_t>(t)] = outputBlocks[static_cast<size_t>(K)][static_cast<size_t>(s)]
            + (K >= 1 ? outputBlocks[static_cast<size_t>(K - 1)][static_cast<size_t>(B + s)] : 0.0);
    }
    return y;
}

inline std::vector<double> randomSignal(int length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> x(static_cast<size_t>(length));
    for (double& v : x)
        v = uniform(generator);
    return x;
}

} // namespace convtest
