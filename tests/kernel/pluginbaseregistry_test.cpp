// PluginBase registry: registration, lookups, value access, derived lists and copies.
#include <gtest/gtest.h>

#include <memory>

#include "test_core.h"

namespace {

using kerneltest::TestCore;

// Builds a parameter over 0..10 named "n" plus its ID. It is handed to registerParameter, and the
// tests never delete a registered parameter themselves.
PluginParameter* numeric(int32_t id, ControlValueType type = ControlValueType::kDouble,
                         double defaultValue = 0.5) {
  return new PluginParameter(id, "n" + std::to_string(id), "", type, 0, 10, defaultValue);
}

// A freshly constructed base already holds these description, API, rate, bit-depth and sub-block
// defaults, and has no host connector.
TEST(PluginBaseRegistry, FreshBaseHoldsItsDocumentedDefaults) {
  TestCore core;
  EXPECT_EQ(core.description.pluginName, "Long Plugin Name");
  EXPECT_EQ(core.description.shortPluginName, "ShortPIName");
  EXPECT_EQ(core.description.vendorName, "Plugin Developer");
  EXPECT_TRUE(core.description.processByFrames);
  EXPECT_FALSE(core.apiInfo.sampleAccurateAutomation);
  EXPECT_EQ(core.apiInfo.automationGranularity, 1);
  EXPECT_EQ(core.sampleRate, 44100.0);
  EXPECT_EQ(core.bitDepth, 16u);
  EXPECT_EQ(core.subBlock.subBlockSize, 64u);
  EXPECT_EQ(core.hostConnector, nullptr);
}

// registerParameter answers the new index. A repeated ID is still appended, but the lookup map
// keeps the first object, so findParameter(10) returns that one.
TEST(PluginBaseRegistry, RegistrationOrderIsKeptAndDuplicatesResolveToTheFirst) {
  TestCore core;
  PluginParameter* first = numeric(10);
  EXPECT_EQ(core.registerParameter(first), 0u);
  EXPECT_EQ(core.registerParameter(numeric(3)), 1u);
  EXPECT_EQ(core.registerParameter(numeric(10)), 2u);
  EXPECT_EQ(core.parameters.size(), 3u);  // the state holds both copies of ID 10
  EXPECT_EQ(core.parameterMap.size(), 2u);
  EXPECT_EQ(core.findParameter(10), first);

  EXPECT_EQ(core.findParameter(57), nullptr);
  EXPECT_EQ(core.parameterMap.size(), 2u);  // a lookup never inserts

  // A null parameter is refused with the scan-end marker and nothing is added.
  EXPECT_EQ(core.registerParameter(nullptr), kParameterScanEnd);
  EXPECT_EQ(core.parameters.size(), 3u);
}

// Registering with a rate prepares the parameter's smoother for that rate and starts its smoothed
// value at the default 0.5. resetForSampleRate later re-prepares the registered smoothers for the
// new rate.
TEST(PluginBaseRegistry, RegistrationSetsUpTheSmootherForTheGivenRate) {
  TestCore core;
  PluginParameter* parameter = numeric(1);
  core.registerParameter(parameter, 48000.0);
  EXPECT_EQ(parameter->smoothingSampleRate, 48000.0);
  EXPECT_EQ(parameter->smoothedValue, 0.5);

  ResetParameters reset;
  reset.sampleRate = 96000.0;
  EXPECT_TRUE(core.resetForSampleRate(reset));
  EXPECT_EQ(parameter->smoothingSampleRate, 96000.0);
  EXPECT_EQ(core.sampleRate, 44100.0);  // the base stores no rate; the core does
}

// nextParameterOfType scans from position, returns the first match and leaves position one past
// it: the meter at index 1 leaves 2. When no match remains it returns nullptr and sets position to
// kParameterScanEnd, and later calls stay there.
TEST(PluginBaseRegistry, NextParameterOfTypeWalksToAnEndMarker) {
  TestCore core;
  core.registerParameter(numeric(1));
  core.registerParameter(new PluginParameter(2, "m1", 10, 500, 2, false));
  core.registerParameter(numeric(3));
  core.registerParameter(new PluginParameter(4, "m2", 10, 500, 2, false));

  uint32_t position = 0;
  PluginParameter* meter = core.nextParameterOfType(position, ControlValueType::kMeter);
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->controlID, 2);
  EXPECT_EQ(position, 2u);
  meter = core.nextParameterOfType(position, ControlValueType::kMeter);
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->controlID, 4);
  EXPECT_EQ(core.nextParameterOfType(position, ControlValueType::kMeter), nullptr);
  EXPECT_EQ(position, kParameterScanEnd);
  EXPECT_EQ(core.nextParameterOfType(position, ControlValueType::kMeter), nullptr);
  EXPECT_EQ(position, kParameterScanEnd);

  TestCore withoutMeters;
  withoutMeters.registerParameter(numeric(1));
  position = 0;
  EXPECT_EQ(withoutMeters.nextParameterOfType(position, ControlValueType::kMeter), nullptr);
  EXPECT_EQ(position, kParameterScanEnd);
}

