// Devices and mosaics from the log database on MariaDB; a server's export and
// recordings lists from the fake recording server; a device's information.

#include "services/workers/LoadingWorkers.h"
#include "database/DatabaseConnectionParams.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "model/MosaicMedia.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "support/Peer.h"
#include "support/QError.h"
#include "support/QStoppable.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "support/database/DatabaseTestSupport.h"
#include "support/database/LogConfigurationDatabase.h"

#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace LoadingWorkersTestCases
{

// Database of this group of tests. sql() and setParams() must both use this name, so that a broken
// table is the one the worker reads.
constexpr const char LoadingDatabase[] = "tv_loading";

// The rows of the configuration tables: two devices and one stream; the mosaic cell apart.
const char Rows[] =
    "INSERT INTO device (id, name, category_id, product_id, access_protocol, access_port) VALUES (1, 'server', 1, 0, "
    "'https', 443), (2, 'generic', 3, 0, NULL, 80); "
    "INSERT INTO device_stream (id, device_id, name, stream_codec, stream_channelid) VALUES (5, 2, 's', 's2-4', 3); ";
// The cell refers to item 5, the stream inserted by Rows, so these rows go in after them. They are
// separate so that a test can load a configuration without mosaics.
const char MosaicRows[] = "INSERT INTO mosaic (id, name) VALUES (1, 'm'); "
                          "INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (1, 1, 5, 1);";

// SetUp() builds the configuration database with the rows of Rows and points the shared logs
// manager at it. run() then fills the fixture's two lists through the worker and returns status
// and text. Tests change the database with sql() before run(), either to add the mosaic or to drop
// a table.
class LoadDevicesAndMosaics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = TvTest::MariaDbServer::shared();
        ASSERT_NE(server, nullptr);
        ASSERT_TRUE(TvTest::createLogConfigurationDatabase(*server, LoadingDatabase, Rows));
        DatabaseInstance::destroyLogsManager();
        setParams(server->port());
    }
    void TearDown() override
    {
        // The lists are emptied while the fixture still holds them; dropping the pointers alone
        // would leave objects that refer to one another alive.
        clearLists();
        DatabaseInstance::destroyLogsManager();
    }
    // Devices, streams and mosaic cells hold one another: the lists are emptied for them to go.
    void clearLists()
    {
        mosaics->clearAll();
        devices->clearAll();
    }
    void setParams(int port)
    {
        DatabaseInstance::getLogsManager()->setConnectionParams(
            TvTest::logDatabaseParams(*server, port, LoadingDatabase));
    }
    bool sql(const std::string &statements)
    {
        return server->runSql(std::string("USE ") + LoadingDatabase + "; " + statements);
    }
    // Results go into the fixture's lists, so a second call adds to the state left by the first
    // unless the lists are cleared or replaced. The error is local and starts empty for each run.
    std::pair<bool, QString> run()
    {
        QError error;
        LoadDevicesAndMosaicsWorker worker(devices, mosaics, &error);
        QWorkerThread::execWorker(&worker, true);
        return {worker.status(), error.message()};
    }
    TvTest::MariaDbServer *server = nullptr;
    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    QSharedPointer<MosaicMediaList> mosaics = MosaicMediaList::create();
};

// Adds nothing to the base fixture; it gives the tests of the server's lists their own suite name.
// They use the base's fake server and its device.
class ServerLists : public ModelTest::ModelControllerTest
{
};

} // namespace LoadingWorkersTestCases
using namespace LoadingWorkersTestCases;

TEST_F(LoadDevicesAndMosaics, DevicesWithStreamsAndMosaicsWithCells)
{
    ASSERT_TRUE(sql(MosaicRows));
    EXPECT_EQ(run(), std::make_pair(true, QString()));
    ASSERT_EQ(devices->size(), 2);
    const QSharedPointer<NamedStreamDevice> stream = devices->getStreamById(5);
    ASSERT_TRUE(stream);
    // Stream 5 belongs to device 2, the second row of the device table, so its owner is the entry
    // at index 1.
    EXPECT_EQ(stream->getNamedDevice(), devices->at(1));
    ASSERT_EQ(mosaics->size(), 1);
}

TEST_F(LoadDevicesAndMosaics, NoMosaicsIsAnEmptyList)
{
    EXPECT_EQ(run(), std::make_pair(true, QString()));
    EXPECT_EQ(devices->size(), 2);
    EXPECT_TRUE(devices->getStreamById(5));
    // A mosaic table without rows is a success, unlike a missing table, which fails in the next
    // test.
    EXPECT_TRUE(mosaics->isEmpty());
}

