/*
 * Checks a log writer that opens its file when text first arrives and works in one of two modes.
 * Without a file name it creates time-stamped files and starts a new one past a size limit. With a
 * fixed name it appends, or first moves an oversized file aside to ".old". If no file can be
 * opened the text is dropped, and the next write tries again. Each test works in its own temporary
 * folder.
 */
#include "toolkit/core/LogFileWriter.h"

#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

using TkCore::LogFileWriter;
namespace fs = std::filesystem;

namespace
{

std::vector<fs::path> filesIn(const std::string &folder)
{
    std::vector<fs::path> out;
    for (const auto &e : fs::directory_iterator(folder))
        out.push_back(e.path());
    // Directory iteration has no set order; sorting puts the time-stamped names in order of age,
    // which the size checks rely on.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LogFileWriter, RollsOverToANewTimeStampedFileJustPastTheLimit)
{
    TvTest::TempDir dir;
    time_t clock = 1700000000;
    LogFileWriter writer;
    writer.setFolder(dir.path().c_str());
    // Every opening happens a second later than the one before.
    writer.setClock([&] { return clock++; });

    const std::string chunk(99'999, 'x');
    uint64_t total = 0;
    // The loop writes 60 chunks, 5,999,940 bytes in total. After 50 chunks the file holds
    // 4,999,950 bytes, still under the limit, so the 51st goes in whole and the remaining 9 go to
    // the next file.
    while (total + chunk.size() <= 6'000'000) {
        writer.write(chunk.c_str());
        total += chunk.size();
    }
    writer.close();

    const auto files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 2u);
    const std::regex stamped(R"(\d{4}-\d\d-\d\d_\d\dh\d\dm\d\ds\.log)");
    for (const auto &f : files)
        EXPECT_TRUE(std::regex_match(f.filename().string(), stamped)) << f;
    // 51 chunks take the first file past 5,000,000 bytes; the rest go to the second.
    EXPECT_EQ(fs::file_size(files[0]), 51u * 99'999u);
    EXPECT_EQ(fs::file_size(files[1]), total - 51u * 99'999u);
}

TEST(LogFileWriter, OpeningsWithinOneSecondAppendToTheSameFile)
{
    TvTest::TempDir dir;
    LogFileWriter writer;
    writer.setFolder(dir.path().c_str());
    writer.setClock([] { return time_t(1700000000); });
    // Each write then opens and closes the file. With the clock standing still both openings get
    // the same name, and the second must append rather than truncate.
    writer.setCloseAfterWrite(true);
    writer.write("first\n");
    EXPECT_FALSE(writer.isOpen());
    writer.write("second\n");
    const auto files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(TvTest::readFile(files[0].string()), "first\nsecond\n");
}

TEST(LogFileWriter, FixedNameMovesALargeFileToOld)
{
    TvTest::TempDir dir;
    // The file is already over the limit before the writer first opens it, so the move happens on
    // opening. The earlier ".old" file is replaced, not kept under another name, which leaves two
    // files.
    dir.write("error.log", std::string(6'000'000, 'a'));
    dir.write("error.log.old", "older");
    LogFileWriter writer;
    writer.setFolder(dir.path().c_str());
    writer.setFileName("error.log");
    writer.write("fresh line\n");
    writer.close();
    EXPECT_EQ(TvTest::readFile(dir.file("error.log")), "fresh line\n");
    EXPECT_EQ(fs::file_size(dir.file("error.log.old")), 6'000'000u);
    EXPECT_EQ(filesIn(dir.path()).size(), 2u);
}

TEST(LogFileWriter, FixedNameBelowTheLimitIsAppendedTo)
{
    TvTest::TempDir dir;
    dir.write("error.log", "kept\n");
    LogFileWriter writer;
    writer.setFolder(dir.path().c_str());
    writer.setFileName("error.log");
    writer.write("added\n");
    writer.close();
    EXPECT_EQ(TvTest::readFile(dir.file("error.log")), "kept\nadded\n");
    EXPECT_FALSE(fs::exists(dir.file("error.log.old")));
}

TEST(LogFileWriter, WithoutAFolderNothingIsWritten)
{
    LogFileWriter writer;
    EXPECT_FALSE(writer.open());
    // A failed open is not an error for the caller: the text is lost and the byte count stays at
    // 0.
    writer.write("dropped\n");
    EXPECT_FALSE(writer.isOpen());
    EXPECT_EQ(writer.bytesWritten(), 0u);
}

TEST(LogFileWriter, AnUnwritableFolderDropsTextAndRetries)
{
    TvTest::TempDir dir;
    LogFileWriter writer;
    writer.setFolder((dir.path() + "/missing").c_str());
    writer.write("dropped\n");
    EXPECT_FALSE(writer.isOpen());
    // The writer does not create the folder itself. Once it exists, the next write opens the file
    // without any reset.
    fs::create_directory(dir.path() + "/missing");
    writer.write("kept\n");
    EXPECT_TRUE(writer.isOpen());
    // Only "kept\n" counts, 5 bytes; the dropped text is neither counted nor written later.
    EXPECT_EQ(writer.bytesWritten(), 5u);
}

TEST(LogFileWriter, TooLongAPathIsRefused)
{
    TvTest::TempDir dir;
    LogFileWriter writer;
    writer.setFolder((dir.path() + "/" + std::string(600, 'd')).c_str());
    EXPECT_FALSE(writer.open());
}

} // namespace
