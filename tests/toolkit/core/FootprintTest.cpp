#include "toolkit/core/Footprint.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "toolkit/core/Exception.h"
#include "toolkit/core/Sha1.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

using TkCore::FileFootprint;
using TkCore::String;

namespace
{

std::string sha1Of(const std::string &bytes)
{
    return TkCore::SHA1::hash(bytes.data(), static_cast<int>(bytes.size())).c_str();
}

} // namespace

TEST(Footprint, FedBytes)
{
    TkCore::Footprint footprint;
    EXPECT_TRUE(footprint.footprint().isNull());
    footprint.update("ab", 2);
    footprint.update("c", 1);
    footprint.finish();
    EXPECT_EQ(std::string(footprint.footprint().c_str()), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The digest starts afresh after a finish.
    footprint.update("abc", 3);
    footprint.finish();
    EXPECT_EQ(std::string(footprint.footprint().c_str()), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(FileFootprint, MaskedRegions)
{
    TvTest::TempDir dir;
    const std::string path = dir.write("ten.bin", "ABCDEFGHIJ");
    struct Row {
        const char *name;
        bool masked;
        uint64_t start;
        uint64_t length;
        char fill;
        std::string same; // the plain bytes with the same footprint
    } rows[] = {
        {"unmasked", false, 0, 0, '#', "ABCDEFGHIJ"},
        {"inside", true, 2, 3, '#', "AB###FGHIJ"},
        {"at the start", true, 0, 2, '*', "**CDEFGHIJ"},
        {"past the end", true, 11, 3, '#', "ABCDEFGHIJ"},
        {"right at the end", true, 10, 2, '#', "ABCDEFGHIJ##"},
        {"across the end", true, 8, 5, '#', "ABCDEFGH#####"},
        {"zero length", true, 4, 0, '#', "ABCD"},
        {"zero fill", true, 2, 3, '\0', "ABFGHIJ"},
        {"beyond 4 GiB", true, (uint64_t(1) << 32) + 2, 3, '#', "ABCDEFGHIJ"},
    };
    for (const Row &row : rows) {
        FileFootprint footprint;
        footprint.setFilePath(String(path.c_str()));
        if (row.masked)
            footprint.setMaskedRegion(row.start, row.length);
        ASSERT_TRUE(footprint.compute(row.fill)) << row.name;
        EXPECT_EQ(std::string(footprint.footprint().c_str()), sha1Of(row.same)) << row.name;
    }
}

TEST(FileFootprint, RegionAcrossChunkBoundaries)
{
    TvTest::TempDir dir;
    std::string bytes(3 * FileFootprint::ChunkSize + 123, '\0');
    std::mt19937 random(3);
    for (char &c : bytes)
        c = static_cast<char>(random());
    const std::string path = dir.write("big.bin", bytes);
    const uint64_t start = FileFootprint::ChunkSize - 10;
    const uint64_t length = FileFootprint::ChunkSize + 20;
    std::string expected = bytes;
    expected.replace(start, length, std::string(length, 'S'));

    FileFootprint footprint;
    footprint.setFilePath(String(path.c_str()));
    footprint.setMaskedRegion(start, length);
    ASSERT_TRUE(footprint.compute('S'));
    EXPECT_EQ(std::string(footprint.footprint().c_str()), sha1Of(expected));
}

TEST(FileFootprint, FailuresKeepThePreviousFootprint)
{
    TvTest::TempDir dir;
    const std::string good = dir.write("good.bin", "ABCDEFGHIJ");
    const std::string missing = dir.file("missing.bin");
    FileFootprint footprint;
    footprint.setFilePath(String(good.c_str()));
    ASSERT_TRUE(footprint.compute('#'));
    const std::string before = footprint.footprint().c_str();

    struct Row {
        const char *name;
        std::string path;
        std::string logLine;
        int level;
    } rows[] = {
        {"missing file", missing, "[Fooprint] Unable to open the file: " + missing, TkCore::LogLevelDebug},
        // A folder opens but cannot be read: a read error is a failure.
        {"read error", dir.path(), "[Fooprint] Unable to read the file: " + dir.path(), TkCore::LogLevelError},
    };
    for (const Row &row : rows) {
        TvTest::LogCapture capture;
        footprint.setFilePath(String(row.path.c_str()));
        EXPECT_FALSE(footprint.compute('#')) << row.name;
        EXPECT_EQ(std::string(footprint.footprint().c_str()), before) << row.name;
        auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u) << row.name;
        EXPECT_EQ(lines[0].text, row.logLine);
        EXPECT_EQ(lines[0].level, row.level);
    }
    // Nothing of a failed computation leaks into the next one.
    footprint.setFilePath(String(good.c_str()));
    ASSERT_TRUE(footprint.compute('#'));
    EXPECT_EQ(std::string(footprint.footprint().c_str()), before);
}

namespace
{

class StreamIdException : public TkCore::AbstractException
{
public:
    const char *what() const noexcept override { return "Stream ID is invalid"; }
};

} // namespace

TEST(AbstractException, SubclassesGiveTheirText)
{
    try {
        throw StreamIdException();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Stream ID is invalid");
    }
}
