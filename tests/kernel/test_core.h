#pragma once
// A small core derived from PluginBase for the kernel tests: it records what the driver and
// the sync call, and its per-frame work is whatever the test hands it. Recording uses storage
// reserved up front, so a run that stays within it allocates nothing.
#include <functional>
#include <string>
#include <vector>

#include "PluginKernel/pluginbase.h"

namespace kerneltest {

struct ParameterChange {
  uint32_t controlID;
  double actualValue;
  ParameterChangeFlags flags;
};

struct SubBlockCall {
  uint32_t index;
  uint32_t start;
  uint32_t size;
  bool operator==(const SubBlockCall&) const = default;
};

enum class Hook { kBeforeBuffer, kFrame, kAfterBuffer, kBeforeSubBlock, kSubBlock };

class TestCore : public PluginBase {
 public:
  TestCore() {
    hooks.reserve(4096);
    changes.reserve(1024);
    subBlocks.reserve(256);
  }

  bool renderFrame(AudioFrameInfo& frame) override {
    hooks.push_back(Hook::kFrame);
    if (frameAction) frameAction(frame);
    return true;
  }
  bool applyParameterValue(uint32_t, double, ParameterChangeFlags&) override { return true; }
  bool applyParameterNormalized(uint32_t, double, ParameterChangeFlags&) override {
    return true;
  }
  bool handleParameterChange(uint32_t controlID, double actualValue,
                             ParameterChangeFlags& flags) override {
    changes.push_back({controlID, actualValue, flags});
    return true;
  }
  bool beforeBuffer(AudioBlockInfo&) override {
    hooks.push_back(Hook::kBeforeBuffer);
    if (syncInBeforeBuffer) syncBoundVariables();
    return true;
  }
  bool afterBuffer(AudioBlockInfo&) override {
    hooks.push_back(Hook::kAfterBuffer);
    syncMeterVariables();
    return true;
  }
  bool beforeSubBlock(IMidiEventQueue* queue) override {
    hooks.push_back(Hook::kBeforeSubBlock);
    lastSubBlockQueue = queue;
    return true;
  }
  bool renderSubBlock(AudioSubBlockInfo& info) override {
    hooks.push_back(Hook::kSubBlock);
    subBlocks.push_back({info.subBlockIndex, info.subBlockStart, info.subBlockSize});
    return true;
  }

  std::function<void(AudioFrameInfo&)> frameAction;
  bool syncInBeforeBuffer = false;
  std::vector<Hook> hooks;
  std::vector<ParameterChange> changes;
  std::vector<SubBlockCall> subBlocks;
  IMidiEventQueue* lastSubBlockQueue = nullptr;
};

// Channel buffers of one host buffer, with the AudioBlockInfo that points at them.
class TestBuffer {
 public:
  TestBuffer(uint32_t inputChannels, uint32_t outputChannels, uint32_t frames)
      : inputData(inputChannels, std::vector<float>(frames)),
        outputData(outputChannels, std::vector<float>(frames, -99.0f)) {
    for (auto& channel : inputData) inputPointers.push_back(channel.data());
    for (auto& channel : outputData) outputPointers.push_back(channel.data());
    block.inputs = inputPointers.empty() ? nullptr : inputPointers.data();
    block.outputs = outputPointers.empty() ? nullptr : outputPointers.data();
    block.inputChannels = inputChannels;
    block.outputChannels = outputChannels;
    block.frameCount = frames;
    block.inputFormat = static_cast<ChannelFormat>(inputChannels);
    block.outputFormat = static_cast<ChannelFormat>(outputChannels);
    block.hostTime = &time;
  }

  std::vector<std::vector<float>> inputData;
  std::vector<std::vector<float>> outputData;  // pre-filled with -99 to show what is written
  std::vector<float*> inputPointers;
  std::vector<float*> outputPointers;
  HostTimeInfo time;
  AudioBlockInfo block;
};

}  // namespace kerneltest
