// PluginBase channel formats: the supported (input, output) pairs and channel counts.
#include "PluginKernel/pluginbase.h"

namespace {

// Channels of each layout code 0..26. Code 21 has no layout and counts 0.
constexpr uint32_t kChannelsOfFormat[kCFLastFormat + 1] = {
    0, 1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 10, 10, 11, 12, 0, 12, 13, 13, 14, 24};

}  // namespace

uint32_t PluginBase::addMainChannelPair(ChannelFormatPair pair) {
  description.mainChannelPairs.push_back(pair);
  return static_cast<uint32_t>(description.mainChannelPairs.size());
}

uint32_t PluginBase::addAuxChannelPair(ChannelFormatPair pair) {
  description.auxChannelPairs.push_back(pair);
  return static_cast<uint32_t>(description.auxChannelPairs.size());
}

// Input and output are accepted independently: each must occur in some main pair, not
// necessarily the same one. Auxiliary pairs are not consulted.
bool PluginBase::acceptsInputFormat(ChannelFormat format) const {
  for (const ChannelFormatPair& pair : description.mainChannelPairs) {
    if (pair.input == format) return true;
  }
  return false;
}

bool PluginBase::acceptsOutputFormat(ChannelFormat format) const {
  for (const ChannelFormatPair& pair : description.mainChannelPairs) {
    if (pair.output == format) return true;
  }
  return false;
}

bool PluginBase::acceptsMainPair(ChannelFormat input, ChannelFormat output) const {
  for (const ChannelFormatPair& pair : description.mainChannelPairs) {
    if (pair.input == input && pair.output == output) return true;
  }
  return false;
}

uint32_t PluginBase::channelCountOf(ChannelFormat format) {
  if (format < kCFNone || format > kCFLastFormat) return 0;
  return kChannelsOfFormat[format];
}

uint32_t PluginBase::mainInputChannelCount(uint32_t pairIndex) const {
  if (pairIndex >= description.mainChannelPairs.size()) return 0;
  return channelCountOf(description.mainChannelPairs[pairIndex].input);
}

uint32_t PluginBase::mainOutputChannelCount(uint32_t pairIndex) const {
  if (pairIndex >= description.mainChannelPairs.size()) return 0;
  return channelCountOf(description.mainChannelPairs[pairIndex].output);
}
