#pragma once
// The records of one host buffer: the transport position, the buffer itself, one frame of it
// and one sub-block of it. They belong to the host's audio thread and live on the caller's
// stack for one call (the sub-block record lives in PluginBase).
#include <cstdint>
#include <vector>

#include "PluginKernel/channelformat.h"
#include "PluginKernel/midieventrecord.h"

class IMidiEventQueue;

// The host's transport position, filled by the shell and advanced by the frame path.
struct HostTimeInfo {
  uint64_t samplePosition = 0;  // position of the current frame, samples
  double seconds = 0.0;         // the same position, seconds
  double tempo = 0.0;           // beats per minute
  float timeSigNumerator = 0.0f;
  uint32_t timeSigDenominator = 0;
  bool sampleAccurateAutomation = false;  // copied into HostApiInfo at every buffer
};

// One host buffer. Each channel group holds at most 128 channels on the frame path.
struct AudioBlockInfo {
  // Channel buffers; null when the group has no channels. A single channel may be null too
  // (a host leaving it unused): an input then reads as silence, an output is not written.
  float** inputs = nullptr;
  float** outputs = nullptr;
  float** auxInputs = nullptr;
  float** auxOutputs = nullptr;
  uint32_t inputChannels = 0;
  uint32_t outputChannels = 0;
  uint32_t auxInputChannels = 0;
  uint32_t auxOutputChannels = 0;
  uint32_t frameCount = 0;
  ChannelFormat inputFormat = kCFNone;
  ChannelFormat outputFormat = kCFNone;
  ChannelFormat auxInputFormat = kCFNone;
  ChannelFormat auxOutputFormat = kCFNone;
  uint64_t reserved1 = 0;
  uint64_t reserved2 = 0;
  uint64_t reserved3 = 0;
  HostTimeInfo* hostTime = nullptr;
  IMidiEventQueue* midiQueue = nullptr;
};

// One frame, built by renderBuffer for renderFrame. Entry k of a frame array is channel k.
struct AudioFrameInfo {
  float* inputFrame = nullptr;
  float* outputFrame = nullptr;
  float* auxInputFrame = nullptr;
  float* auxOutputFrame = nullptr;
  uint32_t inputChannels = 0;
  uint32_t outputChannels = 0;
  uint32_t auxInputChannels = 0;
  uint32_t auxOutputChannels = 0;
  ChannelFormat inputFormat = kCFNone;
  ChannelFormat outputFormat = kCFNone;
  ChannelFormat auxInputFormat = kCFNone;
  ChannelFormat auxOutputFormat = kCFNone;
  uint32_t currentFrame = 0;  // index in the buffer = sample offset of the frame's MIDI events
  uint64_t reserved1 = 0;
  uint64_t reserved2 = 0;
  uint64_t reserved3 = 0;
  HostTimeInfo* hostTime = nullptr;
  IMidiEventQueue* midiQueue = nullptr;
};

// One sub-block in block mode. Samples are addressed by offset into the whole-buffer arrays.
struct AudioSubBlockInfo {
  float** inputs = nullptr;
  float** outputs = nullptr;
  float** auxInputs = nullptr;
  float** auxOutputs = nullptr;
  uint32_t inputChannels = 0;
  uint32_t outputChannels = 0;
  uint32_t auxInputChannels = 0;
  uint32_t auxOutputChannels = 0;
  uint32_t subBlockIndex = 0;
  uint32_t subBlockSize = 64;  // frames; the configured size between buffers
  uint32_t subBlockStart = 0;
  double seconds = 0.0;
  double tempo = 0.0;
  double timeSigNumerator = 0.0;
  uint32_t timeSigDenominator = 0;
  std::vector<MidiEventRecord> midiEvents;  // collected by a block-mode core's onMidiEvent
};
