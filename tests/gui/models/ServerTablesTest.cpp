// The export lists and the recorded periods of a recording server.
#include "gui/models/QRecordingExportItem.h"
#include "gui/models/QRecordingExportProxyModel.h"
#include "gui/models/QRecordingStreamDataItem.h"
#include "gui/models/QRecordingStreamDataProxyModel.h"

#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/ModelTesterGuard.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QThread>

#include <clocale>
#include <ctime>
#include <functional>

namespace
{

using LocalZone = TvTest::ZoneGuard;

int64_t localSeconds(int year, int month, int day, int hour, int minute, int second)
{
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return int64_t(mktime(&t));
}

QSharedPointer<RecordingExport> serverExport(uint32_t id)
{
    QSharedPointer<RecordingExport> record = RecordingExport::create();
    record->setId(id);
    record->setLabel(QStringLiteral("Export %1").arg(id));
    record->setRemoteStreamName(QStringLiteral("Server stream %1").arg(id));
    record->setSecurityLevel(1);
    record->setBeginTime(localSeconds(2021, 3, 5, 14, 0, 0));
    record->setEndTime(localSeconds(2021, 3, 5, 14, 0, 0) + 90061);
    record->setDateAdded(localSeconds(2021, 3, 6, 8, 30, 59));
    return record;
}

class ExportList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tester = std::make_unique<ModelTesterGuard>(&proxy);
        proxy.setSourceModel(&model);
    }
    void TearDown() override
    {
        EXPECT_TRUE(tester->failures().isEmpty()) << tester->failures().join('\n').toStdString();
    }
    QString cell(int row, int column) { return proxy.index(row, column).data().toString(); }

    LocalZone zone{"Europe/Paris"};
    QStandardItemModel model;
    QRecordingExportProxyModel proxy;
    std::unique_ptr<ModelTesterGuard> tester;
};

