// Parameter synchronisation: bound members, meters, sample-accurate queues and smoothing.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "test_core.h"

namespace {

using kerneltest::ParameterChange;
using kerneltest::TestCore;

// Yields one scripted answer per nextValue call; an empty answer means nothing is due.
class ScriptedUpdateQueue : public IParameterUpdateQueue {
 public:
  // Answers are used front to back. An empty answer and an exhausted script both report that
  // nothing is due.
  explicit ScriptedUpdateQueue(std::deque<std::optional<double>> answers)
      : script(std::move(answers)) {}
  uint32_t parameterID() override { return 0; }
  bool valueAtOffset(int32_t, double, double&) override { return false; }
  bool nextValue(double& value) override {
    if (script.empty()) return false;
    const std::optional<double> answer = script.front();
    script.pop_front();
    if (!answer) return false;
    value = *answer;
    return true;
  }
  virtual ~ScriptedUpdateQueue() = default;
  std::deque<std::optional<double>> script;
};

// The fields follow the order that expectFlags compares them in.
struct Flags {
  bool smoothing, queue, written, sync, taper;
};

void expectFlags(const ParameterChangeFlags& actual, Flags expected) {
  EXPECT_EQ(actual.fromSmoothing, expected.smoothing);
  EXPECT_EQ(actual.fromSampleAccurateQueue, expected.queue);
  EXPECT_EQ(actual.boundVariableWritten, expected.written);
  EXPECT_EQ(actual.fromBufferSync, expected.sync);
  EXPECT_EQ(actual.useTaper, expected.taper);
}

// Parameter 7 is written 2.9 and its int member gets 2. The double member gets 0.26 through a
// float, hence the cast to 0.26f. The unbound parameter 131077 produces no change call. Each call
// is flagged as a written member from the buffer sync, using the taper.
TEST(ParameterSync, BoundMembersFollowTheirParametersByType) {
  TestCore core;
  int32_t listMember = 0;
  float floatMember = 0.0f;
  double doubleMember = 0.0;
  auto* list = new PluginParameter(7, "L", std::string("a,b,c"), std::string("a"));
  auto* unbound = new PluginParameter(131077, "Scale", std::string("x,y"), std::string("y"));
  auto* asFloat = new PluginParameter(2, "F", "", ControlValueType::kFloat, 0, 1, 0);
  auto* asDouble = new PluginParameter(0, "D", "", ControlValueType::kDouble, 0, 2, 0);
  list->bindVariable(&listMember, BoundVariableType::kInt);
  asFloat->bindVariable(&floatMember, BoundVariableType::kFloat);
  asDouble->bindVariable(&doubleMember, BoundVariableType::kDouble);
  for (PluginParameter* p : {list, unbound, asFloat, asDouble}) core.registerParameter(p);
  core.buildParameterLists();

  core.writeParameterValue(7, 2.9);
  core.writeParameterValue(2, 0.75);
  core.writeParameterValue(0, 0.26);
  core.syncBoundVariables();

  EXPECT_EQ(listMember, 2);
  EXPECT_EQ(floatMember, 0.75f);
  EXPECT_EQ(doubleMember, static_cast<double>(0.26f));
  ASSERT_EQ(core.changes.size(), 3u);  // the unbound parameter is skipped without a call
  EXPECT_EQ(core.changes[0].controlID, 7u);
  EXPECT_EQ(core.changes[0].actualValue, static_cast<double>(2.9f));
  EXPECT_EQ(core.changes[1].controlID, 2u);
  EXPECT_EQ(core.changes[2].controlID, 0u);
  for (const ParameterChange& change : core.changes) {
    expectFlags(change.flags, {false, false, true, true, true});
  }
}

// With no parameters the sync reports nothing. Meters read their bound members at sync time, and
// the unbound meter keeps its stored 0.4.
TEST(ParameterSync, MetersTakeTheirBoundMembers) {
  TestCore core;
  EXPECT_FALSE(core.syncMeterVariables());

  int32_t intLevel = 3;
  double doubleLevel = 0.1;
  auto* intMeter = new PluginParameter(1, "a", 10, 500, 2, false);
  auto* doubleMeter = new PluginParameter(2, "b", 10, 500, 2, false);
  auto* loneMeter = new PluginParameter(3, "c", 10, 500, 2, false);
  intMeter->bindVariable(&intLevel, BoundVariableType::kInt);
  doubleMeter->bindVariable(&doubleLevel, BoundVariableType::kDouble);
  loneMeter->value = 0.4f;
  for (PluginParameter* p : {intMeter, doubleMeter, loneMeter}) core.registerParameter(p);
  core.buildParameterLists();

  intLevel = 5;
  doubleLevel = 0.3;
  EXPECT_TRUE(core.syncMeterVariables());
  EXPECT_EQ(intMeter->value.load(), 5.0f);
  EXPECT_EQ(doubleMeter->value.load(), 0.3f);
  EXPECT_EQ(loneMeter->value.load(), 0.4f);
}

class QueuedUpdates : public ::testing::Test {
 protected:
  // The queue's 0.5 should map linearly to 10 + 0.5 * 10 = 15, despite the log taper.
  void SetUp() override {
    // A log-tapered parameter: queue values map linearly anyway.
    queued = new PluginParameter(1, "Q", "", ControlValueType::kDouble, 10, 20, 10,
                                 ParameterTaper::kLog, 2);
    queued->bindVariable(&queuedMember, BoundVariableType::kDouble);
    queued->updateQueue = &queue;
    // Unbound and queued too, registered after the bound one.
    second = new PluginParameter(2, "S", "", ControlValueType::kDouble, 0, 1, 0);
    second->updateQueue = &secondQueue;
    // The ramp runs over 4 ms at 1 kHz, which is 4 samples, across a range of 1, so each step is
    // 0.25. sampleAccurate is off for it, and setValue below gives the smoother a target while the
    // value stays 0.
    smoothed = new PluginParameter(3, "R", "", ControlValueType::kDouble, 0, 1, 0);
    smoothed->smoothingOn = true;
    smoothed->smoothingKind = SmoothingKind::kLinearRamp;
    smoothed->smoothingTimeMs = 4.0;
    smoothed->sampleAccurate = false;
    for (PluginParameter* p : {queued, second, smoothed}) core.registerParameter(p, 1000.0);
    core.buildParameterLists();
    core.apiInfo.sampleAccurateAutomation = true;
    smoothed->setValue(1.0f);
  }

