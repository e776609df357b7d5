// The time bar's range lists of the control bar: recorded and common periods
// of a synchronisation pass, the sweep's intersection against the list's own,
// and the ranges of search results.

#include "../ControlBarTestSupport.h"

#include "gui/stream/controllers/StreamCtrlTimeRanges.h"
#include "records/CashTicket.h"
#include "records/RecordingEvent.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace
{

using namespace StreamCtrlTimeRanges;

using namespace ControlBarTest;

// An entry with only an overall begin and end and no detailed ranges, unlike those withRanges
// makes. recordedRanges has to fall back on this period.
QSharedPointer<RecordingStreamData> withPeriod(qint64 begin, qint64 end)
{
    auto entry = RecordingStreamData::create();
    entry->setDateTimeBegin(begin);
    entry->setDateTimeEnd(end);
    return entry;
}

// Keeps only the seconds of both ends. Microseconds and flags are lost here; withFlags is the one
// that keeps them.
QList<std::pair<qint64, qint64>> seconds(const QTimeRangeList &ranges)
{
    QList<std::pair<qint64, qint64>> list;
    for (const QTimeRange &range : ranges)
        list.append({range.startTime().tv_sec, range.endTime().tv_sec});
    return list;
}

// Checks the calculation without a window. The union closes the first stream's gap, while the
// common part keeps it.
TEST(RecordedRanges, TwoStreamsMergeIntoOneRecordedRangeAndTwoCommonOnes)
{
    RecordingStreamDataList data;
    data.append(withRanges({{Ten, Ten + 10 * Minute}, {Ten + 20 * Minute, Ten + 30 * Minute}}));
    data.append(withRanges({{Ten + 5 * Minute, Ten + 25 * Minute}}));
    const RecordedRanges ranges = recordedRanges(data);
    EXPECT_EQ(seconds(ranges.all), (QList<std::pair<qint64, qint64>>{{Ten, Ten + 30 * Minute}}));
    EXPECT_EQ(seconds(ranges.common), (QList<std::pair<qint64, qint64>>{{Ten + 5 * Minute, Ten + 10 * Minute},
                                                                        {Ten + 20 * Minute, Ten + 25 * Minute}}));
    const QTimeBarRangeList bar = toSecondsBarRanges(ranges.all);
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0].begin.toSecsSinceEpoch(), Ten);
    EXPECT_EQ(bar[0].end.toSecsSinceEpoch(), Ten + 30 * Minute);
    // Both ends of a recorded period stand at microsecond 0, whereas the end of a search result's
    // range stands at 999999.
    EXPECT_EQ(bar[0].beginMicroseconds, 0);
    EXPECT_EQ(bar[0].endMicroseconds, 0);
}

// The running earliest begin and latest end of streams without detailed
// ranges drew 08:00-11:00 for the second of 08:00-09:00 and 10:00-11:00.
TEST(RecordedRanges, StreamsWithoutDetailedRangesEachContributeTheirOwnPeriod)
{
    // Two hours before ten. The periods 08:00-09:00 and 10:00-11:00 leave an hour between them,
    // which must stay visible as a gap.
    const qint64 eight = Ten - 120 * Minute;
    RecordingStreamDataList data;
    data.append(withPeriod(eight, eight + 60 * Minute));
    data.append(withPeriod(Ten, Ten + 60 * Minute));
    const RecordedRanges ranges = recordedRanges(data);
    EXPECT_EQ(seconds(ranges.all),
              (QList<std::pair<qint64, qint64>>{{eight, eight + 60 * Minute}, {Ten, Ten + 60 * Minute}}));
    EXPECT_TRUE(ranges.common.isEmpty()) << "the two periods have nothing in common";
}

// Once the common list became empty, the next stream's ranges were taken as
// the common ones.
TEST(RecordedRanges, CommonRangesStayEmptyOnceTwoStreamsShareNothing)
{
    RecordingStreamDataList data;
    data.append(withRanges({{Ten, Ten + 10 * Minute}}));
    data.append(withRanges({{Ten + 20 * Minute, Ten + 30 * Minute}}));
    // The third stream overlaps both of the others, so it would show up at once if an empty
    // intersection were mistaken for one not yet begun. Nothing in common stays nothing, whatever
    // follows.
    data.append(withRanges({{Ten, Ten + 30 * Minute}}));
    EXPECT_TRUE(recordedRanges(data).common.isEmpty());
}

TEST(RecordedRanges, EmptyDataGivesEmptyLists)
{
    const RecordedRanges ranges = recordedRanges(RecordingStreamDataList());
    EXPECT_TRUE(ranges.all.isEmpty());
    EXPECT_TRUE(ranges.common.isEmpty());
}

