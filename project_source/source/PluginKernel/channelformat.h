#pragma once
// Channel-layout codes and the channel combinations a plug-in supports.
#include <cstdint>

// 0 none, 1 mono, 2 stereo, 3 to 26 fixed multichannel layouts (see
// PluginBase::channelCountOf for their channel counts). Codes outside 0..26 count 0 channels.
using ChannelFormat = int32_t;
constexpr ChannelFormat kCFNone = 0;
constexpr ChannelFormat kCFMono = 1;
constexpr ChannelFormat kCFStereo = 2;
constexpr ChannelFormat kCFLastFormat = 26;

// One supported (input, output) combination; stereo in, stereo out unless given.
struct ChannelFormatPair {
  ChannelFormatPair() = default;
  ChannelFormatPair(ChannelFormat inputFormat, ChannelFormat outputFormat)
      : input(inputFormat), output(outputFormat) {}

  ChannelFormat input = kCFStereo;
  ChannelFormat output = kCFStereo;
};
