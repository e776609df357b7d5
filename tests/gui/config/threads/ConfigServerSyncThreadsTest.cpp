// The devices page and the server synchronisation thread on one recording
// server: the page imports the server's streams again and again (refreshing,
// adding and deleting them) in the GUI thread while the thread lists the
// server's recordings for its played streams; and with them, searches, export
// lists and downloads in another thread while the page saves the server and a
// configuration import replaces it. Run under the thread checker, which sees
// every unguarded access to the server and its streams.

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/IDeviceEventHandler.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/config/QConfigDevicesController.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/QConfigGeneralController.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEventHandler.h"
#include "services/threads/ServerSyncThread.h"
#include "services/threads/ServiceIntervals.h"
#include "services/threads/TaskThread.h"
#include "services/workers/SearchWorkers.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/TempDir.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/gui/ModalBoxFixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QMutexLocker>
#include <QStandardItemModel>
#include <QThread>
#include <QTreeView>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace
{

const char kFeatures[] = "<features><server_api_version>3</server_api_version><device>2</device></features>";

// Two answers the page alternates between: channel 11 stays (refreshed),
// 12 and 13 come and go.
const char kChannelsA[] = R"(device.global.uuid=4f1c2d3e-0000-4000-8000-00000000000a
device.global.position.available=true
device.global.position.latitude=48.85
device.global.position.longitude=2.35
device.channels.available=true
device.channels.count=2
device.channels[0].id=11
device.channels[0].name=Gate
device.channels[0].type=video
device.channels[1].id=12
device.channels[1].name=Hall
device.channels[1].type=video
)";
const char kChannelsB[] = R"(device.global.uuid=4f1c2d3e-0000-4000-8000-00000000000b
device.global.position.available=true
device.global.position.latitude=45.76
device.global.position.longitude=4.84
device.channels.available=true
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

// Takes the search results in the searching thread and counts them.
class CountingSearchHandler : public ISearchEventHandler
{
public:
    void onProgress(unsigned, unsigned, unsigned) override {}
    void onSearchStarted() override {}
    void onSearchFinished() override {}
    void onSearchEvent(const QSharedPointer<SearchEvent> &) override { ++events; }
    void clearSearchEvents() override {}
    std::atomic<int> events{0};
};

// A job run in the test's own thread, as execWorker runs it in its worker thread.
template <class Job> class DirectJob : public Job
{
public:
    using Job::Job;
    using Job::work;
};
using EventCommand = DirectJob<VirtualEventWorker>;

// Stops and joins a thread of the test, whichever way the test leaves.
class JoinedThread
{
public:
    JoinedThread(std::atomic<bool> &stop, std::unique_ptr<QThread> thread) : stop(stop), thread(std::move(thread))
    {
        this->thread->start();
    }
    ~JoinedThread() { join(); }
    void join()
    {
        stop = true;
        thread->wait();
    }

private:
    std::atomic<bool> &stop;
    std::unique_ptr<QThread> thread;
};

