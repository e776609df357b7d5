#include "toolkit/core/Timeval.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using TkCore::Timeval;

namespace
{

struct Expect {
    int64_t sec;
    int64_t usec;
    bool null;
};

void expectValue(const Timeval &t, const Expect &e, const std::string &what)
{
    EXPECT_EQ(t.seconds(), e.sec) << what;
    EXPECT_EQ(t.microseconds(), e.usec) << what;
    EXPECT_EQ(t.isNull(), e.null) << what;
}

Timeval nullValue()
{
    return Timeval();
}

} // namespace

TEST(Timeval, DefaultAndClearedValuesAreNullZero)
{
    Timeval t;
    expectValue(t, {0, 0, true}, "default");
    EXPECT_TRUE(t.toString().isNull());
    EXPECT_EQ(t.toMsecs(), 0);
    t.set(3, 4);
    t.clear();
    expectValue(t, {0, 0, true}, "cleared");
}

TEST(Timeval, ArithmeticCarriesOnceAndKeepsTheLeftFlag)
{
    struct Row {
        const char *what;
        Timeval (*op)();
        Expect expect;
    };
    const Row rows[] = {
        {"1.999999 + 0.000001", [] { return Timeval(1, 999999) + Timeval(0, 1); }, {2, 0, false}},
        {"1.999999 + 0.2000001 carries once",
         [] { return Timeval(1, 999999) + Timeval(0, 2000001); },
         {2, 2000000, false}},
        {"5.0 - 0.000001", [] { return Timeval(5, 0) - Timeval(0, 1); }, {4, 999999, false}},
        {"10 s add -1500 ms",
         [] {
             Timeval t(10, 0);
             t.addMsecs(-1500);
             return t;
         },
         {9, -500000, false}},
        {"10 s sub 1500 ms",
         [] {
             Timeval t(10, 0);
             t.subMsecs(1500);
             return t;
         },
         {8, 500000, false}},
        {"null + 1 s stays null", [] { return nullValue() + Timeval(1, 0); }, {1, 0, true}},
        {"1 s + null is not null", [] { return Timeval(1, 0) + nullValue(); }, {1, 0, false}},
        {"null add(2, 5)",
         [] {
             Timeval t;
             t.add(2, 5);
             return t;
         },
         {2, 5, true}},
        {"static add takes a's flag",
         [] {
             Timeval out(9, 9);
             Timeval::add(out, nullValue(), 1, 2);
             return out;
         },
         {1, 2, true}},
        {"static diff, output last",
         [] {
             Timeval out;
             Timeval::diff(Timeval(3, 0), Timeval(1, 500000), out);
             return out;
         },
         {1, 500000, false}},
        {"static sub",
         [] {
             Timeval out;
             Timeval::sub(out, Timeval(3, 0), Timeval(1, 1));
             return out;
         },
         {1, 999999, false}},
        {"7 / 2",
         [] {
             Timeval t(7, 0);
             t /= 2;
             return t;
         },
         {3, 500000, false}},
        {"1.6 * 3",
         [] {
             Timeval t(1, 600000);
             t *= 3;
             return t;
         },
         {4, 800000, false}},
        {"null * 2 becomes set",
         [] {
             Timeval out;
             Timeval::mul(out, nullValue(), 2);
             return out;
         },
         {0, 0, false}},
        {"static div",
         [] {
             Timeval out;
             Timeval::div(out, Timeval(-7, 0), 2);
             return out;
         },
         {-3, -500000, false}},
        {"divide by zero leaves the value",
         [] {
             Timeval t(7, 1);
             t /= 0;
             return t;
         },
         {7, 1, false}},
        {"setMsecs 1500",
         [] {
             Timeval t;
             t.setMsecs(1500);
             return t;
         },
         {1, 500000, false}},
        {"setUsecs -1",
         [] {
             Timeval t;
             t.setUsecs(-1);
             return t;
         },
         {0, -1, false}},
        {"beyond 2038", [] { return Timeval(2147483647, 999999) + Timeval(1, 1); }, {2147483649, 0, false}},
    };
    for (const Row &row : rows)
        expectValue(row.op(), row.expect, row.what);
}

