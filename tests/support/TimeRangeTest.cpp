/*
 * Checks time ranges and lists of them: cutting, merging, intersecting, comparing, and converting
 * to and from text. Ranges include both ends, count in microseconds, and carry a flag for each
 * boundary that says whether it is fixed or loose, which decides whether merging may bridge a gap.
 * Most tests run a table of cases through one operation and compare the resulting list, flags
 * included, in order. The last test feeds thousands of random ranges to sortAndMerge and to a
 * separate, slower implementation written here, and expects equal results.
 */
#include "support/QTimeRange.h"
#include "support/QTimeRangeList.h"

#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int S = QTimeRange::StartFixed;
constexpr int E = QTimeRange::EndFixed;

// Start and end as seconds and microseconds, then the flags, in the order isEqual takes them.
struct Expected {
    qint64 s, us, e, ue;
    int flags;
};

// Text for failure messages. The flags are appended because toString leaves them out.
std::string describe(const QTimeRangeList &list)
{
    std::string text;
    for (const QTimeRange &r : list)
        text += r.toString().toStdString() + "/" + std::to_string(r.flags()) + " ";
    return text;
}

void expectList(const QTimeRangeList &list, const std::vector<Expected> &expected)
{
    // The size is asserted first because the loop indexes the list by the expected count. A failed
    // assertion leaves this helper but not the test that called it.
    ASSERT_EQ(expected.size(), size_t(list.size())) << describe(list);
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected &x = expected[i];
        EXPECT_TRUE(list[i].isEqual(x.s, x.us, x.e, x.ue, x.flags)) << i << ": " << describe(list);
    }
}

