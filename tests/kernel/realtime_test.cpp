// Nothing the kernel runs on the audio thread allocates.
#include <gtest/gtest.h>

#include <memory>

#define MORLIX_ALLOCATION_TRAP_IMPLEMENTATION
#include "tests/support/allocation_trap.h"
#include "test_core.h"

namespace {

using testsupport::AllocationTrap;
using kerneltest::TestBuffer;
using kerneltest::TestCore;

// A MIDI queue stub that reports no events, counts each dispatch request and always answers true.
class CountingQueue : public IMidiEventQueue {
 public:
  uint32_t eventCount() override { return 0; }
  bool dispatchEventsAt(uint32_t) override { return ++calls > 0; }
  virtual ~CountingQueue() = default;
  uint32_t calls = 0;
};

// An update queue stub for which a value of 0.5 is always due, both by offset and as the next
// value, so every queued-update pass has something to apply.
class AlwaysDueQueue : public IParameterUpdateQueue {
 public:
  uint32_t parameterID() override { return 0; }
  bool valueAtOffset(int32_t, double, double& value) override { return nextValue(value); }
  bool nextValue(double& value) override {
    value = 0.5;
    return true;
  }
  virtual ~AlwaysDueQueue() = default;
};

// The allocation made before the trap exists is not counted; the one made while the trap is alive
// is.
TEST(AllocationTrap, CountsAllocationsOnlyWhileArmed) {
  auto before = std::make_unique<int>(1);
  AllocationTrap trap;
  auto during = std::make_unique<int>(2);
  EXPECT_EQ(trap.allocations(), 1u);
}

// The trap is armed only after setup, which allocates. The run then covers frame rendering with
// bound-variable and meter sync, both queued-update modes and a render that is not by frames, and
// expects no allocation.
TEST(RealTimeSafety, BuffersSyncAndQueuedUpdatesAllocateNothing) {
  TestCore core;
  int32_t listMember = 0;
  double gainMember = 0.0;
  double meterMember = 0.0;
  auto* list = new PluginParameter(7, "L", std::string("a,b"), std::string("b"));
  auto* gain = new PluginParameter(4, "Gain", "", ControlValueType::kDouble, 0, 1, 0.5);
  auto* smoothed = new PluginParameter(5, "S", "", ControlValueType::kFloat, 0, 1, 0);
  auto* meter = new PluginParameter(6, "M", 10, 500, 2, false);
  list->bindVariable(&listMember, BoundVariableType::kInt);
  gain->bindVariable(&gainMember, BoundVariableType::kDouble);
  meter->bindVariable(&meterMember, BoundVariableType::kDouble);
  smoothed->smoothingOn = true;
  AlwaysDueQueue queue;
  gain->updateQueue = &queue;
  for (PluginParameter* p : {list, gain, smoothed, meter}) core.registerParameter(p);
  core.buildParameterLists();
  // Giving the smoothed parameter a new target leaves its smoother with work to do during the run.
  smoothed->setValue(1.0f);

  CountingQueue midi;
  core.syncInBeforeBuffer = true;
  // The lambda captures nothing and is assigned before the trap is armed, so storing it in the
  // std::function is not counted.
  core.frameAction = [](AudioFrameInfo& frame) {
    frame.midiQueue->dispatchEventsAt(frame.currentFrame);
    frame.outputFrame[0] = frame.inputFrame[0];
    frame.outputFrame[1] = frame.inputFrame[1];
  };
  // Two channels each way, with 256 frames per channel.
  TestBuffer buffer(2, 2, 256);
  buffer.block.midiQueue = &midi;

  AllocationTrap trap;
  for (int i = 0; i < 4; ++i) core.renderBuffer(buffer.block);
  core.apiInfo.sampleAccurateAutomation = true;
  core.applyQueuedUpdates();
  core.apiInfo.sampleAccurateAutomation = false;
  core.applyQueuedUpdates();
  core.description.processByFrames = false;
  core.renderBuffer(buffer.block);
  EXPECT_EQ(trap.allocations(), 0u);

  // Each of the four frame-by-frame renders dispatches once per frame, 4 * 256 in all. The later
  // render that is not by frames adds none.
  EXPECT_EQ(midi.calls, 4u * 256u);
  // Changes fill only through handleParameterChange, so the queued updates reached it during the
  // armed run.
  EXPECT_FALSE(core.changes.empty());
}

}  // namespace
