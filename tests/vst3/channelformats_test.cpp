// The maps between speaker arrangements and channel-format codes, and the class identifier's
// byte layout.
#include "vst3/channelformats.h"
#include "vst3/classid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Trevok;

// Each row is checked in both directions. Values that are not in the table map to 0 either way.
TEST(ChannelFormats, ArrangementsMapToTheirCodesAndBack)
{
    const struct
    {
        SpeakerArrangement arrangement;
        ChannelFormat code;
    } table[] = {{0x80000, 1}, {0x3, 2},   {0x7, 3},   {0xF, 4},   {0x33, 5},  {0x37, 6},  {0x3F, 7},
                 {0x633, 8},   {0x63B, 9}, {0xF7, 10}, {0x637, 11}, {0xFF, 12}, {0x63F, 13}, {0x18000003F, 14}};
    for (const auto& row : table) {
        EXPECT_EQ(channelFormatFromArrangement(row.arrangement), row.code) << std::hex << row.arrangement;
        EXPECT_EQ(arrangementFromChannelFormat(row.code), row.arrangement) << row.code;
    }
    EXPECT_EQ(channelFormatFromArrangement(0), 0);
    EXPECT_EQ(channelFormatFromArrangement(0x1), 0);  // left alone
    EXPECT_EQ(arrangementFromChannelFormat(0), 0u);
    EXPECT_EQ(arrangementFromChannelFormat(15), 0u);
    EXPECT_EQ(arrangementFromChannelFormat(-1), 0u);
    EXPECT_EQ(arrangementTableSize(), 15);
}

TEST(ChannelFormats, AuxiliaryChannelCountsMapToCodes)
{
    // Counts and codes pair up by index: 4 gives 5, 8 gives 13, 24 gives 26, while 15, 25 and -2
    // all give 0.
    const int32 counts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 24, 25, -2};
    const ChannelFormat codes[] = {0, 1, 2, 3, 5, 6, 7, 9, 13, 15, 17, 19, 22, 24, 25, 0, 26, 0, 0};
    for (std::size_t i = 0; i < std::size(counts); ++i)
        EXPECT_EQ(channelFormatFromAuxCount(counts[i]), codes[i]) << counts[i];
}

TEST(ClassId, GroupsAreLaidOutInWindowsGuidOrder)
{
    // The first three groups are stored with their bytes reversed, so "00112233" becomes 33 22 11
    // 00. The last eight bytes keep their text order.
    const FUID id = classIdFromRegistryText("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    const unsigned char expected[16] = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                        0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(std::memcmp(id.toTUID(), expected, 16), 0);

    // Not 38 characters: all zero.
    const FUID bad = classIdFromRegistryText("{00112233-4455-6677-8899-AABBCCDDEEF}");
    const char zero[16] = {};
    EXPECT_EQ(std::memcmp(bad.toTUID(), zero, 16), 0);
}
