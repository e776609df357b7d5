/*
 * Tests the two byte buffers for frames and packets, above all who owns the bytes. A buffer can
 * hold its own block, adopt one from the caller or wrap lent memory, and the tests follow these
 * kinds through append, copy and release. The two classes differ on wrapped memory: a frame buffer
 * refuses to append to it, while a packet buffer first copies the bytes into a block of its own.
 * Sizes are kept as int32_t, so appends past INT_MAX must fail and leave the buffer as it was.
 */
#include "media/types/FrameBuffer.h"
#include "media/types/PacketBuffer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const DataType h264 = DataType::video(fourcc("H264"));

int releaseCalls = 0;
// Counts and really frees, so a release that is missing or done twice shows in the counter and to
// a memory checker alike. The counter is global: reset it before each block of checks.
void countingRelease(void *block)
{
    ++releaseCalls;
    std::free(block);
}

// The block comes from malloc because adopted blocks end in std::free, either through
// countingRelease or by the buffer itself.
void *mallocCopy(const std::string &bytes)
{
    void *block = std::malloc(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

std::string bytesOf(const FrameBuffer &frame)
{
    return std::string(reinterpret_cast<const char *>(frame.data()), size_t(frame.size()));
}

std::string bytesOf(const PacketBuffer &packet)
{
    return std::string(reinterpret_cast<const char *>(packet.data()), size_t(packet.size()));
}

// Appends of the given lengths from a starting capacity: (size, capacity) after each.
TEST(FrameBufferTest, CapacityGrowsToExactlyWhatIsNeeded)
{
    struct Row {
        int32_t initial;
        std::vector<size_t> appends;
        std::vector<std::pair<int32_t, int32_t>> after;
    };
    // Growth adds no reserve. In the second row 4 and 6 bytes just fill the 10, and one more byte
    // gives 11, not a doubled block; in the third an append of nothing succeeds and changes
    // nothing.
    const Row rows[] = {
        {0, {5, 3}, {{5, 5}, {8, 8}}},
        {10, {4, 6, 1}, {{4, 10}, {10, 10}, {11, 11}}},
        {3, {0, 3, 2}, {{0, 3}, {3, 3}, {5, 5}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.initial);
        FrameBuffer frame(h264, row.initial);
        EXPECT_EQ(frame.size(), 0);
        EXPECT_EQ(frame.capacity(), row.initial);
        EXPECT_EQ(frame.initialSize(), row.initial);
        std::string expected;
        for (size_t i = 0; i < row.appends.size(); ++i) {
            // Each piece has its own letter, so a piece copied to the wrong place shows: lengths 5
            // and 3 give "aaaaabbb".
            const std::string piece(row.appends[i], char('a' + i));
            ASSERT_TRUE(frame.append(piece.data(), piece.size()));
            expected += piece;
            EXPECT_EQ(frame.size(), row.after[i].first);
            EXPECT_EQ(frame.capacity(), row.after[i].second);
        }
        EXPECT_EQ(bytesOf(frame), expected);
        EXPECT_EQ(frame.initialSize(), row.initial);
    }
}

TEST(FrameBufferTest, OwnershipOfAdoptedWrappedAndCopiedBytes)
{
    releaseCalls = 0;
    {
        FrameBuffer adopted(FrameBuffer::adopt, h264, 4, mallocCopy("abcd"), countingRelease);
        EXPECT_EQ(bytesOf(adopted), "abcd");
        EXPECT_EQ(adopted.capacity(), 4);
    }
    EXPECT_EQ(releaseCalls, 1);

    // Appending to a block from a release function moves it into our own
    // block; the old one goes back to its function exactly once.
    releaseCalls = 0;
    {
        FrameBuffer adopted(FrameBuffer::adopt, h264, 2, mallocCopy("ab"), countingRelease);
        ASSERT_TRUE(adopted.append("cd", 2));
        EXPECT_EQ(releaseCalls, 1);
        EXPECT_EQ(bytesOf(adopted), "abcd");
    }
    EXPECT_EQ(releaseCalls, 1);

    // An empty adopted block is released at once, not kept.
    releaseCalls = 0;
    {
        FrameBuffer empty(FrameBuffer::adopt, h264, 0, std::malloc(4), countingRelease);
        EXPECT_EQ(empty.data(), nullptr);
        EXPECT_EQ(releaseCalls, 1);
    }
    EXPECT_EQ(releaseCalls, 1);

    // Adopted without a function: freed (ASan reports a leak otherwise).
    {
        FrameBuffer plain(FrameBuffer::adopt, h264, 3, mallocCopy("xyz"));
    }

    const std::string lent = "lent bytes";
    {
        FrameBuffer wrapped(FrameBuffer::wrap, h264, int32_t(lent.size()), lent.data());
        EXPECT_EQ(wrapped.data(), reinterpret_cast<const uint8_t *>(lent.data()));
        // A frame buffer neither writes to lent memory nor replaces it, so the append fails and
        // the size stays.
        TvTest::LogCapture log;
        EXPECT_FALSE(wrapped.append("x", 1));
        EXPECT_EQ(wrapped.size(), int32_t(lent.size()));
    }
    EXPECT_EQ(lent, "lent bytes");

    // The source is deleted before the copy is read, which proves the bytes were copied. The
    // copy's capacity shrinks to the 10 bytes in use, but it keeps the initial size of 100.
    FrameBuffer *source = new FrameBuffer(h264, 100);
    ASSERT_TRUE(source->append("0123456789", 10));
    source->setKeyFrame(true);
    FrameBuffer copy(*source);
    delete source;
    EXPECT_EQ(copy.size(), 10);
    EXPECT_EQ(copy.capacity(), 10);
    EXPECT_EQ(copy.initialSize(), 100);
    EXPECT_TRUE(copy.isKeyFrame());
    EXPECT_EQ(bytesOf(copy), "0123456789");

    const FrameBuffer wrapped(FrameBuffer::wrap, h264, 4, lent.data());
    FrameBuffer copyOfWrapped(wrapped);
    EXPECT_FALSE(copyOfWrapped.hasExternalData());
    EXPECT_EQ(bytesOf(copyOfWrapped), "lent");
}

TEST(FrameBufferTest, AppendsPastIntMaxAreRefused)
{
    TvTest::LogCapture log;
    // The claimed size is never read: the append is refused before any copy.
    FrameBuffer huge(FrameBuffer::adopt, h264, INT_MAX - 1, std::malloc(16));
    // INT_MAX - 1 plus 2 is one past the limit. The block is real malloc memory, since the buffer
    // still frees it at the end.
    EXPECT_FALSE(huge.append("ab", 2));
    EXPECT_EQ(huge.size(), INT_MAX - 1);

    FrameBuffer small(h264, 0);
    EXPECT_FALSE(small.append("ab", size_t(INT_MAX) + 1));
    EXPECT_EQ(small.size(), 0);
    EXPECT_TRUE(log.contains("refused", TkCore::LogLevelError));
}

TEST(FrameBufferTest, KeyFramesFollowDataTypeThenFlag)
{
    struct Row {
        DataType type;
        bool flag;
        bool key;
    };
    // Audio and JPEG frames count as key frames without the flag; H264 needs it.
    const Row rows[] = {
        {DataType::audio(DataType::AudioPCMU), false, true}, {DataType::video(fourcc("JPEG")), false, true},
        {DataType::video(fourcc("H264")), false, false},     {DataType::video(fourcc("H264")), true, true},
        {DataType::video(fourcc("MXPG")), false, false},
    };
    for (const Row &row : rows) {
        FrameBuffer frame(row.type, 0);
        frame.setKeyFrame(row.flag);
        frame.setFromVideoStream(true);
        EXPECT_EQ(frame.isKeyFrame(), row.key);
        EXPECT_TRUE(frame.isFromVideoStream());
        frame.setKeyFrame(false);
        // Clearing the key flag must leave the stream flag, which shares the same word.
        EXPECT_EQ(frame.flags(), uint32_t(FrameBuffer::FlagFromVideoStream));
    }
}

TEST(PacketBufferTest, WrapAdoptAppendAndTakeData)
{
    PacketBuffer empty{PacketType(PacketType::WholeFrame)};
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.data(), nullptr);
    EXPECT_EQ(empty.takeData(), nullptr);

    PacketBuffer adoptedEmpty(PacketBuffer::adopt, PacketType::WholeFrame, 0, std::malloc(8));
    EXPECT_EQ(adoptedEmpty.size(), 0);
    EXPECT_EQ(adoptedEmpty.data(), nullptr);

    std::string lender = "0123456789";
    {
        PacketBuffer wrapped(PacketBuffer::wrap, PacketType::WholeFrame, 10, lender.data());
        EXPECT_EQ(wrapped.data(), reinterpret_cast<const uint8_t *>(lender.data()));
        // The packet does not own lent bytes, so takeData() hands out a malloc copy that the
        // caller frees, and the packet keeps its view.
        uint8_t *copy = wrapped.takeData();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, wrapped.data());
        EXPECT_EQ(std::memcmp(copy, lender.data(), 10), 0);
        std::free(copy);
        EXPECT_EQ(wrapped.size(), 10);

        // The append moves the lent bytes into a block of the packet's own, so the lender may
        // change afterwards.
        ASSERT_TRUE(wrapped.append(5, "bbbbb"));
        lender.assign(10, 'z'); // no longer referenced
        EXPECT_EQ(bytesOf(wrapped), "0123456789bbbbb");
    }
    EXPECT_EQ(lender, std::string(10, 'z'));

    PacketBuffer owning(PacketBuffer::adopt, PacketType::H264, 3, mallocCopy("abc"));
    ASSERT_TRUE(owning.append(2, "de"));
    EXPECT_EQ(bytesOf(owning), "abcde");
    // Here the packet owns its bytes, so takeData() leaves it empty and the caller must free the
    // result.
    uint8_t *taken = owning.takeData();
    EXPECT_EQ(owning.size(), 0);
    EXPECT_EQ(owning.data(), nullptr);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(std::memcmp(taken, "abcde", 5), 0);
    std::free(taken);

    // 64 is room, not size: the packet starts empty and grows past it to 100 x 3 bytes.
    PacketBuffer gathering(PacketType::WholeFrame, 64);
    EXPECT_EQ(gathering.size(), 0);
    EXPECT_EQ(gathering.takeData(), nullptr);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(gathering.append(3, "xyz"));
    EXPECT_EQ(gathering.size(), 300);
}

TEST(PacketBufferTest, AppendsPastIntMaxAreRefused)
{
    TvTest::LogCapture log;
    const char lent[4] = {};
    // Only four bytes exist behind the claimed size, so the refusal must come before any copying.
    PacketBuffer huge(PacketBuffer::wrap, PacketType::WholeFrame, INT_MAX - 1, lent);
    EXPECT_FALSE(huge.append(2, "ab"));
    EXPECT_EQ(huge.size(), INT_MAX - 1);
    EXPECT_EQ(huge.data(), reinterpret_cast<const uint8_t *>(lent));
    PacketBuffer small(PacketType::WholeFrame);
    EXPECT_FALSE(small.append(size_t(INT_MAX) + 1, "a"));
    EXPECT_TRUE(log.contains("refused", TkCore::LogLevelError));
}

TEST(PacketBufferTest, AnnotationsAndTypes)
{
    EXPECT_EQ(PacketType(1), PacketType(PacketType::WholeFrame));
    EXPECT_FALSE(PacketType().isValid());
    EXPECT_TRUE(PacketType(4).isValid());

    PacketBuffer packet(PacketType::MxPEG);
    EXPECT_TRUE(packet.timestamp().isNull());
    EXPECT_TRUE(packet.presentationTime().isNull());
    EXPECT_TRUE(packet.dataType().isNull());
    EXPECT_TRUE(packet.frameSize().isNull());
    EXPECT_FALSE(packet.isGhostFrame());
    unsigned char *bits = static_cast<unsigned char *>(std::calloc(2, 1));
    // Only the second byte has a bit, so a look at the first byte alone would miss it. The block
    // is handed over and not freed here.
    bits[1] = 0x01;
    packet.setBlockBits(16, bits);
    EXPECT_EQ(packet.blocks().bitCount(), 16);
    EXPECT_TRUE(packet.blocks().hasAnyBit());
    packet.setFrameSize(TkCore::Size(640, 480));
    EXPECT_EQ(packet.frameSize(), TkCore::Size(640, 480));
    EXPECT_EQ(packet.packetType(), PacketType(PacketType::MxPEG));
}

} // namespace
