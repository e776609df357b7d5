// The WAV writer: header layout, sizes patched at the end, format tags by
// data type, and files that ffprobe reads.

#include "MuxFiles.h"
#include "media/output/writers/WAVMuxModule.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using MuxTest::le16;
using MuxTest::le32;

// Keeps the path of the file opened last, so a test can read it back after the context is done
// with it. The contexts are locals of the tests and go before the module and the directory.
class WAVMuxTest : public ::testing::Test
{
protected:
    // Only makes the context; the output file is created later, in begin().
    std::unique_ptr<IMuxModuleContext> open(const std::string &name)
    {
        path = dir.file(name);
        std::unique_ptr<IMuxModuleContext> c(module.createContext(TkCore::String(path.c_str())));
        return c;
    }
    TvTest::TempDir dir;
    WAVMuxModule module;
    std::string path;
};

TEST_F(WAVMuxTest, ThreeALawBuffersGiveTheHeaderSizesAndAFileFfprobeReads)
{
    auto c = open("alaw.wav");
    ASSERT_TRUE(c->begin());
    for (int i = 0; i < 3; ++i) {
        MuxTest::Frame f = MuxTest::audioFrame(160, DataType::AudioPCMA, TkCore::Timeval(100, i * 20000));
        ASSERT_TRUE(c->write(f.buffer.get(), &f.meta));
    }
    EXPECT_EQ(c->currentSize(), 0) << "WAV files are not rotated by size";
    ASSERT_TRUE(c->end());
    const std::string bytes = MuxTest::readAll(path);
    // Three buffers of 160 bytes are 480, and the header adds 44. The RIFF size leaves out its own
    // id and size field, so it is 524 - 8 = 516.
    ASSERT_EQ(bytes.size(), 524u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(bytes, 4), 516u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 16), 16u);
    // From here the format fields follow one another: tag, channels, sample rate, bytes per
    // second, bytes per sample block and bits per sample. One channel of 8 bits at 8000 Hz gives
    // 8000 bytes per second and blocks of one byte.
    EXPECT_EQ(le16(bytes, 20), 6u);
    EXPECT_EQ(le16(bytes, 22), 1u);
    EXPECT_EQ(le32(bytes, 24), 8000u);
    EXPECT_EQ(le32(bytes, 28), 8000u);
    EXPECT_EQ(le16(bytes, 32), 1u);
    EXPECT_EQ(le16(bytes, 34), 8u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(le32(bytes, 40), 480u);
    // The samples start right behind the 44 header bytes and run to the end of the file, with no
    // pad as 480 is even.
    EXPECT_EQ(bytes.substr(44), std::string(480, char(0xD5)));

    const std::string info = MuxTest::probe(path, "stream=codec_name,sample_rate,channels");
    EXPECT_EQ(MuxTest::probeValue(info, "codec_name"), "pcm_alaw");
    EXPECT_EQ(MuxTest::probeValue(info, "sample_rate"), "8000");
    EXPECT_EQ(MuxTest::probeValue(info, "channels"), "1");
}

TEST_F(WAVMuxTest, FormatTagFollowsTheFirstBuffersType)
{
    // The G.726 row expects tag 1, the plain PCM one, which ffprobe reports as unsigned 8-bit.
    const struct {
        uint32_t code;
        uint16_t tag;
        const char *codec;
    } cases[] = {
        {DataType::AudioPCMA, 6, "pcm_alaw"},
        // Labelled PCM, mu-law bytes would play as noise.
        {DataType::AudioPCMU, 7, "pcm_mulaw"},
        {DataType::AudioG726_32, 1, "pcm_u8"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.codec);
        // Each row writes a file of its own, and open() moves path on to it for the reads below.
        auto c = open(std::string(k.codec) + ".wav");
        ASSERT_TRUE(c->begin());
        MuxTest::Frame f = MuxTest::audioFrame(80, k.code, TkCore::Timeval(1, 0));
        ASSERT_TRUE(c->write(f.buffer.get(), &f.meta));
        // Later buffers do not change the label.
        MuxTest::Frame g = MuxTest::audioFrame(80, DataType::AudioPCMA, TkCore::Timeval(1, 10000));
        // This buffer is A-law in every round, so for the second and third row a label that
        // followed the latest buffer would come out as 6.
        ASSERT_TRUE(c->write(g.buffer.get(), &g.meta));
        ASSERT_TRUE(c->end());
        // Byte 20 holds the format tag.
        EXPECT_EQ(le16(MuxTest::readAll(path), 20), k.tag);
        EXPECT_EQ(MuxTest::probeValue(MuxTest::probe(path, "stream=codec_name"), "codec_name"), k.codec);
    }
}

TEST_F(WAVMuxTest, FileEndedWithoutAnyBufferStillHasFmtAndDataChunks)
{
    auto c = open("empty.wav");
    // With no buffer to take the type from, the one set before begin() decides the tag.
    c->setDataType(DataType::audio(DataType::AudioPCMA));
    ASSERT_TRUE(c->begin());
    ASSERT_TRUE(c->end());
    const std::string bytes = MuxTest::readAll(path);
    // Only the header is there, so the RIFF size is 44 - 8 = 36 and the data size is 0.
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(le32(bytes, 4), 36u);
    EXPECT_EQ(le16(bytes, 20), 6u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(le32(bytes, 40), 0u);
    EXPECT_EQ(MuxTest::probeValue(MuxTest::probe(path, "stream=codec_name"), "codec_name"), "pcm_alaw");
}

TEST_F(WAVMuxTest, ClosedFileKeepsItsPlaceholdersAndEndWithoutFileFails)
{
    auto c = open("closed.wav");
    ASSERT_TRUE(c->begin());
    MuxTest::Frame f = MuxTest::audioFrame(10, DataType::AudioPCMA, TkCore::Timeval(1, 0));
    ASSERT_TRUE(c->write(f.buffer.get(), &f.meta));
    // close() lets go of the file without the patching that end() does. The RIFF size therefore
    // stays 0 and the data size keeps its placeholder, four "0" characters and not a binary zero.
    c->close();
    const std::string bytes = MuxTest::readAll(path);
    // The header of 44 bytes and the 10 samples are on disk all the same.
    ASSERT_EQ(bytes.size(), 54u);
    EXPECT_EQ(le32(bytes, 4), 0u);
    EXPECT_EQ(bytes.substr(40, 4), "0000");
    TvTest::LogCapture log;
    // Once the file is closed, end() has nothing to patch and says so in the log, and write()
    // refuses the same frame it took before.
    EXPECT_FALSE(c->end());
    EXPECT_TRUE(log.contains("[MUX::wav] Cannot end mux file"));
    EXPECT_FALSE(c->write(f.buffer.get(), &f.meta));
}

TEST_F(WAVMuxTest, UnwritablePathFailsBeginWithAnErrorLine)
{
    auto c = module.createContext(TkCore::String((dir.path() + "/missing/x.wav").c_str()));
    std::unique_ptr<IMuxModuleContext> owned(c);
    // The capture has to be in place before begin(), where the file is opened and the error line
    // is written.
    TvTest::LogCapture log;
    EXPECT_FALSE(owned->begin());
    EXPECT_TRUE(log.contains("[MUX::wav] Cannot create output file"));
}

} // namespace
