// The product through the host harness, as the run command uses it: a 60-second stereo
// signal at 48 kHz rendered through the bundle (loaded by its entry points) in 512-sample
// blocks, with the default program and with a high-gain program. Reports the real-time
// factor (seconds of audio per second of processing).
#include "bench/support/sixtysecondsofstereo.h"
#include "tools/vst3host/module.h"
#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/render.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using benchsupport::rateHz;
using benchsupport::seconds;
using benchsupport::sixtySecondsOfStereo;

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
