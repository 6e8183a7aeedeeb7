// PluginBase::renderBuffer: turns one host buffer into calls of the core's hooks, frame by
// frame or in sub-blocks. Audio thread; the frame path allocates nothing, takes no lock and
// copies one 32-bit sample per channel per frame in each direction.
#include <algorithm>
#include <cstring>

#include "PluginKernel/pluginbase.h"

namespace {

// Channels of a group that the frame arrays can carry. A group without channel buffers carries
// none; a group wider than the frame arrays is cut to their size instead of overrunning them.
uint32_t frameChannels(float* const* buffers, uint32_t channelCount) {
  if (buffers == nullptr) return 0;
  return std::min(channelCount, kMaxFrameChannels);
}

// Whether every channel a frame carries has a buffer. Hosts may pass a null pointer for a
// channel they do not use; those blocks take the general loop, which reads such an input as
// silence and skips such an output.
bool everyChannelHasABuffer(float* const* buffers, uint32_t frameChannelCount) {
  for (uint32_t k = 0; k < frameChannelCount; ++k) {
    if (buffers[k] == nullptr) return false;
  }
  return true;
}

// Output channels beyond the frame arrays never receive a frame: give them silence.
void silenceChannelsBeyondFrame(float** buffers, uint32_t channelCount, uint32_t frameCount) {
  if (buffers == nullptr) return;
  for (uint32_t k = kMaxFrameChannels; k < channelCount; ++k) {
    if (buffers[k] != nullptr) std::memset(buffers[k], 0, sizeof(float) * frameCount);
  }
}

}  // namespace

bool PluginBase::renderBuffer(AudioBlockInfo& block) {
  // Once per buffer, not per frame: what renderFrame writes stays for the following frames.
  std::fill(std::begin(inputFrameBuffer), std::end(inputFrameBuffer), 0.0f);
  std::fill(std::begin(outputFrameBuffer), std::end(outputFrameBuffer), 0.0f);
  std::fill(std::begin(auxInputFrameBuffer), std::end(auxInputFrameBuffer), 0.0f);
  std::fill(std::begin(auxOutputFrameBuffer), std::end(auxOutputFrameBuffer), 0.0f);

  // Without a transport record the flag keeps its last value and no time advances.
  if (block.hostTime != nullptr) {
    apiInfo.sampleAccurateAutomation = block.hostTime->sampleAccurateAutomation;
  }
  return description.processByFrames ? renderFrames(block) : renderSubBlocks(block);
}

bool PluginBase::renderFrames(AudioBlockInfo& block) {
  const double secondsPerFrame = 1.0 / sampleRate;

  AudioFrameInfo frame;
  frame.inputFrame = inputFrameBuffer;
  frame.outputFrame = outputFrameBuffer;
  frame.auxInputFrame = auxInputFrameBuffer;
  frame.auxOutputFrame = auxOutputFrameBuffer;
  frame.inputChannels = frameChannels(block.inputs, block.inputChannels);
  frame.outputChannels = frameChannels(block.outputs, block.outputChannels);
  frame.auxInputChannels = frameChannels(block.auxInputs, block.auxInputChannels);
  frame.auxOutputChannels = frameChannels(block.auxOutputs, block.auxOutputChannels);
  frame.inputFormat = block.inputFormat;
  frame.outputFormat = block.outputFormat;
  frame.auxInputFormat = block.auxInputFormat;
  frame.auxOutputFormat = block.auxOutputFormat;
  frame.hostTime = block.hostTime;
  frame.midiQueue = block.midiQueue;

  beforeBuffer(block);
  // The usual layouts (one or two channels in and out, none, one or two auxiliary inputs, no
  // auxiliary outputs) take a loop whose channel counts are constants; every other layout the
  // general one below. Both do the same.
  const bool usual = frame.inputChannels >= 1 && frame.inputChannels <= 2 && frame.outputChannels >= 1 &&
                     frame.outputChannels <= 2 && frame.auxInputChannels <= 2 && frame.auxOutputChannels == 0 &&
                     everyChannelHasABuffer(block.inputs, frame.inputChannels) &&
                     everyChannelHasABuffer(block.outputs, frame.outputChannels) &&
                     everyChannelHasABuffer(block.auxInputs, frame.auxInputChannels);
  if (usual) {
    const uint32_t layout = (frame.inputChannels - 1) * 6 + (frame.outputChannels - 1) * 3 + frame.auxInputChannels;
    switch (layout) {
    case 0: renderFramesWithChannels<1, 1, 0>(block, frame, secondsPerFrame); break;
    case 1: renderFramesWithChannels<1, 1, 1>(block, frame, secondsPerFrame); break;
    case 2: renderFramesWithChannels<1, 1, 2>(block, frame, secondsPerFrame); break;
    case 3: renderFramesWithChannels<1, 2, 0>(block, frame, secondsPerFrame); break;
    case 4: renderFramesWithChannels<1, 2, 1>(block, frame, secondsPerFrame); break;
    case 5: renderFramesWithChannels<1, 2, 2>(block, frame, secondsPerFrame); break;
    case 6: renderFramesWithChannels<2, 1, 0>(block, frame, secondsPerFrame); break;
    case 7: renderFramesWithChannels<2, 1, 1>(block, frame, secondsPerFrame); break;
    case 8: renderFramesWithChannels<2, 1, 2>(block, frame, secondsPerFrame); break;
    case 9: renderFramesWithChannels<2, 2, 0>(block, frame, secondsPerFrame); break;
    case 10: renderFramesWithChannels<2, 2, 1>(block, frame, secondsPerFrame); break;
    default: renderFramesWithChannels<2, 2, 2>(block, frame, secondsPerFrame); break;
    }
  } else {
    renderFramesWithAnyChannels(block, frame, secondsPerFrame);
  }
  silenceChannelsBeyondFrame(block.outputs, block.outputChannels, block.frameCount);
  silenceChannelsBeyondFrame(block.auxOutputs, block.auxOutputChannels, block.frameCount);
  afterBuffer(block);
  return true;
}

