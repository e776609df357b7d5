/*
 * These tests fill a QStandardItemModel with EventLog entries and read them back as text through
 * QEventsLogProxyModel, which turns one item per row into seven columns. The fixture fixes the
 * time zone first, then joins model and proxy, and a ModelTesterGuard watches the proxy until
 * TearDown fails the test on anything it recorded. A test usually builds an entry, adjusts it,
 * appends it and compares cells. The date tests also call the formatting functions directly,
 * without a row.
 */
#include "gui/models/ModelDateText.h"
#include "gui/models/QEventLogItem.h"
#include "gui/models/QEventsLogProxyModel.h"

#include "app/texts/TsHelper.h"
#include "support/ModelTesterGuard.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimeZone>

#include <ctime>

namespace
{

using LocalZone = TvTest::ZoneGuard;

// Type and host are the same for every entry, so a test states just the user and stream values it
// is about and sets dates, comments or another type afterwards.
QSharedPointer<EventLog> entry(int userId, const QString &userName, int streamId, const QString &streamName)
{
    QSharedPointer<EventLog> log = EventLog::create();
    log->setType(1);
    log->setUserId(userId);
    log->setUserName(userName);
    log->setStreamId(streamId);
    log->setStreamName(streamName);
    log->setClientHost(QStringLiteral("10.2.3.4"));
    return log;
}

// Turns a wall-clock time in the current zone into seconds since the epoch. Under the fixture's
// New York zone, 14:03:09 on 5 March 2021 is 19:03:09 UTC.
int64_t localSeconds(int year, int month, int day, int hour, int minute, int second)
{
    tm t{};
    // The tm structure counts years from 1900 and months from zero, so March 2021 becomes 121 and
    // 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value makes mktime work out daylight saving itself; a fixed 0 would shift the
    // July date by an hour.
    t.tm_isdst = -1;
    return int64_t(mktime(&t));
}

class EventsLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Attached before the source model is set, so the proxy's signals during that change are
        // checked too.
        tester = std::make_unique<ModelTesterGuard>(&proxy);
        proxy.setSourceModel(&model);
    }
    void TearDown() override
    {
        EXPECT_TRUE(tester->failures().isEmpty()) << tester->failures().join('\n').toStdString();
    }
    QString cell(int row, int column) { return proxy.index(row, column).data().toString(); }
    void append(const QSharedPointer<EventLog> &log)
    {
        // The row gets a single item, in column 0, and the model owns it from appendRow on. The
        // other columns exist in the proxy alone.
        auto *item = new QEventLogItem(log);
        item->setFlags(Qt::ItemFlags(0x35));
        model.appendRow(item);
    }

    // Declared first, so the zone is in force before the models are built and until they are
    // destroyed.
    LocalZone zone{"America/New_York"};
    QStandardItemModel model;
    QEventsLogProxyModel proxy;
    std::unique_ptr<ModelTesterGuard> tester;
};

// The number decides first: user 0 reads "(system)" even with the name "admin", and stream 0 stays
// blank despite "Entrance". For other numbers the name is shown, or the number itself when the
// name is empty.
TEST_F(EventsLog, UserAndStreamCellsTestTheNumberBeforeTheName)
{
    struct Case {
        int user;
        const char *userName;
        int stream;
        const char *streamName;
        const char *userText;
        const char *streamText;
    };
    const Case cases[] = {
        {0, "admin", 0, "Entrance", "(system)", ""},
        {12, "", 7, "", "User #12", "Stream #7"},
        {12, "operator", 7, "Entrance", "operator", "Entrance"},
        {0, "", 3, "", "(system)", "Stream #3"},
    };
    for (const Case &c : cases)
        append(entry(c.user, QString::fromUtf8(c.userName), c.stream, QString::fromUtf8(c.streamName)));
    for (int row = 0; row < int(std::size(cases)); ++row) {
        EXPECT_EQ(cell(row, 2), QString::fromUtf8(cases[row].userText)) << row;
        EXPECT_EQ(cell(row, 4), QString::fromUtf8(cases[row].streamText)) << row;
        EXPECT_EQ(cell(row, 3), QStringLiteral("10.2.3.4"));
    }
}

TEST_F(EventsLog, EveryCellIsCentredAndColumnsBeyondTheSeventhGiveTheItemsOwnData)
{
    append(entry(1, "a", 1, "b"));
    append(entry(0, "", 0, ""));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < QEventsLogProxyModel::ColumnCount; ++column)
            EXPECT_EQ(proxy.index(row, column).data(Qt::TextAlignmentRole).toInt(), 0x84) << row << "/" << column;
    // The tip is set on the row's one source item but read through column 6, so a role the proxy
    // does not answer itself falls back to that item.
    model.item(0)->setData(QStringLiteral("own tip"), Qt::ToolTipRole);
    EXPECT_EQ(proxy.index(0, 6).data(Qt::ToolTipRole).toString(), QStringLiteral("own tip"));
    EXPECT_EQ(proxy.columnCount(), 7);
    EXPECT_EQ(model.item(0)->flags(), Qt::ItemFlags(0x35));
}

