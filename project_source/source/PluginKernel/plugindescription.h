#pragma once
// What a plug-in core declares about itself (PluginDescription) and the per-interface
// identifiers and automation settings (HostApiInfo). Both are filled by the core's constructor
// on the UI thread and read afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "PluginKernel/channelformat.h"

struct PluginDescription {
  std::string pluginName = "Long Plugin Name";
  std::string shortPluginName = "ShortPIName";
  std::string vendorName = "Plugin Developer";
  bool hasSidechain = false;     // offers an auxiliary (side-chain) input bus
  bool processByFrames = true;   // renderBuffer runs frame by frame; false: sub-blocks
  uint32_t latencySamples = 0;
  double tailTimeMs = 0.0;
  bool infiniteTail = false;
  // Grown one pair at a time by PluginBase::addMainChannelPair / addAuxChannelPair.
  std::vector<ChannelFormatPair> mainChannelPairs;
  std::vector<ChannelFormatPair> auxChannelPairs;
};

struct HostApiInfo {
  // Host changes arrive through IParameterUpdateQueue objects; renderBuffer refreshes this flag
  // from HostTimeInfo at the start of every buffer (audio thread).
  bool sampleAccurateAutomation = false;
  // Spacing in samples at which sample-accurate queues emit values between breakpoints.
  int32_t automationGranularity = 1;

  // Identifiers for other plug-in formats; the core fills them, nothing in the kernel reads
  // them.
  uint32_t aaxManufacturerCode = 0;  // four-character code
  uint32_t aaxProductCode = 0;       // four-character code
  std::string aaxEffectID;
  std::string aaxBundleID;
  uint32_t aaxCategoryCode = 0;
  uint32_t auSubtypeCode = 0;  // four-character code
  std::string vst3ClassIDText;
  std::string vst3BundleID;
  std::string auBundleID;
  std::string bundleName;
};
