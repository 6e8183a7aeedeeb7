#include "vst3/channelformats.h"

#include <array>
#include <utility>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

// Index = ChannelFormat code.
constexpr std::array<SpeakerArrangement, 15> arrangementOfFormat = {
    0x0,          // 0  none
    0x80000,      // 1  M
    0x3,          // 2  L R
    0x7,          // 3  L R C
    0xF,          // 4  L R C LFE
    0x33,         // 5  L R Ls Rs
    0x37,         // 6  L R C Ls Rs
    0x3F,         // 7  L R C LFE Ls Rs
    0x633,        // 8  L R Ls Rs Sl Sr
    0x63B,        // 9  L R LFE Ls Rs Sl Sr
    0xF7,         // 10 L R C Ls Rs Lc Rc
    0x637,        // 11 L R C Ls Rs Sl Sr
    0xFF,         // 12 L R C LFE Ls Rs Lc Rc
    0x63F,        // 13 L R C LFE Ls Rs Sl Sr
    0x18000003F,  // 14 L R C LFE Ls Rs Pl Pr
};

// (channel count, code) of the auxiliary buses.
constexpr std::pair<int32, ChannelFormat> formatOfAuxCount[] = {
    {1, 1},  {2, 2},   {3, 3},   {4, 5},   {5, 6},   {6, 7},   {7, 9},  {8, 13},
    {9, 15}, {10, 17}, {11, 19}, {12, 22}, {13, 24}, {14, 25}, {24, 26},
};

} // namespace

ChannelFormat channelFormatFromArrangement(SpeakerArrangement arrangement)
{
    for (std::size_t code = 1; code < arrangementOfFormat.size(); ++code) {
        if (arrangementOfFormat[code] == arrangement)
            return static_cast<ChannelFormat>(code);
    }
    return kCFNone;
}

ChannelFormat channelFormatFromAuxCount(int32 channelCount)
{
    for (const auto& [count, code] : formatOfAuxCount) {
        if (count == channelCount)
            return code;
    }
    return kCFNone;
}

SpeakerArrangement arrangementFromChannelFormat(ChannelFormat format)
{
    if (format < 0 || format >= static_cast<ChannelFormat>(arrangementOfFormat.size()))
        return arrangementOfFormat[0];
    return arrangementOfFormat[static_cast<std::size_t>(format)];
}

int32 arrangementTableSize()
{
    return static_cast<int32>(arrangementOfFormat.size());
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
