// The product through the host harness, as the run command uses it: a 60-second stereo
// signal at 48 kHz rendered through the bundle (loaded by its entry points) in 512-sample
// blocks, with the default program and with a high-gain program. Reports the real-time
// factor (seconds of audio per second of processing).
#include "tools/vst3host/module.h"
#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/render.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double rateHz = 48000.0;
constexpr double seconds = 60.0;

// Plucked strings: decaying partials of a low E and B, re-plucked every half second.
const vst3host::AudioBuffer& sixtySecondsOfStereo()
{
    static const vst3host::AudioBuffer buffer = [] {
        vst3host::AudioBuffer b;
        b.sampleRate = rateHz;
        const auto frames = static_cast<std::size_t>(seconds * rateHz);
        for (double root : {82.41, 123.47}) {
            std::vector<float> samples(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                const double t = static_cast<double>(i) / rateHz;
                const double envelope = std::exp(-4.0 * std::fmod(t, 0.5));
                double sum = 0.0;
                for (int harmonic = 1; harmonic <= 6; ++harmonic)
                    sum += std::sin(2.0 * M_PI * root * harmonic * t) / harmonic;
                samples[i] = static_cast<float>(0.3 * envelope * sum);
            }
            b.channels.push_back(std::move(samples));
        }
        return b;
    }();
    return buffer;
}

vst3host::Module& productModule()
{
    static std::unique_ptr<vst3host::Module> module = [] {
        std::string error;
        return vst3host::Module::load(PRODUCT_BUNDLE_DIR, error);
    }();
    return *module;
}

void renderSixtySeconds(benchmark::State& state, const char* program)
{
    std::string error;
    auto instance = vst3host::PluginInstance::create(productModule(), error);
    if (!instance) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (program)
        instance->selectProgram(std::string(program));
    const vst3host::AudioBuffer& input = sixtySecondsOfStereo();
    vst3host::AudioBuffer output;
    for (auto _ : state) {
        if (!vst3host::render(*instance, input, {rateHz, {512}, vst3host::Layout::Stereo}, output, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(output.channels[0].data());
    }
    state.counters["realtime_x"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_HarnessSixtySecondsDefaultProgram(benchmark::State& state)
{
    renderSixtySeconds(state, nullptr);
}

void BM_HarnessSixtySecondsTyrant(benchmark::State& state)
{
    renderSixtySeconds(state, "Tyrant");
}

} // namespace

BENCHMARK(BM_HarnessSixtySecondsDefaultProgram)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_HarnessSixtySecondsTyrant)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
