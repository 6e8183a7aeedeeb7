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
