// The LV2 bundle through the LV2 harness (loaded by its URI from the build's LV2 path), as
// bench/vst3's harness_bench drives the VST3 bundle: 60 seconds of stereo at 48 kHz in
// 512-sample blocks, at the default values and with the preset "Tyrant". Reports the
// real-time factor (seconds of audio per second of processing).
#include "bench/support/sixtysecondsofstereo.h"
#include "tools/lv2host/instance.h"
#include "tools/lv2host/render.h"
#include "tools/lv2host/world.h"

#include "lv2/lv2identity.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

lv2host::World& bundleWorld()
{
    static std::unique_ptr<lv2host::World> world = [] {
        std::string error;
        return lv2host::World::load(MORLIX_LV2_PATH, error);
    }();
    return *world;
}

void renderSixtySeconds(benchmark::State& state, const char* preset)
{
    std::string error;
    auto instance = lv2host::Instance::create(bundleWorld(), lv2identity::pluginUri, benchsupport::rateHz, error);
    if (!instance || (preset && !instance->applyPreset(preset, error))) {
        state.SkipWithError(error.c_str());
        return;
    }
    harness::AudioBuffer output;
    for (auto _ : state) {
        if (!lv2host::render(*instance, benchsupport::sixtySecondsOfStereo(), {}, output, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(output.channels[0].data());
    }
    state.counters["realtime_x"] = benchmark::Counter(benchsupport::seconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

void BM_Lv2HarnessSixtySecondsDefaults(benchmark::State& state)
{
    renderSixtySeconds(state, nullptr);
}

void BM_Lv2HarnessSixtySecondsTyrant(benchmark::State& state)
{
    renderSixtySeconds(state, "Tyrant");
}

} // namespace

BENCHMARK(BM_Lv2HarnessSixtySecondsDefaults)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Lv2HarnessSixtySecondsTyrant)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