TEST_F(LoadDevicesAndMosaics, FirstFailingStepGivesItsTextAndKeepsWhatCameBefore)
{
    // The expected device count shows how far the load came. Without the device table nothing is
    // loaded. When a later table is missing, the two devices already read stay in the list.
    const struct {
        const char *breakIt;
        QString text;
        int devices;
    } cases[] = {
        {"DROP TABLE device;", QStringLiteral("Cannot get device list."), 0},
        {"DROP TABLE device_stream;", QStringLiteral("Cannot get stream device list."), 2},
        {"DROP TABLE mosaic;", QStringLiteral("Cannot get mosaic list."), 2},
        {"DROP TABLE mosaic_item;", QStringLiteral("Cannot get mosaic list."), 2},
    };
    for (const auto &c : cases) {
        // Called again to create the database anew, because the case before dropped one of its
        // tables.
        SetUp();
        ASSERT_TRUE(sql(MosaicRows));
        ASSERT_TRUE(sql(c.breakIt));
        // Empties the old lists before new ones replace them, for the same reason as in
        // TearDown().
        clearLists();
        devices = NamedDeviceList::create();
        mosaics = MosaicMediaList::create();
        QtMessageCapture log;
        EXPECT_EQ(run(), std::make_pair(false, c.text)) << c.breakIt;
        EXPECT_EQ(devices->size(), c.devices) << c.breakIt;
    }
}

TEST_F(LoadDevicesAndMosaics, UnreachableServerLeavesTheListsUntouched)
{
    // The database exists, but the port has no listener, so the worker fails before it reads a
    // table.
    setParams(TvTest::freeTcpPort());
    QtMessageCapture log;
    EXPECT_EQ(run(), std::make_pair(false, QStringLiteral("Cannot open the database.")));
    EXPECT_TRUE(devices->isEmpty());
    EXPECT_TRUE(mosaics->isEmpty());
}

TEST_F(ServerLists, ExportsOfTheServerBelongToTheCallersThread)
{
    QSharedPointer<RecordingExportList> exports(new RecordingExportList());
    LoadRecordingExportListWorker worker(server, exports, nullptr);
    QWorkerThread::execWorker(&worker, true);
    EXPECT_TRUE(worker.status());
    // Keeps first() below from running on an empty list, and makes sure that the loop has records
    // to check.
    ASSERT_FALSE(exports->isEmpty());
    EXPECT_EQ(exports->first()->getRemoteId(), 31u);
    // A Qt object gets its queued calls in the thread it belongs to. Records left with the
    // worker's thread would receive none once that thread has ended.
    for (const QSharedPointer<RecordingExport> &record : *exports)
        EXPECT_EQ(record->thread(), QThread::currentThread());
    EXPECT_EQ(queriesTo("/service/list_exports").size(), 1u);
}

TEST_F(ServerLists, EmptyExportListIsASuccess)
{
    // A valid answer without entries, so the empty list comes from the server's data and not from
    // a failed download.
    ASSERT_TRUE(peer->answer("/service/list_exports", 200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><exports/>",
                             "application/xml"));
    QSharedPointer<RecordingExportList> exports(new RecordingExportList());
    LoadRecordingExportListWorker worker(server, exports, nullptr);
    QWorkerThread::execWorker(&worker, true);
    EXPECT_TRUE(worker.status());
    EXPECT_TRUE(exports->isEmpty());
}

TEST_F(ServerLists, StopDuringTheDownloadIsAFailure)
{
    for (const char *path : {"/service/list_exports", "/service/list_recordings"}) {
        // The stalled route sends no complete answer, so the worker can end only through the stop
        // or a time-out.
        ASSERT_TRUE(peer->route(std::string("{\"path\":\"") + path + "\",\"stall\":true}"));
        QtMessageCapture log;
        QStoppable stop;
        QTimer::singleShot(300, [&] { qobject_cast<QStoppableNotifier *>(stop.notifier())->setMustStop(); });
        // Starts as true, so that the final check passes only with a status read from a worker.
        bool status = true;
        // The two workers and their lists have different types, so each branch builds its own pair
        // and copies the status out.
        if (std::string(path) == "/service/list_exports") {
            LoadRecordingExportListWorker worker(server, QSharedPointer<RecordingExportList>(new RecordingExportList()),
                                                 stop.notifier());
            QWorkerThread::execWorker(&worker, true);
            status = worker.status();
        } else {
            LoadRecordingListWorker worker(
                server, QSharedPointer<RecordingStreamDataList>(new RecordingStreamDataList()), stop.notifier());
            QWorkerThread::execWorker(&worker, true);
            status = worker.status();
        }
        EXPECT_FALSE(status) << path;
    }
}

TEST_F(ServerLists, RecordingsOfTheServer)
{
    QSharedPointer<RecordingStreamDataList> recordings(new RecordingStreamDataList());
    LoadRecordingListWorker worker(server, recordings, nullptr);
    QWorkerThread::execWorker(&worker, true);
    EXPECT_TRUE(worker.status());
    EXPECT_FALSE(recordings->isEmpty());
    EXPECT_EQ(queriesTo("/service/list_recordings").size(), 1u);
}

TEST(LoadDeviceInfos, DeviceWithoutDriverFails)
{
    // A device created without a driver has nothing to ask for its information.
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    QtMessageCapture log;
    LoadDeviceInfosWorker worker(device, TkDevice::DevicePropertiesLoadOptions(0, 0));
    QWorkerThread::execWorker(&worker, true);
    EXPECT_FALSE(worker.status());
    // This worker gets no error object. Its failure shows in the status and in one warning line.
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[Worker] Cannot get device info")), 1);
}