// 5 March is standard time and 1 July daylight time in New York, so a fixed offset would get one
// of the two wrong.
TEST_F(EventsLog, DatesAreLocalMonthFirstAndAnEndOfZeroIsEmpty)
{
    QSharedPointer<EventLog> log = entry(0, "", 0, "");
    log->setDateTime(localSeconds(2021, 3, 5, 14, 3, 9));
    append(log);
    QSharedPointer<EventLog> ended = entry(0, "", 0, "");
    ended->setDateTime(localSeconds(2021, 3, 5, 14, 3, 9));
    ended->setDateTimeEnd(localSeconds(2021, 7, 1, 9, 0, 5));
    append(ended);
    EXPECT_EQ(cell(0, 0), QStringLiteral("03/05/2021 14:03:09"));
    EXPECT_TRUE(cell(0, 5).isEmpty());
    EXPECT_EQ(cell(1, 5), QStringLiteral("07/01/2021 09:00:05"));
    // Read again after a change without any signal: nothing is cached.
    log->setDateTimeEnd(localSeconds(2021, 3, 5, 14, 4, 0));
    EXPECT_EQ(cell(0, 5), QStringLiteral("03/05/2021 14:04:00"));
}

TEST_F(EventsLog, DatesBeyondThirtyTwoBitsAreFormatted)
{
    // 2100-01-01 00:00:00 UTC, past what 32-bit seconds hold.
    const int64_t seconds = 4102444800LL;
    // Replaces the fixture's zone, under which the same second would read 12/31/2099 19:00:00.
    LocalZone utc("UTC");
    EXPECT_EQ(QEventsLogProxyModel::formatDate(seconds), QStringLiteral("01/01/2100 00:00:00"));
}

TEST_F(EventsLog, ADateTextThatDoesNotFitIsEmptyAndTheTextIsReadInTheLocalEncoding)
{
    LocalZone utc("UTC");
    // 70 characters do not fit strftime's 64-byte buffer.
    EXPECT_TRUE(ModelDateText::local(QString(70, QLatin1Char('x')), 0).isEmpty());
    // 63 characters and the terminating null fill the 64 bytes exactly, which is the longest text
    // that still fits.
    EXPECT_EQ(ModelDateText::local(QString(63, QLatin1Char('x')), 0), QString(63, QLatin1Char('x')));
    EXPECT_EQ(ModelDateText::local(QStringLiteral("%Y \u00e9t\u00e9"), 0), QStringLiteral("1970 \u00e9t\u00e9"));
    // 90061 is one day, one hour, one minute and one second; the pattern has no day, so just the
    // time remains.
    EXPECT_EQ(ModelDateText::utc(QStringLiteral("%Hh%Mm%Ss"), 90061), QStringLiteral("01h01m01s"));
}

TEST_F(EventsLog, KindNamesAndCommentsAreTheDisplayTextsOfTheKind)
{
    QSharedPointer<EventLog> start = entry(0, "", 0, "");
    start->setType(1);
    start->setComments(QStringLiteral("plain"));
    append(start);
    QSharedPointer<EventLog> change = entry(0, "", 0, "");
    change->setType(300);
    // For kind 300 the part after the semicolon is shown as a number in brackets, while the
    // comment of kind 1 appears as written.
    change->setComments(QStringLiteral("Camera 5;42"));
    append(change);
    EXPECT_EQ(cell(0, 1), TsHelper::getEventLogTypeName(1));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Server start"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("plain"));
    EXPECT_EQ(cell(1, 1), TsHelper::getEventLogTypeName(300));
    EXPECT_EQ(cell(1, 6), QStringLiteral("Camera 5 (#42)"));
}

TEST_F(EventsLog, ReplacementsAndRemovalsReachViewsAsResets)
{
    append(entry(1, "first", 0, ""));
    append(entry(2, "second", 0, ""));
    // Created after the two appends, so their signals are not counted.
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    // The model deletes the item it replaces, so the proxy must show the new entry at once and
    // keep nothing of the old one.
    model.setItem(0, new QEventLogItem(entry(3, "third", 0, "")));
    EXPECT_EQ(cell(0, 2), QStringLiteral("third"));
    model.removeRow(1);
    EXPECT_EQ(proxy.rowCount(), 1);
    EXPECT_GE(resets.count(), 1);
    proxy.sort(0);
    EXPECT_EQ(cell(0, 2), QStringLiteral("third"));
}

} // namespace
