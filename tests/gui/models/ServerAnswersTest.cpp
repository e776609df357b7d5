// The events log, exports and recordings answers of the fake recording
// server, parsed into records and shown through the server tables.
#include "devices/server/client/ModelControllerFixture.h"

#include "gui/models/QEventLogItem.h"
#include "gui/models/QEventsLogProxyModel.h"
#include "gui/models/QRecordingExportItem.h"
#include "gui/models/QRecordingExportProxyModel.h"
#include "gui/models/QRecordingStreamDataItem.h"
#include "gui/models/QRecordingStreamDataProxyModel.h"
#include "records/EventLog.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "support/ModelTesterGuard.h"

#include <QStandardItemModel>

#include <ctime>

namespace ModelTest
{
namespace
{

class ServerAnswers : public ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelControllerTest::SetUp();
        oldTz = qgetenv("TZ");
        qputenv("TZ", "UTC");
        tzset();
    }
    void TearDown() override
    {
        qputenv("TZ", oldTz);
        tzset();
        ModelControllerTest::TearDown();
    }
    QByteArray oldTz;
};

TEST_F(ServerAnswers, EventsLogAnswerIsShownAsItsTable)
{
    QSharedPointer<EventLogList> list = EventLogList::create();
    ASSERT_TRUE(ModelController::getEventsLog(server, EventsLogQuery(), list, nullptr));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3);
    QStandardItemModel model;
    QEventsLogProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    for (const QSharedPointer<EventLog> &entry : *list)
        model.appendRow(new QEventLogItem(entry));
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("09/13/2020 12:26:40"));
    EXPECT_EQ(proxy.index(0, 2).data().toString(), QStringLiteral("ann"));
    EXPECT_EQ(proxy.index(0, 4).data().toString(), QStringLiteral("Stream #11"));
    EXPECT_EQ(proxy.index(1, 2).data().toString(), QStringLiteral("(system)"));
    EXPECT_TRUE(proxy.index(2, 4).data().toString().isEmpty());
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(ServerAnswers, ExportsAnswerIsShownAsItsTable)
{
    QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    ASSERT_TRUE(ModelController::getExports(server, list, nullptr));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    QStandardItemModel model;
    QRecordingExportProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    for (const QSharedPointer<RecordingExport> &record : *list)
        model.appendRow(new QRecordingExportItem(record, false));
    EXPECT_EQ(proxy.index(0, 2).data().toString(), QStringLiteral("Night"));
    EXPECT_EQ(proxy.index(0, 7).data().toString(), QStringLiteral("Extracted"));
    EXPECT_EQ(proxy.index(0, 8).data().toString(), QStringLiteral("2.05 kB"));
    EXPECT_EQ(proxy.index(0, 6).data().toString(), QStringLiteral("00h01m00s"));
    EXPECT_EQ(proxy.index(1, 7).data().toString(), QStringLiteral("Extracting (40.00%)"));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(ServerAnswers, RecordingsAnswerIsShownAsItsTable)
{
    QSharedPointer<RecordingStreamDataList> list;
    ASSERT_TRUE(ModelController::getRecordings(server, &list, nullptr));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    QStandardItemModel model;
    QRecordingStreamDataProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    for (const QSharedPointer<RecordingStreamData> &record : *list)
        model.appendRow(new QRecordingStreamDataItem(record));
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("Gate"));
    EXPECT_EQ(proxy.index(0, 1).data().toString(), QStringLiteral("09/13/2020 12:26:40"));
    EXPECT_EQ(proxy.index(0, 2).data().toString(), QStringLiteral("09/13/2020 13:26:40"));
    EXPECT_EQ(proxy.index(1, 0).data().toString(), QStringLiteral("Hall"));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

} // namespace
} // namespace ModelTest