class ConfigServerSyncThreads : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        QSharedPointer<Preferences> preferences = Preferences::create();
        preferences->setExportsDirectory(QDir(QString::fromStdString(temp.file("exports"))));
        setPreferences(preferences);
        setRecordingExportDownloadList(RecordingExportList::create());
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
        // The server product the devices form lists, so that Save takes the form.
        recorder->setProductId(0x00201000);
        {
            DatabaseInstance instance(QStringLiteral("test_sync_setup"));
            DatabaseController *db = instance.getController();
            ASSERT_TRUE(db->open());
            ASSERT_TRUE(db->saveDevice(recorder, false));
            db->close();
        }
        installDevices({recorder});
        QSharedPointer<NamedDeviceList> programDevices = NamedDeviceList::create();
        programDevices->append(recorder);
        setNamedDeviceList(programDevices);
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

    // The row of the server in the devices tree (its brand follows its name).
    QModelIndex treeRow() const
    {
        const QAbstractItemModel *model = dialog->devicesPage()->devicesView()->model();
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, recorder->getName(), 1,
                                                   Qt::MatchStartsWith | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    // Starts the synchronisation of the server's streams, all played, and waits for its first pass.
    void startSynchronisation()
    {
        played = MediaItemAtomicList::create();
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
    }

    // Destroyed last: the program-wide lists the import replaces come back.
    TvTest::AppGlobalsGuard globals;
    TvTest::TempDir temp;
    DatabaseApplication database;
    bool databaseOpen = false;
    int previousInterval = ServiceIntervals::DefaultServerSyncMs;
    QApplicationGUIModels models;
    std::unique_ptr<QConfigDialog> dialog;
    std::unique_ptr<QConfigDialogController> controller;
    QSharedPointer<NamedDevice> recorder;
    QMediaStreamItem *item = nullptr;
    QSharedPointer<MediaItemAtomicList> played;
    QSharedPointer<PassCounter> handler = QSharedPointer<PassCounter>::create();
    std::unique_ptr<ServerSyncThread> thread;
};

