// Real-time factor of the whole amplifier: 10 s of stereo 48 kHz audio through renderBuffer in
// blocks of 256 frames, for the default preset, "Tyrant" (every stage and the impulse responses
// on) and each impulse-response arrangement; and the cost of silence after a loud passage, with
// and without denormals flushed during processing; the impulse-response stage alone per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/controlids.h"
#include "core/floatingpointmode.h"
#include "core/impulseresponsestage.h"
#include "core/plugincore.h"

namespace {

constexpr double rate = 48000.0;
constexpr uint32_t blockFrames = 256;
constexpr double seconds = 10.0;
constexpr uint32_t factoryPreset = 0;
constexpr uint32_t tyrant = 17;

// A guitar-like test signal: a decaying chord of harmonics, re-plucked every half second.
std::vector<float> guitarSignal(std::size_t frames, float level)
{
    std::vector<float> out(frames);
    const double notes[] = {82.41, 123.47, 164.81, 207.65};
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i % 24000) / rate;
        const double envelope = std::exp(-4.0 * t);
        double v = 0.0;
        for (double f : notes)
            for (int h = 1; h <= 6; ++h)
                v += std::sin(2.0 * M_PI * f * h * double(i) / rate) / (h * h);
        out[i] = static_cast<float>(level * envelope * v * 0.25);
    }
    return out;
}

class Renderer {
public:
    Renderer(PluginCore& core, std::size_t frames)
        : core(core), frames(frames), outputs{std::vector<float>(blockFrames), std::vector<float>(blockFrames)}
    {
    }

    void run(const std::vector<float>& input)
    {
        for (std::size_t start = 0; start + blockFrames <= frames; start += blockFrames) {
            float* in[2] = {const_cast<float*>(input.data() + start), const_cast<float*>(input.data() + start)};
            float* out[2] = {outputs[0].data(), outputs[1].data()};
            AudioBlockInfo block;
            block.inputs = in;
            block.outputs = out;
            block.inputChannels = 2;
            block.outputChannels = 2;
            block.inputFormat = kCFStereo;
            block.outputFormat = kCFStereo;
            block.frameCount = blockFrames;
            block.hostTime = &time;
            core.renderBuffer(block);
            benchmark::DoNotOptimize(outputs[0].data());
        }
    }

private:
    PluginCore& core;
    std::size_t frames;
    std::vector<float> outputs[2];
    HostTimeInfo time;
};

std::unique_ptr<PluginCore> makeCore(uint32_t preset, int toneMode = -1)
{
    auto core = std::make_unique<PluginCore>();
    ResetParameters reset;
    reset.sampleRate = rate;
    core->resetForSampleRate(reset);
    for (const PresetValue& entry : core->presetAt(preset)->presetParameters)
        core->writeParameterValue(entry.controlID, entry.actualValue);
    if (toneMode >= 0) {
        core->writeParameterValue(controlID::m_uTonalModsOFFON, 1);
        core->writeParameterValue(controlID::m_uToneMode, toneMode);
    }
    core->syncBoundVariables();
    return core;
}

void reportRealTime(benchmark::State& state, double audioSeconds)
{
    state.counters["xRealTime"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void renderPreset(benchmark::State& state, uint32_t preset, int toneMode)
{
    const std::size_t frames = static_cast<std::size_t>(rate * seconds);
    const std::vector<float> input = guitarSignal(frames, 0.5f);
    auto core = makeCore(preset, toneMode);
    Renderer renderer(*core, frames);
    for (auto _ : state)
        renderer.run(input);
    reportRealTime(state, seconds);
}

void BM_DefaultPreset(benchmark::State& state) { renderPreset(state, factoryPreset, -1); }
void BM_Tyrant(benchmark::State& state) { renderPreset(state, tyrant, -1); }
// "Tyrant" with each arrangement of the impulse-response stage (0 ZLCrude .. 4 ZLFull).
void BM_TyrantToneMode(benchmark::State& state) { renderPreset(state, tyrant, static_cast<int>(state.range(0))); }

// The impulse-response stage alone, one stereo frame per iteration, in each arrangement (0
// ZLCrude .. 4 ZLFull) at 48 kHz: the pieces the stereo chain runs between its sections, then
// the frame, as the core drives it.
void BM_ImpulseResponseStageFrame(benchmark::State& state)
{
    const auto mode = static_cast<int32_t>(state.range(0));
    const std::vector<float> input = guitarSignal(static_cast<std::size_t>(rate), 0.5f);
    ImpulseResponseStage stage(4, 25, static_cast<int32_t>(rate));
    std::size_t i = 0;
    double sink = 0.0;
    for (auto _ : state) {
        for (int piece = 0; piece < 3; ++piece)
            stage.prepareStereo(mode, piece);
        double left = input[i];
        double right = -0.5 * left;
        stage.processStereo(mode, left, right, 1.0, 1.0);
        sink += left + right;
        i = i + 1 == input.size() ? 0 : i + 1;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / rate, benchmark::Counter::kIsRate);
}

// A core that renders without the flush: denormals stay on during processing.
class UnflushedCore : public PluginCore {
public:
    bool beforeBuffer(AudioBlockInfo& block) override
    {
        const bool handled = PluginCore::beforeBuffer(block);
        floatingpoint::setControlWord(floatingpoint::controlWord() & ~floatingpoint::flushDenormalsBits);
        return handled;
    }
};

// One loud second, then ten seconds of silence timed: decaying filter and convolution states
// pass through the denormal range there.
template <class Core>
void silenceAfterLoud(benchmark::State& state)
{
    const auto preset = static_cast<uint32_t>(state.range(0));
    const std::size_t loudFrames = static_cast<std::size_t>(rate);
    const std::size_t quietFrames = static_cast<std::size_t>(rate * seconds);
    const std::vector<float> loud = guitarSignal(loudFrames, 0.9f);
    const std::vector<float> silence(quietFrames, 0.0f);
    for (auto _ : state) {
        state.PauseTiming();
        Core core;
        ResetParameters reset;
        reset.sampleRate = rate;
        core.resetForSampleRate(reset);
        for (const PresetValue& entry : core.presetAt(preset)->presetParameters)
            core.writeParameterValue(entry.controlID, entry.actualValue);
        core.syncBoundVariables();
        Renderer(core, loudFrames).run(loud);
        Renderer quiet(core, quietFrames);
        state.ResumeTiming();
        quiet.run(silence);
    }
    reportRealTime(state, seconds);
}

}  // namespace

BENCHMARK(BM_DefaultPreset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tyrant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TyrantToneMode)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpulseResponseStageFrame)->DenseRange(0, 4);
// Argument: the preset (0 "Factory Preset", 17 "Tyrant").
BENCHMARK(silenceAfterLoud<PluginCore>)
    ->Name("BM_SilenceAfterLoud_flushed")
    ->Arg(factoryPreset)
    ->Arg(tyrant)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(silenceAfterLoud<UnflushedCore>)
    ->Name("BM_SilenceAfterLoud_unflushed")
    ->Arg(factoryPreset)
    ->Arg(tyrant)
    ->Unit(benchmark::kMillisecond);
