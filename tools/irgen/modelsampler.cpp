#include "modelsampler.h"

#include <cmath>

namespace irgen {

namespace {

constexpr double fadeStartSeconds = 0.030;

// Microphone and preamplifier: fourth-order Butterworth low-pass at 16 kHz. It keeps the
// response above 22 kHz small, so that the 44.1 kHz version aliases as little as possible.
const std::vector<Section>& captureChain()
{
    static const std::vector<Section> chain{lowPass2(16000.0, 0.5411961001461970),
                                            lowPass2(16000.0, 1.3065629648763766)};
    return chain;
}

// 1 up to the fade start, then a smoothstep down to 0 at the fade end (continuous slope).
double fade(double t)
{
    if (t <= fadeStartSeconds)
        return 1.0;
    if (t >= fadeEndSeconds)
        return 0.0;
    const double u = (t - fadeStartSeconds) / (fadeEndSeconds - fadeStartSeconds);
    return 1.0 - u * u * (3.0 - 2.0 * u);
}

// Adds gain * h_path(nT - delay) to `samples` for every n with nT >= delay and nT < fade end.
void addPath(std::vector<double>& samples, const std::vector<Section>& sections, double gain,
             double delaySeconds, double sampleRateHz)
{
    const StateSpace system = cascade(sections);
    const double period = 1.0 / sampleRateHz;
    const Matrix step = matrixExponential(system.A, period);

    // First sample at or after the delay, and the state there: e^{A (n0 T - delay)} B.
    int first = static_cast<int>(std::ceil(delaySeconds * sampleRateHz));
    while (first * period < delaySeconds)
        ++first;
    const double offset = first * period - delaySeconds;
    std::vector<double> state = offset > 0.0 ? matrixExponential(system.A, offset) * system.B
                                             : system.B;

    const int end = static_cast<int>(std::ceil(fadeEndSeconds * sampleRateHz));
    for (int n = first; n < end && n < static_cast<int>(samples.size()); ++n) {
        double y = 0.0;
        for (size_t i = 0; i < state.size(); ++i)
            y += system.C[i] * state[i];
        samples[static_cast<size_t>(n)] += gain * y;
        state = step * state;
    }
}

std::vector<Section> joined(const std::vector<Section>& a, const std::vector<Section>& b)
{
    std::vector<Section> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

} // namespace

std::vector<double> sampleModel(const CabinetModel& model, double sampleRateHz, int length)
{
    std::vector<double> samples(static_cast<size_t>(length), 0.0);
    addPath(samples, joined(model.body, captureChain()), 1.0, 0.0, sampleRateHz);
    for (const DelayedPath& path : model.paths)
        addPath(samples, joined(joined(model.body, path.extra), captureChain()), path.gain,
                path.delayMilliseconds * 1e-3, sampleRateHz);

    const double period = 1.0 / sampleRateHz;
    for (int n = 0; n < length; ++n)
        samples[static_cast<size_t>(n)] *= period * fade(n * period);
    return samples;
}

} // namespace irgen