// Values are stored as float, so 0.1 reads back as 0.1f widened to double.
TEST(PluginBaseRegistry, ValueAccessNarrowsTruncatesAndIgnoresUnknownIDs) {
  TestCore core;
  core.registerParameter(numeric(1));
  core.writeParameterValue(1, 0.1);
  EXPECT_EQ(core.parameterValue(1), static_cast<double>(0.1f));
  core.writeParameterValue(1, -2.5);  // no range check
  EXPECT_EQ(core.parameterValueFloat(1), -2.5f);
  // The integer read truncates toward zero, so -2.5 gives -2.
  EXPECT_EQ(core.parameterValueInt(1), -2);
  EXPECT_EQ(core.parameterValueUInt(1), 0xFFFFFFFEu);  // through a 64-bit integer
  core.writeParameterValue(1, 1e12);
  // Values beyond the int32 range saturate: 1e12 reads as INT32_MAX.
  EXPECT_EQ(core.parameterValueInt(1), INT32_MAX);

  // A write to an unregistered ID is ignored, and reads of it give 0.
  core.writeParameterValue(99, 1.0);
  EXPECT_EQ(core.parameterValue(99), 0.0);
  EXPECT_EQ(core.parameterValueInt(99), 0);
  EXPECT_EQ(core.writeParameterNormalized(99, 0.5, true), 0.0);
  // A normalized write through the taper on this linear 0..10 parameter stores and returns 0.25 *
  // 10 = 2.5. For an unknown ID it returns 0.
  EXPECT_DOUBLE_EQ(core.writeParameterNormalized(1, 0.25, true), 2.5);
  EXPECT_EQ(core.parameterValue(1), 2.5);
}

// Each per-ID helper looks the parameter up first and answers false or 0 when the ID is not
// registered.
TEST(PluginBaseRegistry, PerParameterHelpersAnswerFalseOrZeroForUnknownIDs) {
  TestCore core;
  PluginParameter* parameter = numeric(1);
  core.registerParameter(parameter);
  double member = 0.0;
  parameter->bindVariable(&member, BoundVariableType::kDouble);
  parameter->value = 4.0f;

  // writeBoundVariableOf copies the parameter's current value, 4.0, into the bound member.
  EXPECT_TRUE(core.writeBoundVariableOf(1));
  EXPECT_EQ(member, 4.0);
  EXPECT_FALSE(core.writeBoundVariableOf(2));

  // The display text is compared exactly, trailing space included. A different number of decimals
  // fails, and null text answers false.
  EXPECT_TRUE(core.displayTextEquals(1, "4.00 "));
  EXPECT_FALSE(core.displayTextEquals(1, "4.0 "));
  EXPECT_FALSE(core.displayTextEquals(2, ""));
  EXPECT_FALSE(core.displayTextEquals(1, nullptr));

  // The helper answers the count of attributes the parameter now holds, here 1, or 0 when no
  // parameter has the ID.
  EXPECT_EQ(core.storeParameterAttribute(1, {0x80000000u, 6}), 1u);
  EXPECT_EQ(core.storeParameterAttribute(2, {0x80000000u, 6}), 0u);
}

