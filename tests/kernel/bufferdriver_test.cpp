// The buffer driver: frame path, sub-block path and their limits.
#include <gtest/gtest.h>

#include <vector>

#include "test_core.h"

namespace {

using kerneltest::Hook;
using kerneltest::SubBlockCall;
using kerneltest::TestBuffer;
using kerneltest::TestCore;

// Records the offsets the core asks for, as renderFrame does once per frame.
class OffsetRecordingQueue : public IMidiEventQueue {
 public:
  // Reports no events. Each dispatch only records the offset it was asked for and answers false.
  uint32_t eventCount() override { return 0; }
  bool dispatchEventsAt(uint32_t sampleOffset) override {
    offsets.push_back(sampleOffset);
    return false;
  }
  virtual ~OffsetRecordingQueue() = default;
  std::vector<uint32_t> offsets;
};

// Three frames of stereo should give one kFrame hook per frame between the buffer hooks. The frame
// action dispatches at currentFrame, so the queue records 0, 1 and 2. Each frame points at the
// core's own frame arrays and at the block's host time.
TEST(BufferDriver, FramePathCallsHooksInOrderAndFeedsEachFrame) {
  TestCore core;
  OffsetRecordingQueue midi;
  std::vector<AudioFrameInfo> frames;
  // The frame is copied before dispatch, so later checks see the fields as the core handed them
  // over.
  core.frameAction = [&](AudioFrameInfo& frame) {
    frames.push_back(frame);
    frame.midiQueue->dispatchEventsAt(frame.currentFrame);
  };
  // The arguments are input channels, output channels and frames, as used in the layout loop
  // below.
  TestBuffer buffer(2, 2, 3);
  buffer.block.midiQueue = &midi;
  EXPECT_TRUE(core.renderBuffer(buffer.block));

  EXPECT_EQ(core.hooks, (std::vector<Hook>{Hook::kBeforeBuffer, Hook::kFrame, Hook::kFrame,
                                           Hook::kFrame, Hook::kAfterBuffer}));
  EXPECT_EQ(midi.offsets, (std::vector<uint32_t>{0, 1, 2}));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2].currentFrame, 2u);
  EXPECT_EQ(frames[0].inputFrame, core.inputFrameBuffer);
  EXPECT_EQ(frames[0].outputFrame, core.outputFrameBuffer);
  EXPECT_EQ(frames[0].inputChannels, 2u);
  EXPECT_EQ(frames[0].outputFormat, kCFStereo);
  EXPECT_EQ(frames[0].hostTime, &buffer.time);
}