  TestCore core;
  // Each queue yields one value and then has nothing due.
  ScriptedUpdateQueue queue{{0.5, std::nullopt, std::nullopt}};
  ScriptedUpdateQueue secondQueue{{0.25, std::nullopt, std::nullopt}};
  double queuedMember = 0.0;
  PluginParameter* queued = nullptr;
  PluginParameter* second = nullptr;
  PluginParameter* smoothed = nullptr;
};

// In the first pass both queued values apply and the smoother does not step. The unbound second
// parameter still reports a written member. In the second pass the queues have nothing, so only
// the smoother steps, to 0.25.
TEST_F(QueuedUpdates, AQueuedValuePreEmptsTheSmoothingStep) {
  EXPECT_TRUE(core.applyQueuedUpdates());
  EXPECT_EQ(queued->value.load(), 15.0f);
  EXPECT_EQ(queuedMember, 15.0);
  EXPECT_EQ(second->value.load(), 0.25f);
  EXPECT_EQ(smoothed->value.load(), 0.0f);  // no smoothing step in this call
  ASSERT_EQ(core.changes.size(), 2u);
  expectFlags(core.changes[0].flags, {false, true, true, false, true});
  // The bound member written first keeps the flag set for the rest of the pass.
  expectFlags(core.changes[1].flags, {false, true, true, false, true});

  // Nothing queued now: the smoother takes its step.
  core.changes.clear();
  EXPECT_TRUE(core.applyQueuedUpdates());
  EXPECT_EQ(smoothed->value.load(), 0.25f);
  ASSERT_EQ(core.changes.size(), 1u);
  EXPECT_EQ(core.changes[0].controlID, 3u);
  expectFlags(core.changes[0].flags, {true, false, false, false, true});
}

// With automation off the queues are never asked, and the smoother steps at once. The
// sample-accurate pass alone then has nothing to report.
TEST_F(QueuedUpdates, QueuesAreIgnoredWhileSampleAccurateAutomationIsOff) {
  core.apiInfo.sampleAccurateAutomation = false;
  EXPECT_TRUE(core.applyQueuedUpdates());
  EXPECT_EQ(queued->value.load(), 10.0f);
  EXPECT_EQ(queue.script.size(), 3u);  // never asked
  EXPECT_EQ(smoothed->value.load(), 0.25f);
  EXPECT_FALSE(core.applySampleAccurateUpdates());
}

// Run alone, this pass applies the queued value without a smoothing step, and it reports false
// once the queues have nothing due.
TEST_F(QueuedUpdates, SampleAccuratePassAloneReportsWhetherAnythingChanged) {
  EXPECT_TRUE(core.applySampleAccurateUpdates());
  EXPECT_EQ(queued->value.load(), 15.0f);
  EXPECT_EQ(smoothed->value.load(), 0.0f);
  EXPECT_FALSE(core.applySampleAccurateUpdates());
}

// Four steps of 0.25 reach 1.0, and the fifth call reports no change.
TEST_F(QueuedUpdates, NothingChangesOnceTheSmootherHasArrived) {
  core.apiInfo.sampleAccurateAutomation = false;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(core.applyQueuedUpdates());
  EXPECT_EQ(smoothed->value.load(), 1.0f);
  EXPECT_FALSE(core.applyQueuedUpdates());
}

}  // namespace
