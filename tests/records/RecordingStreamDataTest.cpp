// Recorded periods: the server's time-ranges text, list lookups and storage
// figures; and the events-log entries with their type table.
#include "records/RecordingStreamData.h"
#include "records/EventLog.h"

#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include "records/RecordsFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One row of the table test: the text is handed over calls times to the same record, and ranges
// holds what the record must contain afterwards, in order.
struct RangeCase {
    const char *name;
    const char *text;
    int calls;
    // begin s, begin us, end s, end us per range
    std::vector<std::vector<qint64>> ranges;
};

// Empty fixture that ties the test body to the table below; a new case needs just another row
// there.
class TimeRangesText : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(TimeRangesText, ReadsRangesInTextOrder)
{
    const RangeCase &c = GetParam();
    const QSharedPointer<RecordingStreamData> record = RecordingStreamData::create();
    // Repeated calls go to one record, which is how the table shows that a second text adds to the
    // ranges and does not replace them.
    for (int i = 0; i < c.calls; ++i)
        record->setTimeRanges(QString::fromLatin1(c.text));
    const QTimeRangeList &ranges = record->getTimeRanges();
    // Has to stop the test on a mismatch, because the loop indexes the expected ranges by the
    // position in the actual ones.
    ASSERT_EQ(ranges.size(), qsizetype(c.ranges.size()));
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<qint64> &r = c.ranges[i];
        EXPECT_EQ(ranges[i].startTime().tv_sec, r[0]);
        EXPECT_EQ(ranges[i].startTime().tv_usec, r[1]);
        EXPECT_EQ(ranges[i].endTime().tv_sec, r[2]);
        EXPECT_EQ(ranges[i].endTime().tv_usec, r[3]);
        // Ranges read from text carry the flags value 2, whatever their times.
        EXPECT_EQ(ranges[i].flags(), 2);
    }
}