// The stereo render leaves 0.9 in the core's second input slot. The mono render expects that slot
// to read 0.0 on every frame, so it is cleared once per buffer. Output 1 is written only on frame
// 0 yet reads 7.0 on all four frames, so the output frame is not cleared between frames.
TEST(BufferDriver, MonoInStereoOutCopiesOneInputAndWhatTheCoreWrites) {
  TestCore core;
  std::vector<float> secondInputSeen;
  core.frameAction = [&](AudioFrameInfo& frame) {
    secondInputSeen.push_back(frame.inputFrame[1]);
    frame.outputFrame[0] = 2.0f * frame.inputFrame[0];
    if (frame.currentFrame == 0) frame.outputFrame[1] = 7.0f;  // stays for the whole buffer
  };

  TestBuffer stereo(2, 2, 2);
  stereo.inputData = {{0.5f, 0.5f}, {0.9f, 0.9f}};
  core.renderBuffer(stereo.block);

  TestBuffer mono(1, 2, 4);
  mono.inputData[0] = {0.1f, 0.2f, 0.3f, 0.4f};
  secondInputSeen.clear();
  core.renderBuffer(mono.block);
  EXPECT_EQ(mono.outputData[0], (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(mono.outputData[1], (std::vector<float>(4, 7.0f)));
  // The stereo buffer's second input was cleared at the start of this buffer.
  EXPECT_EQ(secondInputSeen, (std::vector<float>(4, 0.0f)));
}

// Ones are written only during the first buffer's first frame. The second buffer still expects
// silence on both channels, so output left over from an earlier buffer never reaches a later one.
TEST(BufferDriver, CoreThatWritesNothingGivesSilenceEveryBuffer) {
  TestCore core;
  bool writeOnce = true;
  core.frameAction = [&](AudioFrameInfo& frame) {
    if (writeOnce) frame.outputFrame[0] = frame.outputFrame[1] = 1.0f;
    writeOnce = false;
  };
  TestBuffer first(2, 2, 8);
  core.renderBuffer(first.block);
  TestBuffer second(2, 2, 8);
  second.inputData = {std::vector<float>(8, 0.5f), std::vector<float>(8, 0.5f)};
  core.renderBuffer(second.block);
  EXPECT_EQ(second.outputData[0], std::vector<float>(8, 0.0f));
  EXPECT_EQ(second.outputData[1], std::vector<float>(8, 0.0f));
}

// 480 frames at 48 kHz move the position from 1000 to 1480 and the seconds from 2.0 to 2.0 + 480 /
// 48000 = 2.01. Frames see 1000 through 1479, so the position advances after each frame rather
// than before it.
TEST(BufferDriver, HostTimeAdvancesOneSamplePerFrame) {
  TestCore core;
  core.sampleRate = 48000.0;
  std::vector<uint64_t> positionsSeen;
  core.frameAction = [&](AudioFrameInfo& frame) {
    positionsSeen.push_back(frame.hostTime->samplePosition);
  };
  TestBuffer buffer(1, 1, 480);
  buffer.time.samplePosition = 1000;
  buffer.time.seconds = 2.0;
  core.renderBuffer(buffer.block);
  EXPECT_EQ(buffer.time.samplePosition, 1480u);
  EXPECT_NEAR(buffer.time.seconds, 2.01, 1e-12);
  EXPECT_EQ(positionsSeen.front(), 1000u);
  EXPECT_EQ(positionsSeen.back(), 1479u);

  // A zero-frame buffer should still bracket with the before and after hooks, but it leaves the
  // time fields as they were.
  TestBuffer empty(1, 1, 0);
  empty.time.samplePosition = 5;
  core.hooks.clear();
  EXPECT_TRUE(core.renderBuffer(empty.block));
  EXPECT_EQ(core.hooks, (std::vector<Hook>{Hook::kBeforeBuffer, Hook::kAfterBuffer}));
  EXPECT_EQ(empty.time.samplePosition, 5u);
  EXPECT_EQ(empty.time.seconds, 0.0);
}

// The core negates the second auxiliary input into the only auxiliary output, giving {-0.25,
// -0.5}. The -99 fill shows that every frame was overwritten.
TEST(BufferDriver, AuxiliaryChannelsTravelThroughTheirOwnFrameArrays) {
  TestCore core;
  core.frameAction = [](AudioFrameInfo& frame) {
    frame.auxOutputFrame[0] = -frame.auxInputFrame[1];
  };
  TestBuffer buffer(1, 1, 2);
  std::vector<float> sideLeft{0, 0}, sideRight{0.25f, 0.5f}, auxOut(2, -99.0f);
  float* auxIn[] = {sideLeft.data(), sideRight.data()};
  float* auxOutPointers[] = {auxOut.data()};
  buffer.block.auxInputs = auxIn;
  buffer.block.auxInputChannels = 2;
  buffer.block.auxOutputs = auxOutPointers;
  buffer.block.auxOutputChannels = 1;
  core.renderBuffer(buffer.block);
  EXPECT_EQ(auxOut, (std::vector<float>{-0.25f, -0.5f}));
}

// Every layout the frame path meets (the usual ones take a loop of their own): each frame sees
// exactly its own input and auxiliary samples, and each output channel gets what the core wrote.
TEST(BufferDriver, EveryLayoutCopiesItsOwnChannelsFrameByFrame) {
  // The loops cover 3 * 3 * 4 * 2 = 72 layouts. Inputs are weighted 1, 2, 4 and auxiliary inputs
  // 16, 32, 64, so a swapped, missing or repeated channel changes the sum. Outputs add 1000 * k so
  // each channel can be told apart.
  for (uint32_t inputs = 1; inputs <= 3; ++inputs)
    for (uint32_t outputs = 1; outputs <= 3; ++outputs)
      for (uint32_t auxInputs = 0; auxInputs <= 3; ++auxInputs)
        for (uint32_t auxOutputs = 0; auxOutputs <= 1; ++auxOutputs) {
          TestCore core;
          core.frameAction = [&](AudioFrameInfo& frame) {
            float sum = 0.0f;
            for (uint32_t k = 0; k < inputs; ++k) sum += frame.inputFrame[k] * static_cast<float>(1 << k);
            for (uint32_t k = 0; k < auxInputs; ++k) sum += frame.auxInputFrame[k] * static_cast<float>(16 << k);
            for (uint32_t k = 0; k < outputs; ++k) frame.outputFrame[k] = sum + static_cast<float>(1000 * k);
            if (auxOutputs > 0) frame.auxOutputFrame[0] = -sum;
          };
          constexpr uint32_t frames = 5;
          TestBuffer buffer(inputs, outputs, frames);
          std::vector<std::vector<float>> side(auxInputs, std::vector<float>(frames));
          std::vector<float*> sidePointers;
          for (auto& channel : side) sidePointers.push_back(channel.data());
          std::vector<float> auxOut(frames, -99.0f);
          float* auxOutPointer = auxOut.data();
          // With no auxiliary channels the pointers are null, so the driver must rely on the
          // counts alone.
          buffer.block.auxInputs = sidePointers.empty() ? nullptr : sidePointers.data();
          buffer.block.auxInputChannels = auxInputs;
          buffer.block.auxOutputs = auxOutputs > 0 ? &auxOutPointer : nullptr;
          buffer.block.auxOutputChannels = auxOutputs;
          // Input k at frame i holds i + 1 + 0.25k, and auxiliary k holds 0.5i + k. With two
          // inputs, frame 0 gives 1 * 1 + 1.25 * 2 = 3.5.
          for (uint32_t i = 0; i < frames; ++i) {
            for (uint32_t k = 0; k < inputs; ++k)
              buffer.inputData[k][i] = static_cast<float>(i + 1) + 0.25f * static_cast<float>(k);
            for (uint32_t k = 0; k < auxInputs; ++k) side[k][i] = static_cast<float>(i) * 0.5f + static_cast<float>(k);
          }
          core.renderBuffer(buffer.block);
          // The expected value repeats the core's arithmetic in the same order, so exact float
          // equality holds. ASSERT stops at the first mismatch and names the layout and frame.
          for (uint32_t i = 0; i < frames; ++i) {
            float want = 0.0f;
            for (uint32_t k = 0; k < inputs; ++k) want += buffer.inputData[k][i] * static_cast<float>(1 << k);
            for (uint32_t k = 0; k < auxInputs; ++k) want += side[k][i] * static_cast<float>(16 << k);
            for (uint32_t k = 0; k < outputs; ++k) {
              ASSERT_EQ(buffer.outputData[k][i], want + static_cast<float>(1000 * k))
                  << inputs << " in, " << outputs << " out, " << auxInputs << " aux in, frame " << i;
            }
            if (auxOutputs > 0) {
              ASSERT_EQ(auxOut[i], -want);
            }
          }
          // The expected position of 5 relies on the buffer's position starting at zero.
          EXPECT_EQ(buffer.time.samplePosition, frames);
        }
}

// The core's flag must follow the host's value on every buffer, in both directions.
TEST(BufferDriver, SampleAccurateFlagIsRefreshedFromTheHostEveryBuffer) {
  TestCore core;
  TestBuffer buffer(1, 1, 1);
  buffer.time.sampleAccurateAutomation = true;
  core.renderBuffer(buffer.block);
  EXPECT_TRUE(core.apiInfo.sampleAccurateAutomation);
  buffer.time.sampleAccurateAutomation = false;
  core.renderBuffer(buffer.block);
  EXPECT_FALSE(core.apiInfo.sampleAccurateAutomation);
}

// With no host time the frame path still renders and leaves the flag as it was instead of
// refreshing it.
TEST(BufferDriver, BufferWithoutTransportStillRendersAndKeepsTheFlag) {
  TestCore core;
  core.apiInfo.sampleAccurateAutomation = true;
  core.frameAction = [](AudioFrameInfo& frame) { frame.outputFrame[0] = frame.inputFrame[0]; };
  TestBuffer buffer(1, 1, 3);
  buffer.inputData[0] = {1, 2, 3};
  buffer.block.hostTime = nullptr;
  EXPECT_TRUE(core.renderBuffer(buffer.block));
  EXPECT_EQ(buffer.outputData[0], (std::vector<float>{1, 2, 3}));
  EXPECT_TRUE(core.apiInfo.sampleAccurateAutomation);

  core.description.processByFrames = false;
  core.subBlock.seconds = 3.0;
  // The sub-block path answers false, as cutBuffers also expects, and with no transport its
  // seconds are reset to zero.
  EXPECT_FALSE(core.renderBuffer(buffer.block));
  EXPECT_EQ(core.subBlock.seconds, 0.0);  // no transport: time zero
}

// The core writes ones to every channel it is given. Output 127 gets ones and 128 stays silent, so
// the core saw exactly 128 outputs, which must equal kMaxFrameChannels.
TEST(BufferDriver, GroupsBeyondTheFrameArraysAreCutAndTheirExtraOutputsSilenced) {
  TestCore core;
  uint32_t outputsSeen = 0;
  core.frameAction = [&](AudioFrameInfo& frame) {
    outputsSeen = frame.outputChannels;
    for (uint32_t k = 0; k < frame.outputChannels; ++k) frame.outputFrame[k] = 1.0f;
  };
  TestBuffer wide(130, 130, 4);
  EXPECT_TRUE(core.renderBuffer(wide.block));
  EXPECT_EQ(outputsSeen, kMaxFrameChannels);
  EXPECT_EQ(wide.outputData[127], std::vector<float>(4, 1.0f));
  EXPECT_EQ(wide.outputData[128], std::vector<float>(4, 0.0f));
  EXPECT_EQ(wide.outputData[129], std::vector<float>(4, 0.0f));

  // A group that claims channels but gives no buffers carries none.
  TestBuffer missing(0, 0, 2);
  // The counts say two channels but the pointer arrays are empty, and the test expects the core to
  // see zero outputs.
  missing.block.inputChannels = 2;
  missing.block.outputChannels = 2;
  EXPECT_TRUE(core.renderBuffer(missing.block));
  EXPECT_EQ(outputsSeen, 0u);
}

// Renders each frame count through one core and returns every sub-block call recorded. After each
// buffer it checks that the configured size is unchanged, even when the last piece was shorter.
std::vector<SubBlockCall> cutBuffers(uint32_t configuredSize,
                                     const std::vector<uint32_t>& frameCounts) {
  TestCore core;
  core.description.processByFrames = false;
  core.subBlock.subBlockSize = configuredSize;
  for (uint32_t frames : frameCounts) {
    TestBuffer buffer(2, 2, frames);
    EXPECT_FALSE(core.renderBuffer(buffer.block));
    EXPECT_EQ(core.subBlock.subBlockSize, configuredSize);
  }
  return core.subBlocks;
}

TEST(BufferDriver, SubBlocksAreCutByTheConfiguredSizeEveryBuffer) {
  // At size 64, 100 frames give 64 then 36, and 128 frames give two pieces of 64. 30 frames give a
  // single piece of 30, and 0 frames give no call. A configured size of 0 passes each buffer
  // whole.
  EXPECT_EQ(cutBuffers(64, {100, 100, 128}),
            (std::vector<SubBlockCall>{{0, 0, 64}, {1, 64, 36}, {0, 0, 64}, {1, 64, 36},
                                       {0, 0, 64}, {1, 64, 64}}));
  EXPECT_EQ(cutBuffers(64, {30, 0}), (std::vector<SubBlockCall>{{0, 0, 30}}));
  EXPECT_EQ(cutBuffers(0, {100, 7, 0}),
            (std::vector<SubBlockCall>{{0, 0, 100}, {0, 0, 7}}));
}

// Six frames at size 4 give two sub-blocks, each preceded by kBeforeSubBlock. Transport fields are
// copied into the sub-block description, but unlike the frame path the buffer's time is not
// advanced.
TEST(BufferDriver, SubBlockPathBracketsEachSubBlockAndLeavesTimeAlone) {
  TestCore core;
  core.description.processByFrames = false;
  core.subBlock.subBlockSize = 4;
  OffsetRecordingQueue midi;
  TestBuffer buffer(1, 2, 6);
  buffer.block.midiQueue = &midi;
  buffer.time.samplePosition = 10;
  buffer.time.seconds = 1.5;
  buffer.time.tempo = 120.0;
  buffer.time.timeSigNumerator = 7.0f;
  buffer.time.timeSigDenominator = 8;
  core.renderBuffer(buffer.block);

  EXPECT_EQ(core.hooks,
            (std::vector<Hook>{Hook::kBeforeBuffer, Hook::kBeforeSubBlock, Hook::kSubBlock,
                               Hook::kBeforeSubBlock, Hook::kSubBlock, Hook::kAfterBuffer}));
  EXPECT_EQ(core.lastSubBlockQueue, &midi);
  EXPECT_EQ(core.subBlock.inputs, buffer.block.inputs);
  EXPECT_EQ(core.subBlock.outputChannels, 2u);
  EXPECT_EQ(core.subBlock.seconds, 1.5);
  EXPECT_EQ(core.subBlock.tempo, 120.0);
  EXPECT_EQ(core.subBlock.timeSigNumerator, 7.0);
  EXPECT_EQ(core.subBlock.timeSigDenominator, 8u);
  EXPECT_EQ(buffer.time.samplePosition, 10u);
  EXPECT_EQ(buffer.time.seconds, 1.5);
}

}  // namespace
