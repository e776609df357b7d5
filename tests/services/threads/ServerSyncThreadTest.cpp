// The server synchronisation thread against two fake recording servers: the
// periods kept for the played streams, local files, the disabled state, the
// requests a schedule aborts and the one pass that serves them, the period.

#include "services/threads/ServerSyncThread.h"
#include "devices/model/DeviceContext.h"
#include "devices/server/IDeviceEventHandler.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "model/MediaItemAtomic.h"
#include "records/RecordingStreamData.h"
#include "services/threads/ServiceIntervals.h"
#include "support/QtMessageCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace ServerSyncTestCases
{

// The second server answers with this list. Stream 14 matches none of the streams SetUp makes, so
// its record has to be dropped, and 11 and 13 count only when a matching stream of the same device
// is played.
const char RecordingsXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><recordings>"
                             "<recording stream_id=\"11\" datetime_begin=\"1600000000\" datetime_end=\"1600003600\"/>"
                             "<recording stream_id=\"13\" datetime_begin=\"1600000100\" datetime_end=\"1600000200\"/>"
                             "<recording stream_id=\"14\" datetime_begin=\"1600000300\" datetime_end=\"1600000400\"/>"
                             "</recordings>";

// What the thread reported, pass by pass.
class RecordingHandler : public IDeviceEventHandler
{
public:
    // Raw pointers serve as identities for comparison. The fixture's shared pointers keep the
    // streams alive while a test looks at them.
    struct Data {
        std::vector<const NamedStreamDevice *> streams;
        std::vector<std::pair<const NamedStreamDevice *, int>> records; // local stream, server stream id
    };
    void onSynchronizationStarted() override { add("started"); }
    void onSynchronizationFinished() override { add("finished"); }
    // Both lists are copied before the lock is taken, which keeps the locked part short. The data
    // entry and its call go in under one lock, so a test that has seen "data" in the calls also
    // finds the matching entry in received. A null list leaves its vector empty and looks the same
    // as an empty list.
    void onRecordingStreamData(const QSharedPointer<NamedStreamDeviceList> &streams,
                               const QSharedPointer<RecordingStreamDataList> &data) override
    {
        Data seen;
        if (streams)
            for (const auto &stream : *streams)
                seen.streams.push_back(stream.data());
        if (data)
            for (const auto &record : *data)
                seen.records.emplace_back(record->getStream().data(), record->getStreamId());
        QMutexLocker locker(&mutex);
        received.push_back(seen);
        calls.push_back("data");
    }
    // Hands out a copy made under the lock, so the caller can compare or iterate it while the
    // thread goes on adding calls.
    std::vector<std::string> getCalls() const
    {
        QMutexLocker locker(&mutex);
        return calls;
    }
    std::vector<Data> getData() const
    {
        QMutexLocker locker(&mutex);
        return received;
    }
    // Counts on the copy from getCalls(), which takes the lock itself. Locking here as well would
    // deadlock, because a QMutex is not recursive.
    int count(const std::string &call) const
    {
        int n = 0;
        for (const std::string &c : getCalls())
            n += c == call ? 1 : 0;
        return n;
    }

private:
    void add(const char *call)
    {
        QMutexLocker locker(&mutex);
        calls.push_back(call);
    }
    mutable QMutex mutex;
    std::vector<std::string> calls;
    std::vector<Data> received;
};

// Polls the condition for up to 30 seconds and keeps the test thread's events moving in between.
// The condition comes before the deadline check, so one that is already true returns at once. The
// 10 ms is an upper bound for handling events, not a sleep.
bool waitUntil(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class ServerSync : public ModelTest::ModelControllerTest
{
protected:
    static void SetUpTestSuite()
    {
        ModelTest::ModelControllerTest::SetUpTestSuite();
        second = new DeviceTest::DevicePeer();
        DeviceTest::DevicePeer::Options options;
        options.user = ModelTest::kUser;
        options.password = TvTest::Secrets::ServerPassword;
        // The result is only stored here and asserted in SetUp, so a server that did not start
        // stops each test there with a clear failure instead of a missing answer later.
        secondStarted = second->start(options);
    }
    static void TearDownTestSuite()
    {
        delete second;
        second = nullptr;
        ModelTest::ModelControllerTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        ASSERT_TRUE(secondStarted);
        ASSERT_TRUE(second->reset());
        ASSERT_TRUE(second->answer("/service/list_recordings", 200, RecordingsXml));
        // The period is a global setting, so its value is kept for TearDown. One hour is far
        // longer than a test runs, which leaves scheduleSynchronization() or a shorter period set
        // by the test as the reasons for a second pass.
        previousInterval = ServiceIntervals::serverSyncMs();
        // No timer pass unless a test asks for one.
        ServiceIntervals::setServerSyncMs(3600000);
        secondServer = ModelTest::makeServer(second->port(), false, 6);
        installDevices({server, secondServer});
        // Channel 11 exists on both servers. A record matched by channel alone, without its
        // device, could therefore land on the wrong stream and would show up in the expected
        // pairs.
        s1_11 = importedStream(server, 101, "11");
        s1_12 = importedStream(server, 102, "12");
        s2_11 = importedStream(secondServer, 201, "11");
        s2_13 = importedStream(secondServer, 203, "13");
        // Same id as the second server, another object: its streams are not the server's.
        twin = NamedDevice::create();
        twin->setId(6);
        twin->setCategory(NamedDevice::CategoryGenericStream);
        twin_11 = streamOn(twin, 301, "11", 7);
        localDevice = NamedDevice::create();
        localDevice->setId(9);
        localDevice->setCategory(NamedDevice::CategoryGenericStream);
        localFile = streamOn(localDevice, 401, "1", 0);
    }
    // This also runs after an assertion failed in SetUp, hence the checks for a missing thread and
    // missing devices. The thread is ended and waited for first: destroying a running QThread
    // aborts the program, and the stream lists must not be cleared under a pass that still reads
    // them.
    void TearDown() override
    {
        if (thread) {
            thread->quit();
            thread->wait();
        }
        thread.reset();
        ServiceIntervals::setServerSyncMs(previousInterval);
        for (const QSharedPointer<NamedDevice> &device : {server, secondServer, twin, localDevice})
            if (device)
                device->getStreams()->clear();
        ModelTest::ModelControllerTest::TearDown();
    }
    static QSharedPointer<NamedStreamDevice> streamOn(const QSharedPointer<NamedDevice> &device, uint32_t id,
                                                      const char *channel, int accessProtocol)
    {
        QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
        stream->setId(id);
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setChannelId(TkCore::String(channel));
        context->setAccessProtocol(accessProtocol);
        stream->setDeviceContext(context);
        device->addStream(stream);
        return stream;
    }
    // Streams made this way bring their device into getServers(). A stream made by streamOn()
    // alone, such as twin_11, does not, and its device is never asked for recordings.
    static QSharedPointer<NamedStreamDevice> importedStream(const QSharedPointer<NamedDevice> &device, uint32_t id,
                                                            const char *channel)
    {
        QSharedPointer<NamedStreamDevice> stream = streamOn(device, id, channel, 1);
        stream->setImported(true);
        return stream;
    }
    static QSharedPointer<MediaItemAtomicList> items(const QList<QSharedPointer<NamedStreamDevice>> &streams)
    {
        QSharedPointer<MediaItemAtomicList> list = MediaItemAtomicList::create();
        for (const QSharedPointer<NamedStreamDevice> &stream : streams)
            list->addStream(stream);
        return list;
    }
    // Handler and played streams are set before the thread starts, so the first pass already finds
    // them. The assignment destroys the previous thread object, so a test that starts twice has to
    // quit and wait in between.
    void start(const QList<QSharedPointer<NamedStreamDevice>> &played, bool withHandler = true)
    {
        thread = std::make_unique<ServerSyncThread>();
        if (withHandler)
            thread->setHandler(handler);
        thread->setMediaItems(items(played));
        thread->start();
    }
    // Runs everything already queued for the thread (a pass it asked for included).
    void drainThread()
    {
        // A standard promise, not a blocking call: the thread checker sees its hand-over (Qt's wait it does not).
        std::promise<void> reached;
        std::future<void> done = reached.get_future();
        // The function runs in the thread the ServerSyncThread object belongs to. That has to be
        // the synchronisation thread itself: if the object belonged to the test thread, the wait
        // below would block the loop meant to run it. The wait also keeps the captured promise
        // alive until it is set.
        QMetaObject::invokeMethod(
            thread.get(), [&reached] { reached.set_value(); }, Qt::QueuedConnection);
        done.wait();
    }
    static size_t requestsTo(DeviceTest::DevicePeer *peer)
    {
        return peer->requestsTo("/service/list_recordings").size();
    }

    static DeviceTest::DevicePeer *second;
    static bool secondStarted;
    // Starts with the default so that TearDown restores a usable period even when SetUp stopped
    // before reading the current one.
    int previousInterval = ServiceIntervals::DefaultServerSyncMs;
    QSharedPointer<RecordingHandler> handler = QSharedPointer<RecordingHandler>::create();
    std::unique_ptr<ServerSyncThread> thread;
    QSharedPointer<NamedDevice> secondServer, twin, localDevice;
    QSharedPointer<NamedStreamDevice> s1_11, s1_12, s2_11, s2_13, twin_11, localFile;
};

DeviceTest::DevicePeer *ServerSync::second = nullptr;
bool ServerSync::secondStarted = false;

} // namespace ServerSyncTestCases
using namespace ServerSyncTestCases;

TEST_F(ServerSync, MediaItemsGiveEachServerOnceAndTheLocalFiles)
{
    // This object is never started. setMediaItems() works out servers and local files in the
    // calling thread, so the results can be read right after it.
    ServerSyncThread sync;
    QSharedPointer<MediaItemAtomicList> played = items({s2_13, s1_11, s2_11, twin_11, localFile, s1_12});
    played->append(QSharedPointer<MediaItemAtomic>());
    sync.setMediaItems(played);
    const QSharedPointer<NamedDeviceList> servers = sync.getServers();
    // Six streams and a null item give two servers, in the order of their first stream: s2_13
    // comes before s1_11. s2_11 and s1_12 add no second entry, and the twin adds none although it
    // has the id of the second server.
    ASSERT_EQ(servers->size(), 2);
    EXPECT_EQ(servers->at(0), secondServer);
    EXPECT_EQ(servers->at(1), server);
    ASSERT_EQ(sync.getLocalFiles()->size(), 1);
    EXPECT_EQ(sync.getLocalFiles()->at(0), localFile);

    // A new set replaces the old one.
    sync.setMediaItems(items({s1_12}));
    EXPECT_EQ(sync.getServers()->size(), 1);
    EXPECT_TRUE(sync.getLocalFiles()->isEmpty());
    sync.setMediaItems({});
    EXPECT_TRUE(sync.getServers()->isEmpty());
}

TEST_F(ServerSync, KeepsOnlyRecordsOfPlayedStreamsOfTheSameDeviceAndChannel)
{
    start({s1_11, s2_13, twin_11});
    ASSERT_TRUE(waitUntil([&] { return handler->count("finished") == 1; }));
    EXPECT_EQ(handler->getCalls(), (std::vector<std::string>{"started", "data", "finished"}));
    ASSERT_EQ(handler->getData().size(), 1u);
    const RecordingHandler::Data data = handler->getData()[0];
    // The played streams go over in their played order. twin_11 is among them even though no
    // period is found for it.
    EXPECT_EQ(data.streams, (std::vector<const NamedStreamDevice *>{s1_11.data(), s2_13.data(), twin_11.data()}));
    // Server 1: 11 played, 12 not. Server 2: 11 is played only through a twin
    // device object, 13 played, 14 unknown here. Each once.
    const std::vector<std::pair<const NamedStreamDevice *, int>> expected = {{s1_11.data(), 11}, {s2_13.data(), 13}};
    EXPECT_EQ(data.records, expected);
    EXPECT_EQ(requestsTo(peer), 1u);
    EXPECT_EQ(requestsTo(second), 1u);
}

// One local file among the played streams is enough to hold back the data call, although s1_11 has
// a record on its server. Both passes still report their start and finish.
TEST_F(ServerSync, PlayedLocalFileHandsNothingOver)
{
    start({s1_11, localFile});
    ASSERT_TRUE(waitUntil([&] { return handler->count("finished") == 1; }));
    thread->scheduleSynchronization();
    ASSERT_TRUE(waitUntil([&] { return handler->count("finished") == 2; }));
    EXPECT_EQ(handler->count("data"), 0);
    EXPECT_EQ(handler->count("started"), 2);
    // The server is still asked.
    EXPECT_EQ(requestsTo(peer), 2u);
}

TEST_F(ServerSync, DisabledRequestsNothingAndHandsOverAnEmptyListAtEveryPeriod)
{
    // The short period is set before the thread exists, so its timer uses 20 ms from the start.
    // Three finished passes then show that the timer keeps running while the update is disabled.
    ServiceIntervals::setServerSyncMs(20);
    QtMessageCapture log;
    thread = std::make_unique<ServerSyncThread>();
    thread->setHandler(handler);
    thread->setMediaItems(items({s1_11, s2_13}));
    thread->setEnabled(false);
    EXPECT_FALSE(thread->isEnabled());
    thread->start();
    ASSERT_TRUE(waitUntil([&] { return handler->count("finished") >= 3; }));
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[Synchronization] Disable the update")), 1);
    // The thread has to stand still before the counts are compared. A running pass may have
    // reported "data" but not yet "finished", and the two counts would then differ by one.
    thread->quit();
    thread->wait();
    for (const RecordingHandler::Data &data : handler->getData()) {
        EXPECT_EQ(data.streams, (std::vector<const NamedStreamDevice *>{s1_11.data(), s2_13.data()}));
        EXPECT_TRUE(data.records.empty());
    }
    EXPECT_EQ(handler->count("data"), handler->count("finished"));
    EXPECT_EQ(requestsTo(peer), 0u);
    EXPECT_EQ(requestsTo(second), 0u);
    thread->setEnabled(true);
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[Synchronization] Enable the update")), 1);
}

TEST_F(ServerSync, NoPlayedServerStreamHandsOverThePlayedStreamsWithNoPeriods)
{
    // twin_11 leads to no server, so there is nothing to request. The pass still hands over the
    // stream with an empty record list, unlike a pass with a failed last server, which hands over
    // nothing.
    start({twin_11});
    ASSERT_TRUE(waitUntil([&] { return handler->count("finished") == 1; }));
    ASSERT_EQ(handler->getData().size(), 1u);
    EXPECT_EQ(handler->getData()[0].streams, std::vector<const NamedStreamDevice *>{twin_11.data()});
    EXPECT_TRUE(handler->getData()[0].records.empty());
    EXPECT_EQ(requestsTo(peer) + requestsTo(second), 0u);
}

TEST_F(ServerSync, FailingLastServerHandsNothingOver)
{
    // The first server still answers, yet its record for channel 11 is not handed over either,
    // because the error of the last server holds back the data of the whole pass.
    ASSERT_TRUE(second->answer("/service/list_recordings", 500, "down"));
    start({s1_11, s2_13});
    ASSERT_TRUE(waitUntil([&] { return handler->count("finished") == 1; }));
    EXPECT_EQ(handler->getCalls(), (std::vector<std::string>{"started", "finished"}));
    EXPECT_EQ(requestsTo(peer), 1u);
    EXPECT_EQ(requestsTo(second), 1u);
}

TEST_F(ServerSync, SchedulesDuringAStalledRequestAbortItAndGiveExactlyOneMorePass)
{
    // The first request never gets an answer and the second gets the list. The second pass can
    // therefore come about only when the schedule breaks off the stalled request.
    ASSERT_TRUE(peer->route(std::string("{\"path\":\"/service/list_recordings\",\"responses\":[{\"stall\":true},"
                                        "{\"headers\":{\"Content-Type\":\"application/xml\"},\"body\":") +
                            DeviceTest::DevicePeer::quoted(RecordingsXml) + "}]}"));
    start({s1_11});
    // The first pass waits for the server.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(peer) == 1; }));
    // Hold the thread in that wait while the three requests come, so that all
    // of them meet the running pass.
    QSemaphore held;
    QSemaphore release;
    // The queued function runs inside the event loop of the stalled request and blocks there.
    // "held" tells the test that the thread has arrived, and "release" lets it go on once the
    // three schedules are in. The timeout on "held" turns a thread that never gets there into a
    // failure rather than a hang.
    QMetaObject::invokeMethod(
        thread.get(),
        [&] {
            held.release();
            release.acquire();
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(held.tryAcquire(1, 30000));
    for (int i = 0; i < 3; ++i)
        thread->scheduleSynchronization();
    release.release();

    ASSERT_TRUE(waitUntil([&] { return handler->count("finished") == 2; }));
    // A third pass asked for by mistake would be queued before this point and would have run by
    // the time it returns. Without it, the request count of 2 could be read too early.
    drainThread();
    EXPECT_EQ(requestsTo(peer), 2u);
    // The aborted pass hands nothing over; the extra one does.
    EXPECT_EQ(handler->getCalls(), (std::vector<std::string>{"started", "finished", "started", "data", "finished"}));
    ASSERT_EQ(handler->getData().size(), 1u);
    const std::vector<std::pair<const NamedStreamDevice *, int>> expected = {{s1_11.data(), 11}};
    EXPECT_EQ(handler->getData()[0].records, expected);
}

TEST_F(ServerSync, SilentServerGetsItsShareOfThePassDeadlineAndTheNextIsAsked)
{
    EXPECT_EQ(ServiceIntervals::DefaultServerSyncPassDeadlineMs, 60000);
    const int previousDeadline = ServiceIntervals::serverSyncPassDeadlineMs();
    // The server stalls for 120 seconds and waitUntil() gives up after 30, so a finished pass can
    // come only from the 2 second deadline.
    ServiceIntervals::setServerSyncPassDeadlineMs(2000);
    ASSERT_TRUE(peer->route("{\"path\":\"/service/list_recordings\",\"stall\":true,\"stall_ms\":120000}"));
    QtMessageCapture messages;
    start({s1_11, s2_13});
    // The result is kept and asserted after the deadline is put back. A failing ASSERT leaves the
    // test at once, and the short deadline would then stay in force for later tests.
    const bool finished = waitUntil([&] { return handler->count("finished") == 1; });
    ServiceIntervals::setServerSyncPassDeadlineMs(previousDeadline);
    ASSERT_TRUE(finished);
    drainThread();
    EXPECT_EQ(requestsTo(peer), 1u);
    EXPECT_EQ(requestsTo(second), 1u) << "the silent first server did not hold the second";
    EXPECT_EQ(handler->getCalls(), (std::vector<std::string>{"started", "data", "finished"}));
    ASSERT_EQ(handler->getData().size(), 1u);
    const std::vector<std::pair<const NamedStreamDevice *, int>> expected = {{s2_13.data(), 13}};
    EXPECT_EQ(handler->getData()[0].records, expected);
    EXPECT_EQ(
        messages.count(
            QtWarningMsg,
            QStringLiteral("[ServerSync] Server %1 gave no list within its share of the pass").arg(server->getId())),
        1);
}

TEST_F(ServerSync, PeriodComesFromTheReplaceableInterval)
{
    ServiceIntervals::setServerSyncMs(ServiceIntervals::DefaultServerSyncMs);
    start({s1_11});
    ASSERT_TRUE(waitUntil([&] { return handler->count("finished") == 1; }));
    EXPECT_EQ(ServiceIntervals::DefaultServerSyncMs, 10000);
    EXPECT_EQ(thread->getSyncIntervalMs(), 10000);
    thread->quit();
    thread->wait();

    ServiceIntervals::setServerSyncMs(20);
    start({s1_11});
    // One request came from the first thread's pass. Reaching four takes repeated passes of the
    // second thread, and nothing but its 20 ms timer asks for those.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(peer) >= 4; }));
    EXPECT_EQ(thread->getSyncIntervalMs(), 20);
}

TEST_F(ServerSync, PassWithoutHandlerStillAsksTheServers)
{
    // Without a handler there is no "finished" to wait for, so the requests seen by the server are
    // the sign that a pass ran.
    start({s1_11}, false);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(peer) == 1; }));
    thread->scheduleSynchronization();
    ASSERT_TRUE(waitUntil([&] { return requestsTo(peer) == 2; }));
}

TEST_F(ServerSync, QuitEndsTheThreadWithItsLogLines)
{
    QtMessageCapture log;
    start({s1_11});
    ASSERT_TRUE(waitUntil([&] { return handler->count("finished") == 1; }));
    EXPECT_TRUE(thread->isSyncRunning());
    thread->quit();
    // Checked before wait(), so quit() itself has to clear the running state rather than leave it
    // to the end of the thread.
    EXPECT_FALSE(thread->isSyncRunning());
    ASSERT_TRUE(thread->wait(QDeadlineTimer(30000)));
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[ServerSync] Starting server synchronization thread")), 1);
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[ServerSync] Terminating server synchronization thread")), 1);
    // The stopped thread dropped its servers.
    EXPECT_TRUE(thread->getServers()->isEmpty());
}
