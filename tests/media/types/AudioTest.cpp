/*
 * Pins down the arithmetic of audio samples and their parameters: sizes in bytes and bits by
 * format, which setters recompute the byte size, how the bit rate is derived, and when a value
 * counts as present. No audio bytes are involved; a small subclass without storage is enough.
 */
#include "media/types/AudioSample.h"

#include <gtest/gtest.h>

using namespace TkAudio;

namespace
{

class TestSample : public AudioSample
{
public:
    using AudioSample::AudioSample;
    uint8_t *data() override { return nullptr; }
};

TEST(AudioSampleTest, BytesAndBitsPerSampleFormat)
{
    struct Row {
        int32_t format;
        int32_t bytes;
    };
    // Formats 5 to 9 repeat the sizes of 0 to 4, and the numbers outside 0 to 9 count as one byte.
    const Row rows[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 4}, {3, 4},  {4, 8}, {5, 1},
                        {6, 2},  {7, 4}, {8, 4}, {9, 8}, {42, 1}, {-7, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(bytesPerSample(row.format), row.bytes);
        EXPECT_EQ(bitsPerSample(row.format), row.bytes * 8);
        TestSample sample(row.format, 100);
        EXPECT_EQ(sample.byteSize(), 100 * row.bytes);
        EXPECT_EQ(sample.bitsPerSample(), row.bytes * 8);
    }
}

TEST(AudioSampleTest, CountChangesKeepTheByteSizeAndParametersDoNot)
{
    TestSample sample(SampleFormatS16, 160);
    EXPECT_EQ(sample.byteSize(), 320);
    sample.setSampleCount(80);
    EXPECT_EQ(sample.byteSize(), 160);
    sample.setParameters(AudioParameters(SampleFormatDouble, 1, 2, 3));
    // The new format does not resize the sample: 80 samples stay at 160 bytes, though doubles
    // would need 640.
    EXPECT_EQ(sample.byteSize(), 160);
    EXPECT_EQ(sample.format(), SampleFormatDouble);
    EXPECT_EQ(sample.channelCount(), 3);
}

TEST(AudioSampleTest, BitRateIgnoresChannelsAndNeedsFormatAndRate)
{
    TestSample sample(SampleFormatS16, 160);
    sample.setSampleRate(8000);
    sample.setChannelCount(2);
    // 8000 samples x 16 bits; the second channel adds nothing.
    EXPECT_EQ(sample.computedBitRate(), 128000);
    EXPECT_TRUE(sample.updateBitRate());
    EXPECT_EQ(sample.parameters().bitRate(), 128000);

    // 77 is a marker: a failed update must leave the stored rate alone.
    sample.parameters().setBitRate(77);
    sample.setSampleRate(0);
    EXPECT_FALSE(sample.updateBitRate());
    EXPECT_EQ(sample.parameters().bitRate(), 77);

    TestSample noFormat(SampleFormatNone, 10);
    noFormat.setSampleRate(8000);
    EXPECT_FALSE(noFormat.updateBitRate());
    EXPECT_EQ(noFormat.parameters().bitRate(), 0);
}

TEST(AudioParametersTest, PresenceTests)
{
    // This constructor takes no format, so only the format is absent.
    const AudioParameters g726(32000, 8000, 1);
    EXPECT_FALSE(g726.hasFormat());
    EXPECT_TRUE(g726.hasBitRate());
    EXPECT_TRUE(g726.hasSampleRate());
    EXPECT_TRUE(g726.hasChannelCount());
    const AudioParameters empty(SampleFormatU8, 0, 0, 0);
    EXPECT_TRUE(empty.hasFormat());
    EXPECT_FALSE(empty.hasBitRate());
    EXPECT_FALSE(empty.hasSampleRate());
    EXPECT_FALSE(empty.hasChannelCount());
}

} // namespace

TEST(AudioSampleTest, PackedByteSizeCountsEveryChannelAndByteSizeOne)
{
    TestSample sample(SampleFormatS16, 1024);
    sample.setChannelCount(2);
    EXPECT_EQ(sample.byteSize(), 2048);
    EXPECT_EQ(sample.packedByteSize(), 4096);
    sample.setChannelCount(0);
    EXPECT_EQ(sample.packedByteSize(), 2048) << "no channel count is read as one channel";
    // 200000000 x 8 bytes still fits 32 bits, but eight channels of it make 12.8 billion.
    TestSample huge(SampleFormatDouble, 200000000);
    huge.setChannelCount(8);
    EXPECT_EQ(huge.packedByteSize(), 0) << "a size past 32 bits is refused, not wrapped";
    EXPECT_EQ(sample.plane(1), nullptr);
}
