// The RIFF chunk writer: counted positions, pad bytes, size patches on close
// and rewrites in place, checked byte for byte.

#include "media/output/writers/RIFFFile.h"
#include "MuxFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Gives each test an open writer on a fresh file. The directory is declared before the writer, so
// the writer is destroyed first.
class RIFFFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        riff.setFileName(TkCore::String(dir.file("out.riff").c_str()));
        ASSERT_TRUE(riff.open());
    }
    std::string closeAndRead()
    {
        // The file is closed before it is read through a second handle, so that everything written
        // and patched is on disk by then.
        riff.close();
        return MuxTest::readAll(dir.file("out.riff"));
    }
    TvTest::TempDir dir;
    RIFFFile riff;
};

TEST_F(RIFFFileTest, NestedListsArePatchedWhenClosedAsInTheExample)
{
    ASSERT_TRUE(riff.beginChunk("RIFF", 4, "AVI "));
    // Id, size field and list type take 12 bytes. The inner list adds another 12, and the 64 raw
    // bytes bring the position to 88.
    EXPECT_EQ(riff.position(), 12u);
    ASSERT_TRUE(riff.beginChunk("LIST", 4, "hdrl"));
    EXPECT_EQ(riff.position(), 24u);
    const std::string raw(64, 'x');
    ASSERT_TRUE(riff.writeData(64, raw.data()));
    EXPECT_EQ(riff.position(), 88u);
    // endChunk takes no name and closes the innermost open chunk, so hdrl ends before the RIFF
    // chunk around it.
    ASSERT_TRUE(riff.endChunk());
    ASSERT_TRUE(riff.endChunk());
    EXPECT_EQ(riff.openChunks(), 0u);

    // The explicit length of 4 keeps the zero bytes, at which a plain C string would end.
    std::string expected = std::string("RIFF") + std::string("\x50\0\0\0", 4) + "AVI " + "LIST" +
                           std::string("\x44\0\0\0", 4) + "hdrl" + raw;
    EXPECT_EQ(closeAndRead(), expected) << "hdrl patched from 4 to 68, RIFF to 4 + 76 = 80";
}

TEST_F(RIFFFileTest, OddDataGetsOnePadByteAndKeepsItsOddSize)
{
    // Eight header bytes, five of data and one of padding give 14, while the size field goes on
    // saying 5.
    ASSERT_TRUE(riff.writeChunk("abcd", 5, "12345"));
    EXPECT_EQ(riff.position(), 14u);
    // Raw odd data is padded too and counted into the open chunk.
    ASSERT_TRUE(riff.beginChunk("LIST", 4, "movi"));
    ASSERT_TRUE(riff.writeData(3, "xyz"));
    ASSERT_TRUE(riff.endChunk());
    const std::string bytes = closeAndRead();
    EXPECT_EQ(bytes.substr(0, 14), std::string("abcd\x05\0\0\0"
                                               "12345\0",
                                               14));
    // The list starts at 14, so its size field lies at 18.
    EXPECT_EQ(MuxTest::le32(bytes, 18), 8u) << "list type, 3 bytes and their pad";
    EXPECT_EQ(bytes.size(), 14u + 12u + 4u);
}

TEST_F(RIFFFileTest, ChunkBegunEmptyIsPatchedOnlyWhenItsSizeChanged)
{
    // The chunk starts with size 0 and grows to 16 by raw data, so the right number can only get
    // there by the patch in endChunk. The second chunk starts at 24 with its size known from the
    // beginning, which puts that field at 28.
    ASSERT_TRUE(riff.beginChunk("idx1", 0, nullptr));
    const std::string sixteen(16, 'i');
    ASSERT_TRUE(riff.writeData(16, sixteen.data()));
    ASSERT_TRUE(riff.endChunk());
    ASSERT_TRUE(riff.writeChunk("full", 2, "ok"));
    const std::string bytes = closeAndRead();
    EXPECT_EQ(MuxTest::le32(bytes, 4), 16u);
    EXPECT_EQ(MuxTest::le32(bytes, 28), 2u);
    EXPECT_EQ(bytes.size(), 24u + 10u);
}

TEST_F(RIFFFileTest, RewriteOfAnOddTextSaysTheEvenSizeAndLeavesThePadByte)
{
    // Seventeen bytes of text take 8 + 17 + 1 = 26 in the file, so the next chunk starts at 26. It
    // stands there to show that the rewrite does not spill over.
    ASSERT_TRUE(riff.writeChunk("JDTB", 17, "0000000000,000000"));
    ASSERT_TRUE(riff.writeChunk("next", 0, nullptr));
    const uint64_t before = riff.position();
    // The rewrite puts 18 (0x12) into the size field, so the pad byte now counts as data and still
    // reads as zero.
    ASSERT_TRUE(riff.rewriteChunk(0, "JDTB", 17, "1700000000,123456"));
    ASSERT_TRUE(riff.overwrite(26, 4, "NEXT"));
    EXPECT_EQ(riff.position(), before) << "rewrites do not move the position";
    const std::string bytes = closeAndRead();
    EXPECT_EQ(bytes, std::string("JDTB\x12\0\0\0"
                                 "1700000000,123456\0"
                                 "NEXT\0\0\0\0",
                                 34));
}

TEST_F(RIFFFileTest, ChunkThatWouldPassThe32BitEndIsRefusedBeforeWriting)
{
    // A low limit plays the end of the range without a file of that size. The RIFF start takes 12
    // bytes and the data chunk 8 + 20, which reaches 40 exactly and is still allowed.
    riff.setPositionLimit(40);
    ASSERT_TRUE(riff.beginChunk("RIFF", 4, "AVI "));
    ASSERT_TRUE(riff.writeChunk("data", 20, std::string(20, 'd').data()));
    EXPECT_EQ(riff.position(), 40u);
    // Even an empty chunk needs eight bytes for its header, so it no longer fits.
    EXPECT_FALSE(riff.writeChunk("more", 0, nullptr));
    EXPECT_FALSE(riff.writeData(2, "xx"));
    EXPECT_EQ(riff.position(), 40u);
    EXPECT_EQ(riff.openChunks(), 1u) << "the refused chunk is not left open";
    EXPECT_EQ(closeAndRead().size(), 40u);
}

TEST_F(RIFFFileTest, WritesFailOnceTheFileIsClosed)
{
    riff.close();
    EXPECT_FALSE(riff.writeChunk("late", 1, "x"));
    EXPECT_FALSE(riff.overwrite(0, 1, "x"));
    // A second writer points into a folder that does not exist, and open reports the failure
    // instead of creating the folder.
    RIFFFile nowhere;
    nowhere.setFileName(TkCore::String((dir.path() + "/missing/out.riff").c_str()));
    EXPECT_FALSE(nowhere.open());
}

} // namespace
