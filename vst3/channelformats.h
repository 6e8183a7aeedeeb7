#pragma once
// Maps between VST3 speaker arrangements (64-bit speaker masks) and the kernel's
// ChannelFormat codes. Pure functions; any thread.
#include "PluginKernel/channelformat.h"

#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

// The code of an arrangement the kernel knows (mono 1, stereo 2, the twelve surround layouts
// 3 to 14); 0 for any other mask.
ChannelFormat channelFormatFromArrangement(SpeakerArrangement arrangement);

// The code of an auxiliary bus from its channel count; 0 for counts without a code.
ChannelFormat channelFormatFromAuxCount(int32 channelCount);

// The arrangement of codes 0 to 14 (0 gives the empty arrangement); codes outside the table
// give the entry of code 0.
SpeakerArrangement arrangementFromChannelFormat(ChannelFormat format);
int32 arrangementTableSize();

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
