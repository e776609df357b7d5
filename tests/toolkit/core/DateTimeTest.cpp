#include "toolkit/core/DateTime.h"

#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{

using TvTest::ZoneGuard;

timeval tv(int64_t sec, long usec)
{
    timeval t{};
    t.tv_sec = static_cast<time_t>(sec);
    t.tv_usec = usec;
    return t;
}

} // namespace

TEST(DateTime, UtcOffsetsKeepTheirMinutes)
{
    struct Row {
        const char *zone;
        int seconds;
        int hhmm;
        const char *text;
    };
    const Row rows[] = {
        {"UTC0", 0, 0, "+0000"},           {"CET-1", 3600, 100, "+0100"},       {"EST5", -18000, -500, "-0500"},
        {"IST-5:30", 19800, 530, "+0530"}, {"NST+3:30", -12600, -330, "-0330"}, {"NPT-5:45", 20700, 545, "+0545"},
        {"XXX+0:30", -1800, -30, "-0030"},
    };
    for (const Row &row : rows) {
        ZoneGuard zone(row.zone);
        EXPECT_EQ(TkCore::utcOffsetSeconds(), row.seconds) << row.zone;
        EXPECT_EQ(TkCore::utcOffsetHhmm(), row.hhmm) << row.zone;
        char buf[16];
        EXPECT_EQ(TkCore::utcOffsetText(buf, sizeof buf), 5) << row.zone;
        EXPECT_STREQ(buf, row.text) << row.zone;
    }
}

TEST(DateTime, CalendarTextsInLocalTimeAndUtc)
{
    ZoneGuard zone("IST-5:30");
    const char *fmt = "%Y-%m-%d %H:%M:%S";
    const timeval stamp = tv(86400 + 3723, 4567);
    struct Row {
        const char *what;
        int (*write)(const char *, const timeval *, char *, int);
        const char *text;
    };
    const Row rows[] = {
        {"local", &TkCore::formatTimeval, "1970-01-02 06:32:03,004567"},
        {"utc", &TkCore::formatTimevalUtc, "1970-01-02 01:02:03,004567"},
        {"utc millis", &TkCore::formatTimevalUtcMillis, "1970-01-02 01:02:03,004"},
    };
    for (const Row &row : rows) {
        char buf[64];
        EXPECT_EQ(row.write(fmt, &stamp, buf, sizeof buf), static_cast<int>(strlen(row.text))) << row.what;
        EXPECT_STREQ(buf, row.text) << row.what;
    }
    char buf[64];
    const timeval late = tv(0, 999999);
    TkCore::formatTimevalUtcMillis("%H:%M:%S", &late, buf, sizeof buf);
    EXPECT_STREQ(buf, "00:00:00,999");
    EXPECT_EQ(TkCore::formatTimeval(fmt, &stamp, buf, 10), -1) << "cut to size";

    EXPECT_EQ(TkCore::formatTime(fmt, 0, buf, sizeof buf), 19);
    EXPECT_STREQ(buf, "1970-01-01 05:30:00");
    EXPECT_EQ(TkCore::formatTimeUtc(fmt, 0, buf, sizeof buf), 19);
    EXPECT_STREQ(buf, "1970-01-01 00:00:00");
    TkCore::formatTimeUtc("%Y-%m-%d", static_cast<time_t>(4102444800), buf, sizeof buf);
    EXPECT_STREQ(buf, "2100-01-01") << "beyond 2038";

    tm t{};
    const time_t zero = 0;
    TkCore::toLocalTm(&zero, &t);
    EXPECT_EQ(t.tm_hour, 5);
    EXPECT_EQ(t.tm_min, 30);
    EXPECT_EQ(TkCore::formatTm("%H%M", &t, buf, sizeof buf), 4);
    EXPECT_EQ(TkCore::formatTm("%Y-%m-%d %H:%M:%S", &t, buf, 5), 0) << "does not fit";
    TkCore::toUtcTm(&zero, &t);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(t.tm_year, 70);

    EXPECT_EQ(TkCore::utcToLocalTime(100000), 100000 - 19800);
    EXPECT_EQ(TkCore::localTimeRoundTrip(100000), 100000);
}

TEST(DateTime, TimevalTextRoundTrips)
{
    struct Row {
        const char *text;
        int fields;
        int64_t sec;
        long usec;
    };
    const Row rows[] = {
        {"1,000005", 2, 1, 5},
        {"1700000000,250000", 2, 1700000000, 250000},
        {"4102444800,000001", 2, 4102444800, 1},
        {"12,1234567", 2, 12, 123456},
        {"7", 1, 7, 0},
        {"x", 0, 0, 0},
        {"", -1, 0, 0},
    };
    for (const Row &row : rows) {
        timeval t = tv(99, 99);
        EXPECT_EQ(TkCore::timevalFromString(&t, row.text), row.fields) << row.text;
        EXPECT_EQ(t.tv_sec, row.sec) << row.text;
        EXPECT_EQ(t.tv_usec, row.usec) << row.text;
    }
    struct Out {
        timeval t;
        const char *text;
    };
    const Out outs[] = {
        {tv(1, 5), "1,000005"},
        {tv(4102444800, 1), "4102444800,000001"},
        {tv(-1, 0), "4294967295,000000"},
    };
    for (const Out &o : outs) {
        char buf[32];
        EXPECT_EQ(TkCore::timevalToString(&o.t, buf, sizeof buf), static_cast<int>(strlen(o.text)));
        EXPECT_STREQ(buf, o.text);
    }
    char small[4];
    const timeval one = tv(1, 5);
    EXPECT_EQ(TkCore::timevalToString(&one, small, sizeof small), -1);
}

TEST(DateTime, PlainTimevalArithmetic)
{
    const timeval a = tv(2, 0);
    const timeval b = tv(1, 500000);
    EXPECT_EQ(TkCore::timevalDiffMsecs(&a, &b), 500);
    EXPECT_EQ(TkCore::timevalDiffMsecs(&b, &a), -500);
    const timeval start = tv(1, 600000);
    const timeval exact = tv(2, 100000);
    const timeval early = tv(2, 99999);
    EXPECT_TRUE(TkCore::timevalIsElapsed(&start, &exact, 500));
    EXPECT_FALSE(TkCore::timevalIsElapsed(&start, &early, 500));
}

TEST(DateTime, ClocksAndZoneReading)
{
    ZoneGuard zone("CET-1");
    timeval now{};
    int32_t z[2] = {7, 7};
    EXPECT_EQ(TkCore::getTimeOfDay(&now, z), 0);
    EXPECT_EQ(z[0], -60);
    EXPECT_EQ(z[1], 0);
    EXPECT_LE(std::llabs(TkCore::nowMsecs() - (static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000)), 5000);
    const int64_t m1 = TkCore::monotonicMsecs();
    const int64_t m2 = TkCore::monotonicMsecs();
    EXPECT_GE(m2, m1);
    EXPECT_GT(m1, 0);
}