// A cut removes the subtrahend's own end instants too, so the rest stops one microsecond before it
// or starts one after. Taking 15-16 out of 10-20 leaves 10 to 14.999999 and 16.000001 to 20. The
// new boundaries are marked fixed, which keeps a later merge from closing the hole, while
// untouched boundaries keep their flags.
TEST(TimeRangeTest, SubtractionCutsWithFixedBoundaries)
{
    struct Case {
        const char *name;
        QTimeRange a;
        QTimeRange b;
        std::vector<Expected> result;
    };
    const Case cases[] = {
        {"hole in the middle", {10, 20}, {15, 16}, {{10, 0, 14, 999999, E}, {16, 1, 20, 0, S}}},
        {"covered whole", {10, 20}, {5, 25}, {}},
        {"after the end", {10, 20}, {21, 22}, {{10, 0, 20, 0, 0}}},
        {"before the start", {10, 20}, {1, 2}, {{10, 0, 20, 0, 0}}},
        {"starts at the end", {10, 20}, {20, 25}, {{10, 0, 19, 999999, E}}},
        {"ends at the start", {10, 20}, {5, 10}, {{10, 1, 20, 0, S}}},
        {"cut on the left keeps flags", {10, 20, S | E}, {5, 15}, {{15, 1, 20, 0, S | E}}},
        {"cut on the right", {10, 20, 0}, {15, 30}, {{10, 0, 14, 999999, E}}},
        {"null minuend", {}, {5, 15}, {}},
        {"null subtrahend", {10, 20, S}, {}, {{10, 0, 20, 0, S}}},
        // A one-instant range leaves nothing, not a range that ends before it starts.
        {"one instant at the start of b", {20, 20}, {20, 30}, {}},
        {"one instant at the end of b", {20, 20}, {10, 20}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectList(QTimeRangeList::subtracted(c.a, c.b), c.result);
    }

    QTimeRangeList list;
    list << QTimeRange(10, 20) << QTimeRange(30, 40) << QTimeRange(50, 60);
    QTimeRangeList holes;
    // The second hole spans two ranges: it shortens 30-40 to end at 34.999999 and 50-60 to start
    // at 55.000001.
    holes << QTimeRange(15, 16) << QTimeRange(35, 55);
    list.subtract(holes);
    expectList(list, {{10, 0, 14, 999999, E}, {16, 1, 20, 0, S}, {30, 0, 34, 999999, E}, {55, 1, 60, 0, S}});
    // The argument is the list being changed, so subtract must cope with its operand being itself.
    list.subtract(list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(TimeRangeTest, SteppingCarriesAcrossSeconds)
{
    // One microsecond before 7.000000 borrows a second and gives 6.999999; one after 7.999999
    // carries into 8.000000.
    const timeval back = QTimeRange::stepBack({7, 0});
    const timeval forward = QTimeRange::stepForward({7, 999999});
    EXPECT_EQ(6, back.tv_sec);
    EXPECT_EQ(999999, back.tv_usec);
    EXPECT_EQ(8, forward.tv_sec);
    EXPECT_EQ(0, forward.tv_usec);
}

// A gap is closed when the end before it and the start after it are both loose; one fixed side
// keeps the ranges apart. Sharing an instant merges them whatever the flags say, but being one
// microsecond apart does not count as sharing. The merged range takes its start flag from the
// range that supplies the start and its end flag from the one that supplies the end.
TEST(TimeRangeTest, MergeBridgesGapsOnlyBetweenLooseBoundaries)
{
    struct Case {
        const char *name;
        std::vector<QTimeRange> ranges;
        std::vector<Expected> result;
    };
    // In the chain, 1-2, 3-4 and 5-6 join into 1-6, whose end is now the fixed end of 5-6, so 7-8
    // stays separate. The first row is given out of order, which shows that normalize sorts before
    // it merges.
    const Case cases[] = {
        {"loose gap", {{30, 40}, {10, 20}}, {{10, 0, 40, 0, 0}}},
        {"first end fixed", {{10, 20, E}, {30, 40}}, {{10, 0, 20, 0, E}, {30, 0, 40, 0, 0}}},
        {"second start fixed", {{10, 20}, {30, 40, S}}, {{10, 0, 20, 0, 0}, {30, 0, 40, 0, S}}},
        {"shared instant", {{10, 20, E}, {20, 30, S}}, {{10, 0, 30, 0, 0}}},
        {"one microsecond apart", {{10, 0, 20, 0, E}, {20, 1, 30, 0, 0}}, {{10, 0, 20, 0, E}, {20, 1, 30, 0, 0}}},
        {"flags of the boundaries' owners", {{15, 40, E}, {10, 20, S}}, {{10, 0, 40, 0, S | E}}},
        {"chain collapses", {{1, 2}, {3, 4}, {5, 6, E}, {7, 8}}, {{1, 0, 6, 0, E}, {7, 0, 8, 0, 0}}},
        {"equal starts keep the first", {{10, 20, S}, {10, 30, 0}}, {{10, 0, 30, 0, S}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTimeRangeList list;
        for (const QTimeRange &r : c.ranges)
            list << r;
        list.normalize();
        expectList(list, c.result);
    }
}

TEST(TimeRangeTest, IntersectionsAndBounds)
{
    // Ranges that touch have the one-instant range 20-20 in common, with both boundaries fixed.
    // Ranges without a common instant give zero times, still with both flags set, so test such a
    // result with isNull and not by its flags.
    EXPECT_TRUE(QTimeRange(10, 20).intersected(QTimeRange(20, 30)).isEqual(20, 0, 20, 0, S | E));
    EXPECT_TRUE(QTimeRange(10, 20).intersected(QTimeRange(21, 30)).isEqual(0, 0, 0, 0, S | E));
    EXPECT_TRUE(QTimeRange(10, 20).intersects(QTimeRange(20, 30)));
    EXPECT_FALSE(QTimeRange(10, 0, 20, 0).intersects(QTimeRange(20, 1, 30, 0)));

    QTimeRangeList a;
    a << QTimeRange(10, 20) << QTimeRange(30, 40);
    expectList(a.intersected(QTimeRange(15, 35)), {{15, 0, 20, 0, S | E}, {30, 0, 35, 0, S | E}});
    expectList(a.intersected(QTimeRange(21, 29)), {});
    QTimeRangeList b;
    // Given out of order, yet the common parts come back sorted by start.
    b << QTimeRange(35, 50) << QTimeRange(0, 12);
    expectList(a.intersected(b), {{10, 0, 12, 0, S | E}, {35, 0, 40, 0, S | E}});
    // A common part exactly at the epoch is the null range and is dropped.
    QTimeRangeList epoch;
    epoch << QTimeRange(-5, 0);
    expectList(epoch.intersected(QTimeRange(0, 5)), {});

    QTimeRangeList empty;
    // An empty list reports both outer boundaries as fixed, though its bounds are null.
    EXPECT_TRUE(empty.isStartFixed());
    EXPECT_TRUE(empty.isEndFixed());
    EXPECT_TRUE(empty.bounds().isNull());
    EXPECT_TRUE(empty.toString().isEmpty());
    QTimeRangeList spread;
    spread << QTimeRange(30, 35, S) << QTimeRange(10, 50, E) << QTimeRange(5, 20);
    // The ranges are unsorted, so bounds has to search them all for the earliest start (5) and
    // latest end (50). The fixed end of 10-50 is not carried into the result.
    EXPECT_TRUE(spread.bounds().isEqual(5, 0, 50, 0, 0));
    spread.setFixedFlags(S | E);
    EXPECT_TRUE(spread.isStartFixed());
    EXPECT_TRUE(spread.isEndFixed());
    // Only the outer boundaries change.
    EXPECT_EQ(S, spread.first().flags());
    EXPECT_EQ(E, spread.last().flags());
}

// The operators do not form one total order. < and <= look at the starts first, > and >= at the
// ends first, so for 10-20 and 11-15 all four are true: 10 is below 11 and 20 is above 15. Never
// replace one by the negation of another. Equality ignores the flags.
TEST(TimeRangeTest, OrderAndContainment)
{
    struct Case {
        QTimeRange a, b;
        bool less, lessEqual, greater, greaterEqual, equal;
    };
    const Case cases[] = {
        {{10, 20}, {10, 20, S}, false, true, false, true, true},
        {{10, 20}, {11, 15}, true, true, true, true, false},
        {{10, 20}, {10, 25}, true, true, false, false, false},
        // Equal ends: >= asks for an earlier or equal start, > for a later one.
        {{12, 20}, {10, 20}, false, false, true, false, false},
        {{10, 20}, {12, 20}, true, true, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a.toString().toStdString() + " vs " + c.b.toString().toStdString());
        EXPECT_EQ(c.less, c.a < c.b);
        EXPECT_EQ(c.lessEqual, c.a <= c.b);
        EXPECT_EQ(c.greater, c.a > c.b);
        EXPECT_EQ(c.greaterEqual, c.a >= c.b);
        EXPECT_EQ(c.equal, c.a == c.b);
    }
    // Both end instants belong to the range, to the microsecond: 20.000005 is inside and 20.000006
    // is not.
    const QTimeRange r(10, 5, 20, 5);
    EXPECT_TRUE(r.contains(timeval{10, 5}));
    EXPECT_TRUE(r.contains(timeval{20, 5}));
    EXPECT_FALSE(r.contains(timeval{20, 6}));
    EXPECT_TRUE(r.contains(TkCore::Timeval(15, 0)));
    // A default Timeval is not contained here, nor in the default range on the next line, although
    // both of those are null.
    EXPECT_FALSE(r.contains(TkCore::Timeval()));
    EXPECT_FALSE(QTimeRange().contains(TkCore::Timeval()));
    QTimeRangeList list;
    list << QTimeRange(1, 2) << r;
    EXPECT_TRUE(list.contains(TkCore::Timeval(20, 5)));
    EXPECT_FALSE(list.contains(timeval{3, 0}));
    // Being null depends on the times alone; fixed flags do not make a zero range count as real.
    EXPECT_TRUE(QTimeRange(0, 0, 0, 0, S | E).isNull());
}

// Seconds and six-digit microseconds are separated by a comma, the two ends by a dash and ranges
// by a semicolon. Passing true as last argument to timeToString writes a calendar date and time
// instead of raw seconds.
TEST(TimeRangeTest, TextForms)
{
    QTimeRangeList list;
    list << QTimeRange(10, 20) << QTimeRange(30, 0, 40, 500000);
    EXPECT_EQ(QStringLiteral("10,000000-20,000000;30,000000-40,500000"), list.toString());
    EXPECT_EQ(QStringLiteral("1400000000,000005"), QTimeRange::timeToString(1400000000, 5, false));
    EXPECT_EQ(QStringLiteral("1400000000,000005-1400000001,000000"),
              QTimeRange(1400000000, 5, 1400000001, 0).toString());
    // Past 2038 and past 2^32 seconds nothing wraps.
    QTimeRangeList late;
    late << QTimeRange(Q_INT64_C(4294967295), Q_INT64_C(5000000000));
    EXPECT_EQ(QStringLiteral("4294967295,000000-5000000000,000000"), late.toString());
    EXPECT_EQ(QStringLiteral("5000000000,000000"), QTimeRange::timeToString(TkCore::Timeval(5000000000, 0), false));

    // The calendar form depends on the local time zone, so TZ is set to UTC for two checks and
    // then restored. A variable that was not set is removed again rather than left empty.
    const QByteArray savedTz = qgetenv("TZ");
    qputenv("TZ", "UTC");
    EXPECT_EQ(QStringLiteral("2014-05-13_16:53:20,000005"), QTimeRange::timeToString(1400000000, 5, true));
    EXPECT_EQ(QStringLiteral("2128-06-11_08:53:20,000000"), QTimeRange::timeToString(5000000000, 0, true));
    if (savedTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedTz);
}

// Reading is lenient. Pieces that do not split into exactly two ends are dropped, a missing
// microsecond part is 0, and a number that is unreadable or too large becomes 0 too. The digits
// after the comma are a count, not a decimal fraction: "1,2" is one second and two microseconds.
// Ranges that are read get a loose start and a fixed end, since the text has no flags.
TEST(TimeRangeTest, TextIsReadPieceByPiece)
{
    struct Case {
        const char *text;
        std::vector<Expected> result;
    };
    const Case cases[] = {
        {"10,000000-20,000000;30,000000-40,500000", {{10, 0, 20, 0, E}, {30, 0, 40, 500000, E}}},
        {"1,2-3,4;", {{1, 2, 3, 4, E}}},
        {"1,5-2,7-3,0;;4,0", {}},
        {"5-6", {{5, 0, 6, 0, E}}},
        {"x,y-1,z", {{0, 0, 1, 0, E}}},
        {"4294967296,1-5000000000,999999", {{Q_INT64_C(4294967296), 1, Q_INT64_C(5000000000), 999999, E}}},
        {"99999999999999999999,0-1,99999999999", {{0, 0, 1, 0, E}}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        expectList(QTimeRangeList::fromString(QString::fromLatin1(c.text)), c.result);
    }
    QTimeRangeList list;
    // The ends are fixed on purpose: the text drops the flags and reading sets this one, so other
    // flags would not survive the round trip.
    list << QTimeRange(10, 20, E) << QTimeRange(30, 0, 40, 500000, E);
    expectList(QTimeRangeList::fromString(list.toString()), {{10, 0, 20, 0, E}, {30, 0, 40, 500000, E}});
}

// A header with the count comes first, then a line with index, start flag, start, end and end
// flag. Microseconds are not padded here, so 10,5 means five microseconds.
TEST(TimeRangeTest, DumpWritesOneDebugLinePerRange)
{
    QtMessageCapture capture;
    QTimeRangeList list;
    list << QTimeRange(10, 5, 20, 6, S) << QTimeRange(30, 40, E);
    list.dump();
    EXPECT_EQ(1, capture.count(QtDebugMsg, QStringLiteral("--- QTimeRangeList: 2")));
    EXPECT_EQ(1, capture.count(QtDebugMsg, QStringLiteral("  0: (1) 10,5 => 20,6 (0)")));
    EXPECT_EQ(1, capture.count(QtDebugMsg, QStringLiteral("  1: (0) 30,0 => 40,0 (1)")));
}

// Reference for sortAndMerge built another way: ranges sharing an instant form
// groups (found pair by pair); each group starts with its smallest range (by
// start, end, then input order) and ends with the first range, in that order,
// that reaches the latest end; groups then join across gaps whose facing
// boundaries are both loose.
struct Plain {
    qint64 s, us, e, ue;
    int flags;
};

// Strictly earlier, so equal instants give false both ways. The sharing test and the tie rules
// below rely on that.
bool before(qint64 s1, qint64 u1, qint64 s2, qint64 u2)
{
    return s1 < s2 || (s1 == s2 && u1 < u2);
}

std::vector<Plain> referenceMerge(const std::vector<Plain> &ranges)
{
    const size_t n = ranges.size();
    // Union-find: each index starts as its own group, and find follows the parents to the group's
    // root, shortening the path on the way. That keeps the comparison of about 50 million pairs
    // for 10000 ranges affordable.
    std::vector<size_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&parent](size_t x) {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const Plain &a = ranges[i];
            const Plain &b = ranges[j];
            // Two ranges share an instant when neither ends before the other starts, so 10-20 and
            // 20-30 do. Groups grow through shared members: 1-3, 2-5 and 4-6 become one although
            // the first and last do not meet.
            const bool share = !before(a.e, a.ue, b.s, b.us) && !before(b.e, b.ue, a.s, a.us);
            if (share)
                parent[find(i)] = find(j);
        }
    auto sortedBefore = [&ranges](size_t x, size_t y) {
        const Plain &a = ranges[x];
        const Plain &b = ranges[y];
        if (a.s != b.s || a.us != b.us)
            return before(a.s, a.us, b.s, b.us);
        if (a.e != b.e || a.ue != b.ue)
            return before(a.e, a.ue, b.e, b.ue);
        // Falls back to input order for identical times. std::sort is not stable, and the order
        // decides whose flags the merged range keeps.
        return x < y;
    };
    std::vector<std::vector<size_t>> groups(n);
    for (size_t i = 0; i < n; ++i)
        groups[find(i)].push_back(i);
    std::vector<Plain> merged;
    for (auto &members : groups) {
        // Members are collected under their root's index, so other slots stay empty.
        if (members.empty())
            continue;
        std::sort(members.begin(), members.end(), sortedBefore);
        const Plain &first = ranges[members.front()];
        size_t last = members.front();
        // The strict comparison keeps the earlier member when two reach the same end, and so its
        // end flag.
        for (size_t m : members)
            if (before(ranges[last].e, ranges[last].ue, ranges[m].e, ranges[m].ue))
                last = m;
        merged.push_back(
            {first.s, first.us, ranges[last].e, ranges[last].ue, (first.flags & S) | (ranges[last].flags & E)});
    }
    // Groups come out in the order of their roots. Their starts cannot be equal, since ranges with
    // the same start share an instant and are in one group.
    std::sort(merged.begin(), merged.end(),
              [](const Plain &a, const Plain &b) { return before(a.s, a.us, b.s, b.us); });
    std::vector<Plain> joined;
    for (const Plain &g : merged) {
        // After a join, the last entry has the end and end flag of the group just added, so the
        // next gap is judged by that newer end and chains collapse in one pass.
        if (!joined.empty() && !(joined.back().flags & E) && !(g.flags & S)) {
            joined.back().e = g.e;
            joined.back().ue = g.ue;
            joined.back().flags = (joined.back().flags & S) | (g.flags & E);
        } else {
            joined.push_back(g);
        }
    }
    return joined;
}

TEST(TimeRangeTest, SortAndMergeMatchesReferenceOnRandomRanges)
{
    // A fixed seed makes a failure repeatable with the same ranges.
    std::mt19937_64 random(20261214);
    std::vector<Plain> ranges;
    QTimeRangeList list;
    for (int i = 0; i < 10000; ++i) {
        const qint64 s = qint64(random() % 1000000);
        // Whole seconds half of the time, so that ranges often share an instant.
        const qint64 us = (random() % 2) ? 0 : qint64(random() % 1000000);
        qint64 e = s + qint64(random() % 100);
        qint64 ue = (random() % 2) ? 0 : qint64(random() % 1000000);
        // An end before its start can arise when both fall in the same second: start 7.500000 with
        // end 7.000000 becomes the single instant 7.500000. Both implementations need ranges that
        // do not run backwards.
        if (before(e, ue, s, us)) {
            e = s;
            ue = us;
        }
        const int flags = int(random() % 4);
        ranges.push_back({s, us, e, ue, flags});
        list << QTimeRange(s, us, e, ue, flags);
    }
    list.sortAndMerge();
    const std::vector<Plain> expected = referenceMerge(ranges);
    ASSERT_EQ(expected.size(), size_t(list.size()));
    // Guards the test itself: if nearly everything merged into a few ranges, matching results
    // would prove little.
    EXPECT_GT(expected.size(), 100u);
    for (size_t i = 0; i < expected.size(); ++i) {
        const Plain &x = expected[i];
        // Asserted, so the first difference ends the test instead of repeating for every range
        // after it.
        ASSERT_TRUE(list[i].isEqual(x.s, x.us, x.e, x.ue, x.flags))
            << i << ": " << list[i].toString().toStdString() << "/" << list[i].flags() << " expected " << x.s << ","
            << x.us << "-" << x.e << "," << x.ue << "/" << x.flags;
    }
}

} // namespace
