// The AVI subtitle track: one SubRip entry per frame, back to back from
// zero, the frame's local date, the title line, the cap and the payload.

#include "MuxFiles.h"
#include "media/output/writers/AviSubtitleTrack.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace
{

// The local date text of a time, as the track writes it.
std::string localDateOf(int64_t seconds, int64_t micros)
{
    // The same local time zone applies here and in the track, so the expected text holds on a
    // machine in any zone.
    const time_t t = time_t(seconds);
    tm local{};
    localtime_r(&t, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    char us[16];
    // Microseconds are padded to six digits: 40000 becomes ",040000".
    std::snprintf(us, sizeof us, ",%06lld", static_cast<long long>(micros));
    return std::string(buf) + us;
}

// 10:00:00 local time of some day.
int64_t tenOClock()
{
    tm local{};
    // The tm fields count years from 1900 and months from 0, so month 4 is May.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 7;
    local.tm_hour = 10;
    // A value of -1 lets mktime work out whether summer time applies, which keeps the hour at ten.
    local.tm_isdst = -1;
    return int64_t(mktime(&local));
}

TEST(AviSubtitleTrack, EachEntryCoversTheGapToTheNextFrameWithItsFramesDate)
{
    // An entry can be written only when the next frame tells where it ends, so three frames give
    // two finished entries. Times count from the first frame, while the date line shows the clock
    // time of the frame that opened the entry.
    const int64_t t0 = tenOClock();
    AviSubtitleTrack track;
    track.addEntry(TkCore::Timeval(t0, 0), TkCore::String());
    EXPECT_EQ(track.entryCount(), 0u) << "the first frame only opens the first entry";
    track.addEntry(TkCore::Timeval(t0, 40000), TkCore::String());
    track.addEntry(TkCore::Timeval(t0, 80000), TkCore::String());
    EXPECT_EQ(track.text(), "1\r\n00:00:00,000 --> 00:00:00,040\r\n" + localDateOf(t0, 0) +
                                "\r\n\r\n"
                                "2\r\n00:00:00,040 --> 00:00:00,080\r\n" +
                                localDateOf(t0, 40000) + "\r\n\r\n");
    // No frame follows the third one, so finish borrows the last gap of 40 ms and the entry runs
    // from 80 to 120.
    track.finish(TkCore::String());
    EXPECT_NE(track.text().find("3\r\n00:00:00,080 --> 00:00:00,120\r\n" + localDateOf(t0, 80000)), std::string::npos)
        << "the last frame lasts as long as the one before";
}

TEST(AviSubtitleTrack, TitleAddsOneLineBeforeTheDate)
{
    AviSubtitleTrack track;
    // Both frames carry the same title, so this test does not settle which of the two calls
    // supplies the line.
    track.addEntry(TkCore::Timeval(1000, 0), TkCore::String("Hall"));
    track.addEntry(TkCore::Timeval(1001, 0), TkCore::String("Hall"));
    EXPECT_EQ(track.text(), "1\r\n00:00:00,000 --> 00:00:01,000\r\nHall\r\n" + localDateOf(1000, 0) + "\r\n\r\n");
}

TEST(AviSubtitleTrack, FrameWithoutTimeGivesAZeroLengthEntryAndKeepsThePreviousTime)
{
    AviSubtitleTrack track;
    track.addEntry(TkCore::Timeval(1000, 0), TkCore::String());
    // A frame without time closes entry 1 at zero length and opens entry 2 with the date of the
    // frame before. The time kept is still 1000 s, so the next frame at 1000.5 s makes entry 2
    // last 500 ms.
    track.addEntry(TkCore::Timeval(), TkCore::String());
    track.addEntry(TkCore::Timeval(1000, 500000), TkCore::String());
    EXPECT_EQ(track.text(), "1\r\n00:00:00,000 --> 00:00:00,000\r\n" + localDateOf(1000, 0) +
                                "\r\n\r\n"
                                "2\r\n00:00:00,000 --> 00:00:00,500\r\n" +
                                localDateOf(1000, 0) + "\r\n\r\n");
}

TEST(AviSubtitleTrack, TimeGoingBackNeverMakesAnEntryRunBackwards)
{
    AviSubtitleTrack track;
    track.addEntry(TkCore::Timeval(1000, 0), TkCore::String());
    // The step from 1000 back to 999 counts as zero. The earlier time still becomes the new base,
    // since the next frame at 999.1 s gives 100 ms and not another zero.
    track.addEntry(TkCore::Timeval(999, 0), TkCore::String());
    track.addEntry(TkCore::Timeval(999, 100000), TkCore::String());
    EXPECT_NE(track.text().find("1\r\n00:00:00,000 --> 00:00:00,000"), std::string::npos);
    EXPECT_NE(track.text().find("2\r\n00:00:00,000 --> 00:00:00,100"), std::string::npos);
}

TEST(AviSubtitleTrack, EntriesStopNearTheCapAndAVeryLongTitleIsCut)
{
    AviSubtitleTrack track;
    const std::string longTitle(5000, 'T');
    for (int i = 0; i < 2000; ++i)
        track.addEntry(TkCore::Timeval(1000 + i, 0), TkCore::String(longTitle.c_str()));
    // The two bounds together say that the text fills up to within two entries of the cap but
    // stays below it.
    EXPECT_LT(track.textSize(), AviSubtitles::MaxTextBytes);
    EXPECT_GT(track.textSize(), AviSubtitles::MaxTextBytes - 2 * AviSubtitles::MaxEntryBytes);
    // The first blank line ends entry 1, and the four added bytes count that ending too.
    const size_t first = track.text().find("\r\n\r\n");
    EXPECT_LE(first + 4, AviSubtitles::MaxEntryBytes) << "one entry never passes its size";
    // Of 2000 frames the last one only opens an entry, which leaves 1999.
    EXPECT_EQ(track.entryCount(), 1999u) << "dropped entries still count";
}

TEST(AviSubtitleTrack, PayloadIsGab2WithTheStreamNameAndTheText)
{
    AviSubtitleTrack track;
    track.addEntry(TkCore::Timeval(1000, 0), TkCore::String());
    track.addEntry(TkCore::Timeval(1001, 0), TkCore::String());
    const std::vector<uint8_t> payload = track.payload();
    const std::string bytes(payload.begin(), payload.end());
    // The 25 bytes before the text are the tag with its zero (5), a 2-byte field, the name length
    // (4), the name in two bytes per letter (8), another 2-byte field and the text size (4).
    ASSERT_EQ(bytes.size(), 25 + track.textSize());
    // Only the lowest byte of the size is filled in, which is enough because this one entry has 64
    // bytes. A text of 256 bytes or more would need the other bytes as well.
    EXPECT_EQ(bytes.substr(0, 25), std::string("GAB2\0\x02\0\x08\0\0\0T\0i\0m\0e\0\x04\0", 21) +
                                       std::string(4, '\0').replace(0, 1, 1, char(track.textSize())));
    EXPECT_EQ(bytes.substr(25), track.text());
}

} // namespace
