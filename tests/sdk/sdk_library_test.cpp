// The SDK library builds and links on this machine, and its typed streams write
// little-endian, which the plug-in's state format depends on.
#include <gtest/gtest.h>

#include "base/source/fstreamer.h"
#include "public.sdk/source/common/memorystream.h"

using namespace Steinberg;

TEST(SdkLibrary, StreamerWritesLittleEndianAndReadsBack)
{
    MemoryStream stream;
    {
        // The writer lives in its own scope and writes 18 bytes in order: an unsigned 64-bit
        // value, a double and a 16-bit value, each little-endian.
        IBStreamer writer(&stream, kLittleEndian);
        ASSERT_TRUE(writer.writeInt64u(0x0102030405060708ull));
        ASSERT_TRUE(writer.writeDouble(0.25));
        ASSERT_TRUE(writer.writeInt16(-2));
    }
    ASSERT_EQ(stream.getSize(), 8 + 8 + 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(stream.getData());
    // Little-endian puts the lowest byte first, so 0x0102030405060708 becomes 08 at byte 0 and 01
    // at byte 7.
    EXPECT_EQ(bytes[0], 0x08);
    EXPECT_EQ(bytes[7], 0x01);

    int64 position = 0;
    // Writing left the position at byte 18, so the reader starts from the beginning only after
    // this seek.
    stream.seek(0, IBStream::kIBSeekSet, &position);
    IBStreamer reader(&stream, kLittleEndian);
    uint64 header = 0;
    double value = 0;
    int16 flag = 0;
    ASSERT_TRUE(reader.readInt64u(header));
    ASSERT_TRUE(reader.readDouble(value));
    ASSERT_TRUE(reader.readInt16(flag));
    EXPECT_EQ(header, 0x0102030405060708ull);
    EXPECT_EQ(value, 0.25);
    EXPECT_EQ(flag, -2);
    EXPECT_FALSE(reader.readInt16(flag)) << "reading past the end must fail, not invent data";
}