TEST_F(ConfigServerSyncThreads, ImportsOfAPlayedServersStreamsRunWhileItsRecordingsAreListed)
{
    QError error;
    ASSERT_TRUE(import(&error)) << error.message().toStdString();
    ASSERT_EQ(recorder->getStreams()->size(), 2);

    // Both streams played: the thread lists the server every few milliseconds.
    startSynchronisation();
    if (HasFatalFailure())
        return;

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

// In another thread, again and again: a recorded-event and a cash search over the played streams, the export
// list, and the download of an export. In the GUI thread meanwhile: imports of the server's streams, saves of the
// server's form and, last, a configuration import that replaces the devices.
TEST_F(ConfigServerSyncThreads, SearchesExportsAndDownloadsOfAPlayedServerRunWhileThePageChangesIt)
{
    ASSERT_TRUE(peer->answer("/export/download", 200, std::string(4096, 'x'), "application/octet-stream"));
    QError error;
    ASSERT_TRUE(import(&error)) << error.message().toStdString();
    ASSERT_EQ(recorder->getStreams()->size(), 2);
    startSynchronisation();
    if (HasFatalFailure())
        return;

    // The search's selection is taken in the GUI thread, as the search panel does.
    const QSharedPointer<NamedStreamDeviceList> selected = NamedStreamDeviceList::create();
    for (const QSharedPointer<NamedStreamDevice> &stream : *recorder->getStreams())
        selected->append(stream);
    CountingSearchHandler results;
    QError searchError;
    RecordingEventSearchWorker search(nullptr, &searchError);
    search.setSearchEventHandler(&results);
    search.setTimeRange(QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC),
                        QDateTime::fromSecsSinceEpoch(1600003600, Qt::UTC), 0);
    search.setStreams(selected);
    QError cashError;
    CashEventSearchWorker cash(nullptr, &cashError);
    cash.setSearchEventHandler(&results);
    cash.setTimeRange(QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC),
                      QDateTime::fromSecsSinceEpoch(1600003600, Qt::UTC));
    cash.setFilter(0, QString());
    cash.setStreams(selected);

    // And a search the panel still holds over a stream the server no longer lists: the server's list is walked
    // and nothing is asked, again and again.
    const QSharedPointer<NamedStreamDevice> gone = NamedStreamDevice::create(recorder);
    gone->getDeviceContext()->setChannelId(TkCore::String("99"));
    const QSharedPointer<NamedStreamDeviceList> goneSelection = NamedStreamDeviceList::create();
    goneSelection->append(gone);
    CountingSearchHandler noResults;
    QError goneError;
    RecordingEventSearchWorker goneSearch(nullptr, &goneError);
    goneSearch.setSearchEventHandler(&noResults);
    goneSearch.setTimeRange(QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC),
                            QDateTime::fromSecsSinceEpoch(1600003600, Qt::UTC), 0);
    goneSearch.setStreams(goneSelection);

    const QSharedPointer<RecordingExportList> downloads = getRecordingExportDownloadList();
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::atomic<int> listed{0};
    std::atomic<int> downloaded{0};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        TaskThread task;
        uint32_t exportId = 100;
        while (!stop.load()) {
            search.doWork();
            cash.doWork();
            QSharedPointer<RecordingExportList> exports = RecordingExportList::create();
            if (ModelController::getExports(recorder, exports, nullptr) && !exports->isEmpty())
                ++listed;
            const QSharedPointer<RecordingExport> download = RecordingExport::create();
            download->setId(++exportId);
            download->setRemoteId(31);
            download->setDevice(recorder);
            download->setDownloadStatus(RecordingExport::DownloadWaiting);
            {
                QMutexLocker locker(getRecordingExportDownloadListMutex());
                downloads->append(download);
            }
            task.downloadRecordingExport();
            if (download->getDownloadStatus() == RecordingExport::DownloadDone)
                ++downloaded;
            ++rounds;
        }
    }));
    std::atomic<int> goneRounds{0};
    std::unique_ptr<QThread> goneWorker(QThread::create([&] {
        while (!stop.load()) {
            goneSearch.doWork();
            ++goneRounds;
            QThread::msleep(1);
        }
    }));
    worker->start();
    goneWorker->start();

    TvTest::ModalBoxFixture boxes;
    const int passesBefore = handler->passes.load();
    for (int round = 0; round < 16 || rounds.load() < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_LT(round, 400) << "the searching thread made no round";
        ASSERT_TRUE(serve(round % 2 == 0 ? kChannelsB : kChannelsA));
        ASSERT_TRUE(import(&error)) << error.message().toStdString();
        const QModelIndex row = treeRow();
        ASSERT_TRUE(row.isValid());
        dialog->devicesPage()->devicesView()->setCurrentIndex(row);
        const TkDevice::Device *driver = recorder->getDevice().data();
        controller->devicesController().saveDeviceForm();
        EXPECT_NE(recorder->getDevice().data(), driver) << "the save gave the server the form's driver";
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_TRUE(boxes.records().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // The configuration import replaces the devices: the played server lets its streams go.
    QConfigGeneralController::ImportedConfiguration configuration;
    configuration.devices = NamedDeviceList::create();
    configuration.devices->append(ModelTest::makeServer(peer->port(), false, 9));
    boxes.answerNextWith(QMessageBox::Yes);
    controller->generalController().importConfiguration(configuration);
    item = nullptr;
    EXPECT_EQ(ModelController::instance()->devices(), configuration.devices);
    EXPECT_TRUE(recorder->getStreams()->isEmpty());
    const int passesAfterImport = handler->passes.load();
    QDeadlineTimer settled(30000);
    while (handler->passes.load() < passesAfterImport + 2 && !settled.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    stop = true;
    worker->wait();
    goneWorker->wait();
    thread->quit();
    thread->wait();
    EXPECT_GT(handler->passes.load(), passesBefore) << "the passes ran during the changes";
    EXPECT_GT(results.events.load(), 0);
    EXPECT_GT(listed.load(), 0);
    EXPECT_GT(downloaded.load(), 0);
    EXPECT_GT(goneRounds.load(), 0);
    EXPECT_EQ(noResults.events.load(), 0);
    EXPECT_TRUE(peer->requestsTo("/service/list_recording_events").size() > 0);
    EXPECT_EQ(recorder->getUuid(), QStringLiteral("4f1c2d3e-0000-4000-8000-00000000000a"));
}

// In another thread, again and again, as the search panel and the bookmark dialog start them: a shape search of a
// stream of the server, and the event commands (a bookmark, a category added and removed, an event removed). In the
// GUI thread meanwhile: saves of the server's form, each giving the server another driver.
TEST_F(ConfigServerSyncThreads, ShapeSearchesAndEventCommandsOfAServerRunWhileThePageSavesIt)
{
    ASSERT_TRUE(peer->answer("/service/analytics", 200,
                             "<?xml version=\"1.0\"?><answer><item type=\"car\" starttime=\"1600000100,0\" "
                             "endtime=\"1600000102,0\"/></answer>"));
    QError error;
    ASSERT_TRUE(import(&error)) << error.message().toStdString();
    ASSERT_FALSE(recorder->getStreams()->isEmpty());
    const QSharedPointer<NamedStreamDevice> gate = recorder->getStreams()->first();

    // Taken in the GUI thread: the search panel's stream, and the copy of a displayed stream that the bookmark
    // dialog hands its commands; the removal of a result names the program's server.
    CountingSearchHandler results;
    QError searchError;
    DirectJob<AnalyticsSearchWorker> shapes(nullptr, &searchError);
    shapes.setSearchEventHandler(&results);
    shapes.setTimeRange(QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC),
                        QDateTime::fromSecsSinceEpoch(1600003600, Qt::UTC));
    shapes.setStream(gate);
    const QSharedPointer<NamedStreamDevice> displayed = gate->clone();
    QError commandError;
    std::vector<std::unique_ptr<EventCommand>> commands;
    for (int action : {VirtualEventWorker::RegisterEvent, VirtualEventWorker::AddEventType,
                       VirtualEventWorker::RemoveEventType, VirtualEventWorker::RemoveEvent}) {
        auto command = std::make_unique<EventCommand>(action, nullptr, &commandError);
        if (action == VirtualEventWorker::RemoveEvent)
            command->setServer(recorder);
        else
            command->setStream(displayed);
        command->setCode(4);
        command->setEventId(77);
        command->setLabel(QStringLiteral("Door"));
        command->setData(QStringLiteral("Door open"));
        command->setEventTime(1600000100, 0);
        commands.push_back(std::move(command));
    }

    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    JoinedThread worker(stop, std::unique_ptr<QThread>(QThread::create([&] {
                            while (!stop.load()) {
                                shapes.work();
                                for (const std::unique_ptr<EventCommand> &command : commands)
                                    command->work();
                                ++rounds;
                            }
                        })));

    TvTest::ModalBoxFixture boxes;
    for (int round = 0; round < 12 || rounds.load() < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_LT(round, 400) << "the commanding thread made no round";
        const QModelIndex row = treeRow();
        ASSERT_TRUE(row.isValid());
        dialog->devicesPage()->devicesView()->setCurrentIndex(row);
        const TkDevice::Device *driver = recorder->getDevice().data();
        controller->devicesController().saveDeviceForm();
        EXPECT_NE(recorder->getDevice().data(), driver) << "the save gave the server the form's driver";
        // Save's last step alone, as often again: the server takes a new driver under the model lock.
        for (int i = 0; i < 20; ++i) {
            const QSharedPointer<NamedDevice> saved = recorder->clone();
            saved->setDevice(ModelTest::makeServer(peer->port())->getDevice());
            ModelLockGuard guard;
            recorder->copyFrom(saved);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    worker.join();
    EXPECT_TRUE(boxes.records().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // A failed round leaves its worker's status false.
    EXPECT_TRUE(shapes.status()) << searchError.message().toStdString();
    EXPECT_GE(results.events.load(), 3);
    for (const std::unique_ptr<EventCommand> &command : commands)
        EXPECT_TRUE(command->status()) << commandError.message().toStdString();
    for (const char *path :
         {"/service/analytics", "/service/events/register_event", "/service/events/add_virtual_event_type",
          "/service/events/remove_virtual_event_type", "/service/events/remove"})
        EXPECT_FALSE(peer->requestsTo(path).empty()) << path;
}

} // namespace