TEST(Timeval, MillisecondReadings)
{
    Timeval t;
    t.setMsecs(1500);
    EXPECT_EQ(t.toMsecs(), 1500);
    Timeval u(10, 0);
    u.addMsecs(-1500);
    EXPECT_EQ(u.toMsecs(), 8500);
    EXPECT_EQ(Timeval(2, 0).diffMsecs(Timeval(1, 500000)), 500);
    EXPECT_EQ(Timeval::diffMsecs(Timeval(1, 0), Timeval(2, 250000)), -1250);
    EXPECT_EQ(Timeval(5000000000, 1000).toMsecs(), 5000000000001);
    EXPECT_DOUBLE_EQ(Timeval(2, 500000).toSeconds(), 2.5);
}

TEST(Timeval, IsElapsed)
{
    struct Row {
        Timeval start;
        Timeval now;
        int64_t ms;
        bool elapsed;
    };
    const Row rows[] = {
        {Timeval(), Timeval(), 0, true},
        {Timeval(), Timeval(1, 0), 5000, true},
        {Timeval(1, 0), Timeval(), 0, false},
        {Timeval(1, 0), Timeval(2, 0), 1000, true},
        {Timeval(1, 0), Timeval(1, 999999), 1000, false},
        {Timeval(1, 600000), Timeval(2, 100000), 500, true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.start.isElapsed(row.now, row.ms), row.elapsed)
            << row.start.seconds() << "," << row.start.microseconds() << " + " << row.ms;
}

TEST(Timeval, ComparisonFamiliesFollowTheirNullRules)
{
    const Timeval n;
    const Timeval a(1, 0);
    const Timeval b(2, 0);
    const Timeval nullWithFields = [] {
        Timeval t;
        t.add(5, 0);
        return t;
    }(); // null, 5 s
    struct Row {
        const char *what;
        const Timeval &l;
        const Timeval &r;
        // ==, lessThan, lessOrEqual, greaterThan, greaterOrEqual, <, <=, >, >=, isEqual
        bool expect[10];
    };
    const Row rows[] = {
        {"null, null", n, n, {true, false, true, false, true, true, true, false, false, false}},
        {"null, 1", n, a, {false, true, true, false, false, true, true, false, false, false}},
        {"1, null", a, n, {false, false, false, true, true, false, false, true, true, false}},
        {"1, 2", a, b, {false, true, true, false, false, true, true, false, false, false}},
        {"2, 1", b, a, {false, false, false, true, true, false, false, true, true, false}},
        {"1, 1", a, a, {true, false, true, false, true, false, true, false, true, true}},
        // Receiver order reads the fields of a null right operand.
        {"2, null 5 s", b, nullWithFields, {false, false, false, true, true, true, true, false, false, false}},
    };
    for (const Row &row : rows) {
        const bool got[10] = {row.l == row.r,
                              Timeval::lessThan(row.l, row.r),
                              Timeval::lessOrEqual(row.l, row.r),
                              Timeval::greaterThan(row.l, row.r),
                              Timeval::greaterOrEqual(row.l, row.r),
                              row.l<row.r, row.l <= row.r, row.l> row.r,
                              row.l >= row.r,
                              row.l.isEqual(row.r)};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(got[i], row.expect[i]) << row.what << ", operation " << i;
        EXPECT_EQ(row.l != row.r, !row.expect[0]) << row.what;
    }
    EXPECT_TRUE(a.isLess(1, 1));
    EXPECT_TRUE(a.isLessOrEqual(1, 0));
    EXPECT_FALSE(a.isGreater(1, 0));
    EXPECT_TRUE(a.isGreaterOrEqual(0, 999999));
    EXPECT_TRUE(a.isEqual(1, 0));
    EXPECT_TRUE(n.isLess(-5, 0));
    EXPECT_FALSE(n.isEqual(0, 0));
}

TEST(Timeval, TextFormWritesSixDigitMicrosecondsAndSixtyFourBitSeconds)
{
    struct Row {
        Timeval t;
        const char *text;
    };
    const Row rows[] = {
        {Timeval(5, 7), "5,000007"},
        {Timeval(7, 1500000), "7,1500000"},
        {Timeval(-2, 0), "-2,000000"},
        {Timeval(2147483647, 999999), "2147483647,999999"},
        {Timeval(4102444800, 1), "4102444800,000001"},
    };
    for (const Row &row : rows) {
        EXPECT_STREQ(row.t.toString().c_str(), row.text);
        if (row.t.microseconds() > 999999)
            continue; // the reader takes six microsecond digits
        Timeval back;
        back.fromString(row.text);
        EXPECT_TRUE(back == row.t) << row.text;
    }
}

TEST(Timeval, MemberFromStringChangesOnlyOnFullRead)
{
    struct Row {
        const char *text;
        Expect expect;
    };
    const Row rows[] = {
        {"12,34", {12, 34, false}},
        {"12,1234567", {12, 123456, false}},
        {"12,5", {12, 5, false}},
        {"  3,000001", {3, 1, false}},
        {"-4,000002", {-4, 2, false}},
        {"9999999999,0", {9999999999, 0, false}},
        {"12;34", {0, 0, true}},
        {"12", {0, 0, true}},
        {"", {0, 0, true}},
        {"abc", {0, 0, true}},
    };
    for (const Row &row : rows) {
        Timeval t;
        t.fromString(row.text);
        expectValue(t, row.expect, row.text);
    }
    Timeval kept(8, 9);
    kept.fromString("x,1");
    expectValue(kept, {8, 9, false}, "unreadable text keeps the value");
    kept.fromString(nullptr);
    expectValue(kept, {8, 9, false}, "null text");
}

TEST(Timeval, ParseIsLenientAndNeverNull)
{
    struct Row {
        const char *text;
        int64_t sec;
        int64_t usec;
    };
    const Row rows[] = {
        {"12", 12, 0},
        {"-1,0", 4294967295, 0},
        {"-2,-1", 4294967294, 4294967295},
        {"abc", 0, 0},
        {"12,1234567", 12, 1234567},
        {" 7x,3y", 7, 3},
        {"1700000000,250000", 1700000000, 250000},
        {"5000000000,3", 5000000000, 3},
    };
    for (const Row &row : rows) {
        expectValue(Timeval::parse(row.text), {row.sec, row.usec, false}, row.text);
        expectValue(Timeval::parse(TkCore::String(row.text)), {row.sec, row.usec, false}, row.text);
    }
    expectValue(Timeval::parse(TkCore::String()), {0, 0, false}, "null String");
}

TEST(Timeval, CurrentTimeIsUtcWallClock)
{
    const int64_t before = static_cast<int64_t>(time(nullptr));
    TkCore::TimevalNow now;
    const Timeval again = Timeval::now();
    EXPECT_FALSE(now.isNull());
    EXPECT_GE(now.seconds(), before);
    EXPECT_LE(now.seconds(), before + 5);
    EXPECT_GE(now.microseconds(), 0);
    EXPECT_LT(now.microseconds(), 1000000);
    EXPECT_TRUE(Timeval::lessOrEqual(now, again));
    EXPECT_LE(std::llabs(TkCore::nowMsecs() - now.toMsecs()), 5000);
}

TEST(Timeval, CalendarTextIsLocalTime)
{
    const char *old = getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "CET-1", 1);
    tzset();
    const Timeval t(3600, 42);
    EXPECT_STREQ(t.toString("%Y-%m-%d %H:%M:%S", true).c_str(), "1970-01-01 02:00:00,000042");
    EXPECT_STREQ(t.toString("%H:%M", false).c_str(), "02:00");
    EXPECT_STREQ(Timeval(4102444800, 0).toString("%Y-%m-%d %H", false).c_str(), "2100-01-01 01");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
