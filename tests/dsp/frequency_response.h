#pragma once

// Test helpers: measure a sample-by-sample processor through its impulse response.
// The spectrum is the plain DTFT sum, independent of any code under test.

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace dsptest {

// First `length` samples of the response of `step` to a unit impulse.
inline std::vector<double> impulseResponse(const std::function<double(double)>& step, int length)
{
    std::vector<double> response(static_cast<size_t>(length));
    for (int n = 0; n < length; ++n)
        response[static_cast<size_t>(n)] = step(n == 0 ? 1.0 : 0.0);
    return response;
}

// H(e^{j omega}) = sum h[n] e^{-j omega n}, omega in radians per sample.
inline std::complex<double> spectrumAt(const std::vector<double>& response, double omega)
{
    std::complex<double> sum = 0.0;
    for (size_t n = 0; n < response.size(); ++n)
        sum += response[n] * std::polar(1.0, -omega * static_cast<double>(n));
    return sum;
}

inline double hertzToOmega(double hertz, double sampleRate)
{
    return 2.0 * std::numbers::pi * hertz / sampleRate;
}

inline std::vector<double> whiteNoise(int length, unsigned seed = 1)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> samples(static_cast<size_t>(length));
    for (double& sample : samples)
        sample = uniform(generator);
    return samples;
}

} // namespace dsptest
