#include "toolkit/core/Period.h"
#include "toolkit/core/Frequency.h"

#include <gtest/gtest.h>

using namespace TkCore;

TEST(PeriodValue, ParsesUnitSuffixesIgnoringCase)
{
    struct Case {
        const char *text;
        int value, unit;
    };
    for (const Case &c : {Case{"10s", 10, 2}, Case{"10S", 10, 2}, Case{"250ms", 250, 1}, Case{"250MS", 250, 1},
                          Case{"3m", 3, 3}, Case{"2h", 2, 4}, Case{"1d", 1, 5}, Case{"5w", 5, 6}, Case{" -7s", -7, 2},
                          Case{"h", 0, 4}, Case{"10", -1, 2}, Case{"10 s", -1, 2}, Case{"10sx", -1, 2}, Case{"", -1, 2},
                          Case{"99999999999s", 2147483647, 2}, Case{nullptr, -1, 2}}) {
        const Period p = Period::parse(c.text);
        EXPECT_EQ(p.value(), c.value) << (c.text ? c.text : "null");
        EXPECT_EQ(p.unit(), c.unit) << (c.text ? c.text : "null");
    }
    Period p(1, 1);
    p.fromString("4h");
    EXPECT_EQ(p, Period(4, 4));
}

TEST(PeriodValue, TextLengthsAndUnits)
{
    struct Case {
        Period p;
        const char *text;
        int64_t secs, msecs;
    };
    for (const Case &c :
         {Case{{}, "-1s", 0, 0}, Case{{5, 6}, "5w", 3024000, 3024000000}, Case{{250, 1}, "250ms", 0, 250},
          Case{{90, 2}, "90s", 90, 90000}, Case{{2, 3}, "2m", 120, 120000}, Case{{1, 7}, nullptr, 0, 0}}) {
        if (c.text)
            EXPECT_STREQ(c.p.toString().c_str(), c.text);
        else
            EXPECT_TRUE(c.p.toString().isNull());
        EXPECT_EQ(c.p.toSecs(), c.secs);
        EXPECT_EQ(c.p.toMsecs(), c.msecs);
    }
    EXPECT_EQ(Period::unitSecs(5), 86400);
    EXPECT_EQ(Period::unitMsecs(1), 1);
    EXPECT_EQ(Period::unitMsecs(0), 0);
    Period p(3, 3);
    p = 7;
    EXPECT_EQ(p, Period(7, 3));
}

TEST(PeriodValue, EqualityAndOrder)
{
    struct Case {
        Period a, b;
        bool less;
    };
    for (const Case &c : {Case{{90, 2}, {2, 3}, true}, Case{{1500, 1}, {2, 2}, true}, Case{{1, 3}, {60, 2}, false},
                          Case{{60, 2}, {1, 3}, false}, Case{{}, {1, 2}, true}, Case{{1, 2}, {}, false},
                          Case{{2, 2}, {1500, 1}, false}}) {
        EXPECT_EQ(c.a < c.b, c.less) << c.a.toString().c_str() << " < " << c.b.toString().c_str();
        EXPECT_EQ(c.b > c.a, c.less);
        EXPECT_EQ(c.a >= c.b, !c.less);
    }
    EXPECT_NE(Period(60, 2), Period(1, 3));
    EXPECT_TRUE(Period(60, 2) <= Period(1, 3));
    EXPECT_TRUE(Period(60, 2) >= Period(1, 3));
    EXPECT_EQ(Period(60, 2), Period(60, 2));
}

TEST(FrequencyValue, ParsesSkippingOneSeparator)
{
    struct Case {
        const char *text;
        bool null;
        int count, unit;
    };
    for (const Case &c : {Case{"30/s", false, 30, 2}, Case{"25/MS", false, 25, 1}, Case{"25 s", false, 25, 2},
                          Case{"2/m", false, 2, 3}, Case{"25s", true, -1, 2}, Case{"25/x", true, -1, 2},
                          Case{"25", true, -1, 2}, Case{"", true, -1, 2}, Case{nullptr, true, -1, 2}}) {
        const Frequency f = Frequency::parse(c.text);
        EXPECT_EQ(f.isNull(), c.null) << (c.text ? c.text : "null");
        EXPECT_EQ(f.count(), c.count) << (c.text ? c.text : "null");
        EXPECT_EQ(f.unit(), c.unit) << (c.text ? c.text : "null");
    }
}

TEST(FrequencyValue, RatesIntervalsAndText)
{
    struct Case {
        const char *text;
        float perSecond, intervalSecs;
        uint64_t intervalMsecs;
    };
    for (const Case &c :
         {Case{"30/s", 30.0f, 1.0f / 30, 33}, Case{"2/m", 2.0f / 60, 30.0f, 30000}, Case{"5/ms", 5000.0f, 0.0002f, 0},
          Case{"0/s", 0.0f, 0.0f, 0}, Case{"4/h", 4.0f / 3600, 900.0f, 900000}}) {
        const Frequency f = Frequency::parse(c.text);
        EXPECT_FLOAT_EQ(f.perSecond(), c.perSecond) << c.text;
        EXPECT_FLOAT_EQ(f.intervalSecs(), c.intervalSecs) << c.text;
        EXPECT_EQ(f.intervalMsecs(), c.intervalMsecs) << c.text;
        EXPECT_STREQ(f.toString().c_str(), c.text);
    }
    Frequency f;
    EXPECT_TRUE(f.isNull());
    EXPECT_STREQ(f.toString().c_str(), "-1/s");
    f.setCount(25);
    EXPECT_TRUE(f.isNull());
    EXPECT_FLOAT_EQ(f.perSecond(), 25.0f); // seconds do not consult the period's value
    f.setUnit(Period::UnitSecond);
    EXPECT_FALSE(f.isNull());
    EXPECT_EQ(f, Frequency(25, 2));
    EXPECT_NE(f, Frequency(25, 1));
    EXPECT_TRUE(Frequency(3, 9).toString().isNull());
    EXPECT_EQ(Frequency(3, 9).perSecond(), 0.0f);
}