template <uint32_t inputChannels, uint32_t outputChannels, uint32_t auxInputChannels>
void PluginBase::renderFramesWithChannels(AudioBlockInfo& block, AudioFrameInfo& frame, double secondsPerFrame) {
  for (uint32_t i = 0; i < block.frameCount; ++i) {
    for (uint32_t k = 0; k < inputChannels; ++k) inputFrameBuffer[k] = block.inputs[k][i];
    for (uint32_t k = 0; k < auxInputChannels; ++k) auxInputFrameBuffer[k] = block.auxInputs[k][i];
    frame.currentFrame = i;
    renderFrame(frame);
    for (uint32_t k = 0; k < outputChannels; ++k) block.outputs[k][i] = outputFrameBuffer[k];
    if (block.hostTime != nullptr) {
      block.hostTime->samplePosition += 1;
      block.hostTime->seconds += secondsPerFrame;
    }
  }
}

// Any layout, and channels without a buffer: such an input reads as silence, such an output is
// skipped.
void PluginBase::renderFramesWithAnyChannels(AudioBlockInfo& block, AudioFrameInfo& frame, double secondsPerFrame) {
  for (uint32_t i = 0; i < block.frameCount; ++i) {
    for (uint32_t k = 0; k < frame.inputChannels; ++k) {
      inputFrameBuffer[k] = block.inputs[k] != nullptr ? block.inputs[k][i] : 0.0f;
    }
    for (uint32_t k = 0; k < frame.auxInputChannels; ++k) {
      auxInputFrameBuffer[k] = block.auxInputs[k] != nullptr ? block.auxInputs[k][i] : 0.0f;
    }

    frame.currentFrame = i;
    renderFrame(frame);

    for (uint32_t k = 0; k < frame.outputChannels; ++k) {
      if (block.outputs[k] != nullptr) block.outputs[k][i] = outputFrameBuffer[k];
    }
    for (uint32_t k = 0; k < frame.auxOutputChannels; ++k) {
      if (block.auxOutputs[k] != nullptr) block.auxOutputs[k][i] = auxOutputFrameBuffer[k];
    }

    if (block.hostTime != nullptr) {
      block.hostTime->samplePosition += 1;
      block.hostTime->seconds += secondsPerFrame;
    }
  }
}

bool PluginBase::renderSubBlocks(AudioBlockInfo& block) {
  beforeBuffer(block);

  // Every buffer is cut by the same configured size; a size of 0 makes one sub-block.
  const uint32_t configuredSize = subBlock.subBlockSize;
  const uint32_t fullBlocks = configuredSize > 0 ? block.frameCount / configuredSize : 0;
  const uint32_t remainder =
      configuredSize > 0 ? block.frameCount % configuredSize : block.frameCount;

  subBlock.inputs = block.inputs;
  subBlock.outputs = block.outputs;
  subBlock.auxInputs = block.auxInputs;
  subBlock.auxOutputs = block.auxOutputs;
  subBlock.inputChannels = block.inputChannels;
  subBlock.outputChannels = block.outputChannels;
  subBlock.auxInputChannels = block.auxInputChannels;
  subBlock.auxOutputChannels = block.auxOutputChannels;
  const HostTimeInfo transport = block.hostTime != nullptr ? *block.hostTime : HostTimeInfo{};
  subBlock.seconds = transport.seconds;
  subBlock.tempo = transport.tempo;
  subBlock.timeSigNumerator = transport.timeSigNumerator;
  subBlock.timeSigDenominator = transport.timeSigDenominator;

  for (uint32_t j = 0; j < fullBlocks; ++j) {
    renderOneSubBlock(block.midiQueue, j, j * configuredSize);
  }
  if (remainder > 0) {
    subBlock.subBlockSize = remainder;
    renderOneSubBlock(block.midiQueue, fullBlocks, block.frameCount - remainder);
    subBlock.subBlockSize = configuredSize;
  }

  afterBuffer(block);
  return false;
}

void PluginBase::renderOneSubBlock(IMidiEventQueue* midiQueue, uint32_t index, uint32_t start) {
  subBlock.subBlockIndex = index;
  subBlock.subBlockStart = start;
  beforeSubBlock(midiQueue);
  renderSubBlock(subBlock);
}
