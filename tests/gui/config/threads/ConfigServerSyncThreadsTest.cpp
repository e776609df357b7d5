// The devices page and the server synchronisation thread on one recording
// server: the page imports the server's streams again and again (refreshing,
// adding and deleting them) in the GUI thread while the thread lists the
// server's recordings for its played streams. Run under the thread checker,
// which sees every unguarded access to the server and its streams.

#include "app/paths/AppPaths.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/IDeviceEventHandler.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/config/QConfigDevicesController.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingStreamData.h"
#include "services/threads/ServerSyncThread.h"
#include "services/threads/ServiceIntervals.h"
#include "support/QError.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace
{

const char kFeatures[] = "<features><server_api_version>3</server_api_version><device>2</device></features>";

// Two answers the page alternates between: channel 11 stays (refreshed),
// 12 and 13 come and go.
const char kChannelsA[] = R"(device.channels.available=true
device.channels.count=2
device.channels[0].id=11
device.channels[0].name=Gate
device.channels[0].type=video
device.channels[1].id=12
device.channels[1].name=Hall
device.channels[1].type=video
)";
const char kChannelsB[] = R"(device.channels.available=true
device.channels.count=2
device.channels[0].id=11
device.channels[0].name=Gate north
device.channels[0].type=video
device.channels[1].id=13
device.channels[1].name=Yard
device.channels[1].type=video
)";
const char kRecordings[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><recordings>"
                           "<recording stream_id=\"11\" datetime_begin=\"1600000000\" datetime_end=\"1600003600\"/>"
                           "<recording stream_id=\"12\" datetime_begin=\"1600000100\" datetime_end=\"1600000200\"/>"
                           "<recording stream_id=\"13\" datetime_begin=\"1600000300\" datetime_end=\"1600000400\"/>"
                           "</recordings>";

// Counts the passes that handed their periods over.
class PassCounter : public IDeviceEventHandler
{
public:
    void onSynchronizationStarted() override {}
    void onSynchronizationFinished() override {}
    void onRecordingStreamData(const QSharedPointer<NamedStreamDeviceList> &,
                               const QSharedPointer<RecordingStreamDataList> &) override
    {
        ++passes;
    }
    std::atomic<int> passes{0};
};

class ConfigServerSyncThreads : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        previousInterval = ServiceIntervals::serverSyncMs();
        ServiceIntervals::setServerSyncMs(5);
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
        const QDir folder(QString::fromStdString(temp.path()));
        initApplicationDirectories(folder);
        database.setDataDirectory(folder);
        ASSERT_TRUE(databaseOpen = database.init());
        ASSERT_TRUE(serve(kChannelsA));
        ASSERT_TRUE(peer->answer("/service/list_recordings", 200, kRecordings));

        recorder = ModelTest::makeServer(peer->port(), false, 0);
        {
            DatabaseInstance instance(QStringLiteral("test_sync_setup"));
            DatabaseController *db = instance.getController();
            ASSERT_TRUE(db->open());
            ASSERT_TRUE(db->saveDevice(recorder, false));
            db->close();
        }
        installDevices({recorder});
        item = new QMediaStreamItem(recorder);
        models.getMediaModel()->appendRow(item);
        dialog = std::make_unique<QConfigDialog>();
        controller = std::make_unique<QConfigDialogController>(dialog.get(), nullptr, &models);
    }
    void TearDown() override
    {
        if (thread) {
            thread->quit();
            thread->wait();
        }
        thread.reset();
        controller.reset();
        dialog.reset();
        models.clear();
        if (recorder) {
            recorder->clearStreams();
            recorder->clearPrograms();
        }
        ServiceIntervals::setServerSyncMs(previousInterval);
        if (databaseOpen)
            database.dispose();
        DatabaseInstance::destroyLocalManager();
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
        ModelTest::ModelControllerTest::TearDown();
    }
    bool serve(const char *channels)
    {
        return peer->answer("/service/features", 200, kFeatures) &&
               peer->answer("/service/properties", 200, channels, "text/plain");
    }
    // "Update device informations" with the import, as the update dialog runs it.
    bool import(QError *error)
    {
        QConfigDevicesController &devices = controller->devicesController();
        DatabaseInstance instance(QStringLiteral("test_sync_import"));
        const QModelIndex row = item->index();
        return devices.loadDeviceInformations(&instance, item, devices.devicesProxyModel()->mapFromSource(row), row, 1,
                                              true, error);
    }

    TvTest::TempDir temp;
    DatabaseApplication database;
    bool databaseOpen = false;
    int previousInterval = ServiceIntervals::DefaultServerSyncMs;
    QApplicationGUIModels models;
    std::unique_ptr<QConfigDialog> dialog;
    std::unique_ptr<QConfigDialogController> controller;
    QSharedPointer<NamedDevice> recorder;
    QMediaStreamItem *item = nullptr;
    QSharedPointer<PassCounter> handler = QSharedPointer<PassCounter>::create();
    std::unique_ptr<ServerSyncThread> thread;
};

TEST_F(ConfigServerSyncThreads, ImportsOfAPlayedServersStreamsRunWhileItsRecordingsAreListed)
{
    QError error;
    ASSERT_TRUE(import(&error)) << error.message().toStdString();
    ASSERT_EQ(recorder->getStreams()->size(), 2);

    // Both streams played: the thread lists the server every few milliseconds.
    QSharedPointer<MediaItemAtomicList> played = MediaItemAtomicList::create();
    for (const QSharedPointer<NamedStreamDevice> &stream : *recorder->getStreams())
        played->addStream(stream);
    thread = std::make_unique<ServerSyncThread>();
    thread->setHandler(handler);
    thread->setMediaItems(played);
    thread->start();
    QDeadlineTimer started(30000);
    while (handler->passes.load() == 0 && !started.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_GT(handler->passes.load(), 0);

    const int passesBefore = handler->passes.load();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(serve(round % 2 == 0 ? kChannelsB : kChannelsA));
        ASSERT_TRUE(import(&error)) << error.message().toStdString();
        EXPECT_EQ(recorder->getStreams()->size(), 2);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_GT(handler->passes.load(), passesBefore) << "the passes ran during the imports";
    // The played stream the imports refreshed is still the server's, with the last answer's name.
    const QSharedPointer<NamedStreamDevice> gate = played->first()->stream;
    EXPECT_EQ(recorder->getStreamById(gate->getId()), gate);
    EXPECT_EQ(gate->getName(), QStringLiteral("Gate"));
}

} // namespace