TEST_F(ExportList, ServerRowFromExtractionToDownload)
{
    QSharedPointer<RecordingExport> own = serverExport(3);
    own->setStatus(RecordingExport::StatusProcessing);
    own->setProgress(37.5);
    own->setFileSize(2500000);
    auto *item = new QRecordingExportItem(own, false);
    model.appendRow(item);
    EXPECT_EQ(model.item(0)->text(), QStringLiteral("3"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("Extracting (37.50%)"));
    EXPECT_TRUE(cell(0, 8).isEmpty());
    own->setStatus(RecordingExport::StatusDone);
    EXPECT_EQ(cell(0, 7), QStringLiteral("Extracted"));
    EXPECT_EQ(cell(0, 8), QStringLiteral("2.50 MB"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("03/06/2021 08:30"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("Export 3"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("Server stream 3"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("03/05/2021 14:00:00"));
    EXPECT_EQ(cell(0, 5), QStringLiteral("03/06/2021 15:01:01"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("01h01m01s"));
    EXPECT_FALSE(proxy.index(0, 0).data().isValid());

    QSharedPointer<RecordingExport> download = RecordingExport::clone(*own);
    download->setDownloadStatus(RecordingExport::DownloadRunning);
    download->setProgress(0.02);
    download->setDownloadedFileSize(500);
    item->setDownloadExport(download);
    EXPECT_EQ(cell(0, 7), QStringLiteral("Downloading (0.02%)"));
    EXPECT_EQ(cell(0, 8), QStringLiteral("500.00 byte(s)/2.50 MB"));
    QSignalSpy changes(&proxy, &QAbstractItemModel::dataChanged);
    emit download->dataChanged();
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ExportList, StatusDurationSecurityAndStreamCases)
{
    struct Case {
        const char *name;
        std::function<void(RecordingExport &)> set;
        bool local;
        int column;
        const char *text;
    };
    const Case cases[] = {
        {"download 0", [](RecordingExport &e) { e.setDownloadStatus(0); }, true, 7, "Download error"},
        {"download 4", [](RecordingExport &e) { e.setDownloadStatus(4); }, true, 7, "Download error"},
        {"download 1", [](RecordingExport &e) { e.setDownloadStatus(1); }, true, 7, "Waiting for download"},
        {"download 3", [](RecordingExport &e) { e.setDownloadStatus(3); }, true, 7, "Downloaded"},
        {"download 5", [](RecordingExport &e) { e.setDownloadStatus(5); }, true, 7, "Download stopped"},
        {"extraction 1", [](RecordingExport &e) { e.setStatus(1); }, false, 7, "Waiting for extraction"},
        {"extraction 4", [](RecordingExport &e) { e.setStatus(4); }, false, 7, "Extraction error"},
        {"equal times", [](RecordingExport &e) { e.setEndTime(e.getBeginTime()); }, false, 6, ""},
        {"reversed times", [](RecordingExport &e) { e.setEndTime(e.getBeginTime() - 5); }, false, 6, ""},
        {"local sizes",
         [](RecordingExport &e) {
             e.setFileSize(1234567);
             e.setDownloadedFileSize(999);
         },
         true, 8, "999.00 byte(s)/1.23 MB"},
    };
    for (const Case &c : cases) {
        QSharedPointer<RecordingExport> record = serverExport(1);
        c.set(*record);
        QStandardItemModel rows;
        rows.appendRow(new QRecordingExportItem(record, c.local));
        QRecordingExportProxyModel table;
        table.setSourceModel(&rows);
        EXPECT_EQ(table.index(0, c.column).data().toString(), QString::fromUtf8(c.text)) << c.name;
    }
    const struct {
        int level;
        const char *icon;
    } levels[] = {{1, "lock-open"}, {2, "lock"}, {3, "lock"}, {0, "question"}, {7, "question"}};
    for (const auto &l : levels)
        EXPECT_EQ(QRecordingExportProxyModel::securityIconName(l.level), QString::fromLatin1(l.icon)) << l.level;
    QSharedPointer<RecordingExport> record = serverExport(2);
    model.appendRow(new QRecordingExportItem(record, false));
    EXPECT_EQ(proxy.index(0, 0).data(Qt::DecorationRole).typeId(), QMetaType::QIcon);
    for (int column = 0; column < QRecordingExportProxyModel::ColumnCount; ++column)
        EXPECT_EQ(proxy.index(0, column).data(Qt::TextAlignmentRole).toInt(), column == 2 ? 0x81 : 0x84) << column;
}

TEST_F(ExportList, AConfiguredStreamShowsItsTitle)
{
    QSharedPointer<NamedDevice> server = NamedDevice::create();
    server->setId(3);
    server->setCategory(NamedDevice::CategoryRecordingServer);
    server->setDevice(ModelController::createDevice(ModelController::CategoryServer, 0));
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
    stream->setName(QStringLiteral("Lobby"));
    QSharedPointer<RecordingExport> record = serverExport(4);
    record->setStream(stream);
    model.appendRow(new QRecordingExportItem(record, false));
    EXPECT_EQ(cell(0, 3), QStringLiteral("Lobby"));
}

TEST_F(ExportList, NumbersUseTheCLocaleWhateverTheProcessLocale)
{
    const QLocale previous;
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "fr_FR.UTF-8");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QSharedPointer<RecordingExport> own = serverExport(5);
    own->setStatus(RecordingExport::StatusProcessing);
    own->setProgress(37.5);
    own->setFileSize(2500000);
    QSharedPointer<RecordingExport> download = RecordingExport::clone(*own);
    download->setDownloadStatus(RecordingExport::DownloadRunning);
    download->setDownloadedFileSize(500);
    model.appendRow(new QRecordingExportItem(own, false));
    auto *downloading = new QRecordingExportItem(own, false);
    downloading->setDownloadExport(download);
    model.appendRow(downloading);
    const QString extracting = cell(0, 7);
    const QString sizes = cell(1, 8);
    QLocale::setDefault(previous);
    std::setlocale(LC_ALL, previousC.c_str());
    EXPECT_EQ(extracting, QStringLiteral("Extracting (37.50%)"));
    EXPECT_EQ(sizes, QStringLiteral("500.00 byte(s)/2.50 MB"));
}

TEST_F(ExportList, AChangeReportedFromAWorkerThreadRefreshesTheRowInTheGuiThread)
{
    QSharedPointer<RecordingExport> own = serverExport(6);
    auto *item = new QRecordingExportItem(own, true);
    model.appendRow(item);
    QThread *changedIn = nullptr;
    QObject::connect(
        &proxy, &QAbstractItemModel::dataChanged, &proxy, [&changedIn] { changedIn = QThread::currentThread(); },
        Qt::DirectConnection);
    QThread *worker = QThread::create([own] {
        own->setDownloadStatus(RecordingExport::DownloadRunning);
        own->setProgress(50.0);
        emit own->dataChanged();
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_EQ(changedIn, nullptr);
    QDeadlineTimer deadline(5000);
    while (!changedIn && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(changedIn, QThread::currentThread());
    EXPECT_EQ(cell(0, 7), QStringLiteral("Downloading (50.00%)"));
}

// Recorded periods.

QSharedPointer<RecordingStreamData> period(int streamId, int64_t begin, int64_t end)
{
    QSharedPointer<RecordingStreamData> record = RecordingStreamData::create();
    record->setStreamId(streamId);
    record->setStreamName(QStringLiteral("Server stream %1").arg(streamId));
    record->setDateTimeBegin(begin);
    record->setDateTimeEnd(end);
    return record;
}

// The servers view's refresh in place: kept streams keep their rows.
void refresh(QStandardItemModel &model, const QList<QSharedPointer<RecordingStreamData>> &reading)
{
    QList<QRecordingStreamDataItem *> present;
    for (int row = 0; row < model.rowCount(); ++row) {
        auto *item = static_cast<QRecordingStreamDataItem *>(model.item(row));
        item->setUpdated(false);
        present.append(item);
    }
    for (const QSharedPointer<RecordingStreamData> &record : reading) {
        QRecordingStreamDataItem *found = nullptr;
        for (QRecordingStreamDataItem *item : present)
            if (item->getRecordingStreamData()->getStreamId() == record->getStreamId())
                found = item;
        if (found) {
            found->setRecordingStreamData(record);
            found->setUpdated(true);
        } else {
            auto *item = new QRecordingStreamDataItem(record);
            item->setFlags(Qt::ItemFlags(0x35));
            model.appendRow(item);
        }
    }
    for (int row = 0; row < model.rowCount();) {
        if (static_cast<QRecordingStreamDataItem *>(model.item(row))->isUpdated())
            ++row;
        else
            model.removeRow(row);
    }
}

TEST(RecordedPeriods, ARefreshKeepsListedStreamsDropsVanishedOnesAndAppendsNewOnes)
{
    LocalZone zone("Europe/Paris");
    QStandardItemModel model;
    QRecordingStreamDataProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    const int64_t t0 = localSeconds(2021, 3, 5, 14, 3, 9);
    refresh(model, {period(1, t0, t0 + 60), period(2, t0, t0 + 120)});
    ASSERT_EQ(proxy.rowCount(), 2);
    QStandardItem *kept = model.item(0);
    EXPECT_EQ(proxy.index(0, 1).data().toString(), QStringLiteral("03/05/2021 14:03:09"));
    EXPECT_EQ(proxy.index(0, 2).data().toString(), QStringLiteral("03/05/2021 14:04:09"));

    QSignalSpy changes(&proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    refresh(model, {period(1, t0 + 3600, t0 + 7200), period(3, t0, t0 + 5)});
    ASSERT_EQ(proxy.rowCount(), 2);
    EXPECT_EQ(model.item(0), kept);
    EXPECT_EQ(proxy.index(0, 1).data().toString(), QStringLiteral("03/05/2021 15:03:09"));
    EXPECT_EQ(proxy.index(1, 0).data().toString(), QStringLiteral("Server stream 3"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), proxy.index(0, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), proxy.index(0, 2));
    EXPECT_EQ(resets.count(), 0) << "rows are removed and appended in place";
    EXPECT_EQ(proxy.index(0, 0).data(Qt::TextAlignmentRole).toInt(), 1);
    EXPECT_EQ(proxy.index(0, 1).data(Qt::TextAlignmentRole).toInt(), 0x84);
    EXPECT_EQ(proxy.index(0, 2).data(Qt::TextAlignmentRole).toInt(), 0x84);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(RecordedPeriods, AConfiguredStreamShowsItsTitle)
{
    QSharedPointer<NamedDevice> server = NamedDevice::create();
    server->setCategory(NamedDevice::CategoryRecordingServer);
    server->setDevice(ModelController::createDevice(ModelController::CategoryServer, 0));
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
    stream->setName(QStringLiteral("Lobby"));
    QSharedPointer<RecordingStreamData> record = period(1, 0, 10);
    record->setStream(stream);
    QStandardItemModel model;
    model.appendRow(new QRecordingStreamDataItem(record));
    QRecordingStreamDataProxyModel proxy;
    proxy.setSourceModel(&model);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("Lobby"));
}

} // namespace
