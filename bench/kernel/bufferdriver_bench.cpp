// Cost of the kernel around the core's own work: the frame path of renderBuffer with a
// pass-through core, and the parameter sync over a table the size of the product's (103).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PluginKernel/pluginbase.h"

namespace {

// Copies input to output and accepts every parameter call. What remains in the timing is the
// kernel's own per-block and per-frame handling and its parameter sync.
class PassThroughCore : public PluginBase {
 public:
  // Copies one sample per output channel from the input channel with the same index, so it needs
  // at least as many input channels as output channels.
  bool renderFrame(AudioFrameInfo& frame) override {
    for (uint32_t k = 0; k < frame.outputChannels; ++k) {
      frame.outputFrame[k] = frame.inputFrame[k];
    }
    return true;
  }
  bool applyParameterValue(uint32_t, double, ParameterChangeFlags&) override { return true; }
  bool applyParameterNormalized(uint32_t, double, ParameterChangeFlags&) override {
    return true;
  }
  bool handleParameterChange(uint32_t controlID, double, ParameterChangeFlags&) override {
    // Keeps the per-parameter call from being optimised away during the sync.
    benchmark::DoNotOptimize(controlID);
    return true;
  }
  bool beforeBuffer(AudioBlockInfo&) override { return true; }
  bool afterBuffer(AudioBlockInfo&) override { return true; }
};

void BM_FramePathStereo(benchmark::State& state) {
  const auto frames = static_cast<uint32_t>(state.range(0));
  PassThroughCore core;
  std::vector<float> left(frames, 0.25f), right(frames, -0.25f);
  std::vector<float> outLeft(frames), outRight(frames);
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  HostTimeInfo time;
  AudioBlockInfo block;
  block.inputs = inputs;
  block.outputs = outputs;
  block.inputChannels = block.outputChannels = 2;
  block.frameCount = frames;
  block.hostTime = &time;
  for (auto _ : state) {
    core.renderBuffer(block);
    benchmark::DoNotOptimize(outLeft.data());
  }
  // Counts one item per frame, so the items-per-second figure is frames per second.
  state.SetItemsProcessed(state.iterations() * frames);  // items = frames
  // Real-time factor at 48 kHz: seconds of audio per second of processing.
  state.counters["realtime_x_48k"] = benchmark::Counter(
      static_cast<double>(frames) / 48000.0 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FramePathStereo)->Arg(64)->Arg(256)->Arg(1024);

void BM_SyncBoundVariables103(benchmark::State& state) {
  PassThroughCore core;
  // 76 double parameters plus 27 list parameters make 103, and each is bound to its own slot in
  // these vectors.
  std::vector<double> members(76);
  std::vector<int32_t> lists(27);
  for (int i = 0; i < 76; ++i) {
    auto* p = new PluginParameter(i, std::to_string(i), "", ControlValueType::kDouble,
                                  0.0, 1.0, 0.5);
    p->bindVariable(&members[i], BoundVariableType::kDouble);
    core.registerParameter(p);
  }
  for (int i = 0; i < 27; ++i) {
    // Ids 100 to 126 keep the list parameters apart from the doubles' 0 to 75. Each one offers the
    // entries a, b, c and defaults to b.
    auto* p = new PluginParameter(100 + i, "l", std::string("a,b,c"), std::string("b"));
    p->bindVariable(&lists[i], BoundVariableType::kInt);
    core.registerParameter(p);
  }
  // Built once after every parameter is registered, so the timed sync walks the complete table.
  core.buildParameterLists();
  for (auto _ : state) {
    core.syncBoundVariables();
    benchmark::DoNotOptimize(members.data());
  }
  state.SetItemsProcessed(state.iterations() * 103);  // items = parameters
}
BENCHMARK(BM_SyncBoundVariables103);

}  // namespace