// buildParameterLists files parameters by type and flags. The sample-accurate list takes only the
// double and float parameters with sampleAccurate set, leaving out the list, meter and integer
// ones. The smoothed list takes only the float with smoothing on, not the list parameter that also
// has it on.
TEST(PluginBaseRegistry, DerivedListsSortParametersByTypeAndFlags) {
  TestCore core;
  PluginParameter* plain = numeric(1);
  PluginParameter* smoothedFloat = numeric(2, ControlValueType::kFloat);
  smoothedFloat->smoothingOn = true;
  PluginParameter* notSampleAccurate = numeric(3);
  notSampleAccurate->sampleAccurate = false;
  auto* smoothedList = new PluginParameter(4, "L", std::string("a,b"), std::string("a"));
  smoothedList->smoothingOn = true;
  auto* meter = new PluginParameter(5, "m", 10, 500, 2, false);
  PluginParameter* integer = numeric(6, ControlValueType::kInt);
  for (PluginParameter* p : {plain, smoothedFloat, notSampleAccurate, smoothedList, meter, integer}) {
    core.registerParameter(p);
  }
  core.buildParameterLists();

  using List = std::vector<PluginParameter*>;
  EXPECT_EQ(core.allParameters, (List{plain, smoothedFloat, notSampleAccurate, smoothedList,
                                      meter, integer}));
  EXPECT_EQ(core.sampleAccurateParameters, (List{plain, smoothedFloat}));
  EXPECT_EQ(core.smoothedParameters, (List{smoothedFloat}));
  EXPECT_EQ(core.meterParameters, (List{meter}));

  smoothedFloat->smoothingOn = false;
  core.buildParameterLists();  // replaces the lists as a whole
  // After smoothing is turned off and the lists are rebuilt, nothing is left in the smoothed list,
  // while every registered parameter stays in the full list.
  EXPECT_TRUE(core.smoothedParameters.empty());
  EXPECT_EQ(core.allParameters.size(), 6u);
}

// cloneParameters makes new objects in registration order. Passing true turns smoothing off in the
// copies while the originals keep it, and false keeps the flag as it was. The caller deletes the
// copies.
TEST(PluginBaseRegistry, ClonesAreIndependentCopiesInRegistrationOrder) {
  TestCore core;
  PluginParameter* smoothed = numeric(7);
  smoothed->smoothingOn = true;
  core.registerParameter(smoothed);
  core.registerParameter(numeric(2));

  std::vector<PluginParameter*> copies = core.cloneParameters(true);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->controlID, 7);
  EXPECT_EQ(copies[1]->controlID, 2);
  EXPECT_NE(copies[0], smoothed);
  EXPECT_FALSE(copies[0]->smoothingOn);
  EXPECT_TRUE(smoothed->smoothingOn);
  for (PluginParameter* copy : copies) delete copy;

  copies = core.cloneParameters(false);
  EXPECT_TRUE(copies[0]->smoothingOn);
  for (PluginParameter* copy : copies) delete copy;
}

// With no parameters there are no averaged meters, and the average is 0 rather than a division by
// zero.
TEST(PluginBaseRegistry, AveragedMetersAreTheOnesMarked) {
  TestCore core;
  core.buildParameterLists();
  EXPECT_FALSE(core.hasAveragedMeters());
  EXPECT_EQ(core.averageMeterValue(), 0.0);

  auto* a = new PluginParameter(1, "a", 10, 500, 2, false);
  auto* b = new PluginParameter(2, "b", 10, 500, 2, false);
  auto* c = new PluginParameter(3, "c", 10, 500, 2, false);
  a->meterAveraged = true;
  c->meterAveraged = true;
  a->value = 0.2f;
  b->value = 0.9f;
  c->value = 0.6f;
  for (PluginParameter* p : {a, b, c}) core.registerParameter(p);
  core.buildParameterLists();
  EXPECT_TRUE(core.hasAveragedMeters());
  // Only a and c are marked, so the average is (0.2 + 0.6) / 2 = 0.4 and b's 0.9 is left out. The
  // tolerance covers the float storage.
  EXPECT_NEAR(core.averageMeterValue(), 0.4, 1e-7);
}

// startUp copies the folder text rather than keeping the pointer, so changing the source string
// afterwards leaves the stored path alone. A null path stores an empty string.
TEST(PluginBaseRegistry, StartUpKeepsACopyOfTheFolderText) {
  TestCore core;
  std::string folder = "/usr/lib/vst3";
  InitParameters init;
  init.pluginFolderPath = folder.c_str();
  EXPECT_TRUE(core.startUp(init));
  folder = "changed";
  EXPECT_EQ(core.pluginFolderPath, "/usr/lib/vst3");

  init.pluginFolderPath = nullptr;
  EXPECT_TRUE(core.startUp(init));
  EXPECT_EQ(core.pluginFolderPath, "");
}

}  // namespace