TEST(RecordedRanges, SweepGivesTheSameRangesAsTheListsOwnIntersection)
{
    // The fixed seed draws the same lists on the next run, so the round named in a failure can be
    // found again.
    QRandomGenerator random(59);
    for (int round = 0; round < 200; ++round) {
        QTimeRangeList a;
        QTimeRangeList b;
        for (QTimeRangeList *list : {&a, &b}) {
            // Zero to eleven ranges, so empty lists can take part too.
            const int count = int(random.bounded(12));
            for (int i = 0; i < count; ++i) {
                // Begins within one hour and lengths below ten minutes make the ranges overlap
                // often. A length of 0 leaves both ends in the same second, with their
                // microseconds drawn separately.
                const qint64 begin = Ten + random.bounded(3600);
                const qint64 length = random.bounded(600);
                list->append(QTimeRange(begin, int(random.bounded(1000000)), begin + length,
                                        int(random.bounded(1000000)), QTimeRange::EndFixed));
            }
        }
        // normalize changes a list in place, so it works on copies. The sweep gets the lists as
        // they were drawn, and its result must still equal the intersection of the normalised
        // copies.
        QTimeRangeList sortedA(a);
        sortedA.normalize();
        QTimeRangeList sortedB(b);
        sortedB.normalize();
        const QTimeRangeList expected = sortedA.intersected(sortedB);
        const QTimeRangeList swept = intersectSorted(a, b);
        ASSERT_EQ(swept.toString(), expected.toString()) << "round " << round;
    }
}

// Writes each range with its microseconds and flags, so that lists differing only in these compare
// as different. A range from 5 s and 2 µs to 9 s with flags 1 becomes "5,2-9,0/1".
QString withFlags(const QTimeRangeList &ranges)
{
    QStringList parts;
    for (const QTimeRange &range : ranges)
        parts << QStringLiteral("%1,%2-%3,%4/%5")
                     .arg(range.startTime().tv_sec)
                     .arg(range.startTime().tv_usec)
                     .arg(range.endTime().tv_sec)
                     .arg(range.endTime().tv_usec)
                     .arg(range.flags());
    return parts.join(QLatin1Char(' '));
}

TEST(RecordedRanges, OnePassMergeGivesTheListsOwnRangesAndFlags)
{
    QRandomGenerator random(113);
    for (int round = 0; round < 300; ++round) {
        QTimeRangeList list;
        const int count = int(random.bounded(14));
        for (int i = 0; i < count; ++i) {
            // Few possible values are drawn on purpose: microseconds from 0 to 2 and flags from 0
            // to 3 within ten minutes. Equal bounds and overlaps with different flags, where a
            // merge can go wrong, then become likely.
            const qint64 begin = Ten + random.bounded(600);
            list.append(QTimeRange(begin, int(random.bounded(3)), begin + random.bounded(120), int(random.bounded(3)),
                                   int(random.bounded(4))));
        }
        // The expected list is a normalised copy; merged receives the untouched one.
        QTimeRangeList expected(list);
        expected.normalize();
        ASSERT_EQ(withFlags(merged(list)), withFlags(expected)) << "round " << round;
    }
}

// A search result for a recording, from which eventRanges reads the first and last frame times.
QSharedPointer<SearchEvent> recording(qint64 beginSeconds, int beginMicroseconds, qint64 endSeconds,
                                      int endMicroseconds)
{
    auto event = RecordingEvent::create(1);
    event->setFirstFrameTime(TkCore::Timeval(beginSeconds, beginMicroseconds));
    event->setLastFrameTime(TkCore::Timeval(endSeconds, endMicroseconds));
    return SearchEvent::create(event);
}

TEST(EventRanges, ResultCoversItsWholeSecondsAndMergesOverlaps)
{
    // The first result stands alone. The other two share the seconds from Ten + 105 to Ten + 110
    // and become one range from Ten + 100 to Ten + 120, so three results give two ranges.
    QList<QSharedPointer<SearchEvent>> events{recording(Ten, 400000, Ten + 5, 200000),
                                              recording(Ten + 100, 0, Ten + 110, 0),
                                              recording(Ten + 105, 0, Ten + 120, 0)};
    const QTimeBarRangeList bar = toBarRanges(eventRanges(events));
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0].begin.toSecsSinceEpoch(), Ten);
    EXPECT_EQ(bar[0].beginMicroseconds, 0);
    EXPECT_EQ(bar[0].end.toSecsSinceEpoch(), Ten + 5);
    EXPECT_EQ(bar[0].endMicroseconds, 999999);
    EXPECT_EQ(bar[1].begin.toSecsSinceEpoch(), Ten + 100);
    EXPECT_EQ(bar[1].end.toSecsSinceEpoch(), Ten + 120);
}

// A new ticket's offset moved only the begin, 15 s after its end.
TEST(EventRanges, NewTicketOffsetMovesTheWholeRange)
{
    auto ticket = CashTicket::create();
    // A ticket has one moment and no length. Its range therefore begins and ends in the same
    // second, shifted by the offset at both ends, and the end is filled up to microsecond 999999.
    ticket->setTimeEvent(timeval{Ten, 250000});
    const QTimeRangeList ranges = eventRanges({SearchEvent::create(ticket)});
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].startTime().tv_sec, Ten + SearchEvent::TicketBeginOffset);
    EXPECT_EQ(ranges[0].endTime().tv_sec, Ten + SearchEvent::TicketBeginOffset);
    EXPECT_EQ(ranges[0].endTime().tv_usec, 999999);
}

TEST(EventRanges, SecondsAfter2038ReachTheTimeBarUnchanged)
{
    // Above 2147483647, the largest signed 32-bit value. Cut down to 32 bits it would turn into
    // -192522496, a date before 1970, so each step to the time bar must keep 64 bits.
    const qint64 late = qint64(4102444800); // 2100-01-01
    const QTimeBarRangeList bar = toBarRanges(eventRanges({recording(late, 0, late + 1, 0)}));
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0].begin.toSecsSinceEpoch(), late);
    EXPECT_EQ(bar[0].end.toSecsSinceEpoch(), late + 1);
}

} // namespace