// Parts are split at ';', a range at '-', a time at ','. A part without exactly one dash is
// skipped. In "7,-8" the begin is "7," with empty microseconds and the end is "8" with none, so
// both read 0 and the range is 7,0 to 8,0. Digits after the comma are a plain count: "000005" is 5
// microseconds. The last argument turns the row's name into the test's name, so names must be
// unique and use letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeRangesText,
    ::testing::Values(RangeCase{"Empty", "", 1, {}},
                      RangeCase{"OneWithFinalSemicolon", "100,000005-200,999999;", 1, {{100, 5, 200, 999999}}},
                      RangeCase{"TwoInTextOrder", "300,0-400,0;100,1-200,2", 1, {{300, 0, 400, 0}, {100, 1, 200, 2}}},
                      RangeCase{"PartWithoutDashSkipped", "100,0-200,0;150,0", 1, {{100, 0, 200, 0}}},
                      RangeCase{"PartWithTwoDashesSkipped", "100,0-200,0;1,0-2,0-3,0", 1, {{100, 0, 200, 0}}},
                      RangeCase{"BeginNotANumberReadsZero", "abc,5-200,0", 1, {{0, 5, 200, 0}}},
                      RangeCase{"SameTextTwiceGivesEachTwice",
                                "1,0-2,0;3,0-4,0",
                                2,
                                {{1, 0, 2, 0}, {3, 0, 4, 0}, {1, 0, 2, 0}, {3, 0, 4, 0}}},
                      RangeCase{
                          "PiecesWithoutCommaReadMissingAsZero", "100-200;7,-8", 1, {{100, 0, 200, 0}, {7, 0, 8, 0}}},
                      RangeCase{"SecondsAboveThirtyTwoBits",
                                "5000000000,000001-5000000100,500000",
                                1,
                                {{5000000000LL, 1, 5000000100LL, 500000}}}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

// Without a second argument the record has a server stream id but no local stream, which is the
// case containsStream must tell apart.
QSharedPointer<RecordingStreamData> recordOf(int streamId, const QSharedPointer<NamedStreamDevice> &stream = {})
{
    QSharedPointer<RecordingStreamData> r = RecordingStreamData::create();
    r->setStreamId(streamId);
    r->setStream(stream);
    return r;
}

// Besides the defaults, sets an end time beyond 32 bits to show that it comes back uncut.
TEST(RecordingStreamDataRecord, NewRecordIsEmpty)
{
    const QSharedPointer<RecordingStreamData> r = RecordingStreamData::create();
    EXPECT_EQ(r->getStreamId(), 0);
    EXPECT_TRUE(r->getStreamName().isEmpty());
    EXPECT_EQ(r->getDateTimeBegin(), 0);
    EXPECT_EQ(r->getDateTimeEnd(), 0);
    EXPECT_TRUE(r->getStream().isNull());
    EXPECT_TRUE(r->getTimeRanges().isEmpty());
    r->setDateTimeEnd(5000000000LL);
    EXPECT_EQ(r->getDateTimeEnd(), 5000000000LL);
}

// Id 3 is stored at index 0 and index 2; the lookup gives the stored pointer nearest the front,
// and null for an id that no record has.
TEST(RecordingStreamDataLookups, GetByIdGivesTheFirstOrNull)
{
    const QSharedPointer<RecordingStreamDataList> list = RecordingStreamDataList::create();
    list->append(recordOf(3));
    list->append(recordOf(8));
    list->append(recordOf(3));
    EXPECT_EQ(list->getById(3), list->at(0));
    EXPECT_EQ(list->getById(8), list->at(1));
    EXPECT_TRUE(list->getById(4).isNull());
}

TEST(RecordingStreamDataLookups, ContainsStreamLooksAtLocalStreamsOnly)
{
    const QSharedPointer<RecordingStreamDataList> list = RecordingStreamDataList::create();
    EXPECT_FALSE(list->containsStream(0));
    list->append(recordOf(4));
    list->append(recordOf(5));
    // Server stream ids are not local ones.
    EXPECT_FALSE(list->containsStream(4));
    // Both records have no local stream at this point; that must not match as stream 0.
    EXPECT_FALSE(list->containsStream(0));
    // The record now has server id 6 and local id 42, so 42 is found while 6 is not.
    list->append(recordOf(6, RecordsTest::streamWithId(42)));
    EXPECT_TRUE(list->containsStream(42));
    EXPECT_FALSE(list->containsStream(6));
}

// The four figures belong to the list and not to its records, so an empty list can carry them.
// Setting two of them must leave the export figure for used storage at 0. The value 8000000000000
// needs 64 bits.
TEST(RecordingStreamDataLookups, StorageFiguresAreZeroUntilSet)
{
    const QSharedPointer<RecordingStreamDataList> list = RecordingStreamDataList::create();
    EXPECT_EQ(list->getRecordingStorageUsed(), 0);
    EXPECT_EQ(list->getRecordingStorageTotal(), 0);
    EXPECT_EQ(list->getExportStorageUsed(), 0);
    EXPECT_EQ(list->getExportStorageTotal(), 0);
    list->setExportStorageTotal(8000000000000LL);
    list->setRecordingStorageUsed(1);
    EXPECT_EQ(list->getExportStorageTotal(), 8000000000000LL);
    EXPECT_EQ(list->getRecordingStorageUsed(), 1);
    EXPECT_EQ(list->getExportStorageUsed(), 0);
}

// A new entry and a new list start empty; type 0 is not one of the codes in the table checked
// below.
TEST(EventLogRecord, NewRecordIsEmpty)
{
    const QSharedPointer<EventLog> e = EventLog::create();
    EXPECT_EQ(e->getDateTime(), 0);
    EXPECT_EQ(e->getType(), 0);
    EXPECT_EQ(e->getDateTimeEnd(), 0);
    EXPECT_EQ(e->getUserId(), 0);
    EXPECT_EQ(e->getStreamId(), 0);
    EXPECT_TRUE(e->getUserName().isEmpty());
    EXPECT_TRUE(e->getClientHost().isEmpty());
    EXPECT_TRUE(e->getStreamName().isEmpty());
    EXPECT_TRUE(e->getComments().isEmpty());
    EXPECT_TRUE(EventLogList::create()->isEmpty());
}

TEST(EventLogTypes, TwentyCodesInTableOrder)
{
    // Starts at 0, so the 20 has to come from the call, which returns the table and gives its
    // length through the reference.
    int count = 0;
    const int *types = EventLog::getTypes(count);
    // Checked before the table is read, since count sets how far the vector copy below goes.
    // Comparing whole vectors covers content and order together.
    ASSERT_EQ(count, 20);
    EXPECT_EQ(
        std::vector<int>(types, types + count),
        (std::vector<int>{1, 2, 3, 50, 51, 60, 61, 100, 101, 200, 300, 301, 302, 303, 304, 305, 306, 307, 308, 400}));
}

TEST(EventLogTypes, CodeOutsideTheTableIsStoredUnchanged)
{
    const QSharedPointer<EventLog> e = EventLog::create();
    // 52 falls in the gap between 51 and 60, so setType must neither refuse a code it does not
    // know nor map it to another.
    e->setType(52);
    e->setDateTime(5000000000LL);
    EXPECT_EQ(e->getType(), 52);
    EXPECT_EQ(e->getDateTime(), 5000000000LL);
}

} // namespace
