// Recorded plays of the media item manager against the recording-server fake:
// the server synchronisation thread started once by a recorded play on the
// main grid, ended by the stop that empties it, started again by the next
// one; a stop while the server stalls "list_recordings" does not hang the GUI
// thread, and the next recorded play synchronises again on a fresh thread.

#include "ManagerFixture.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "model/WindowGroup.h"
#include "services/threads/ServerSyncThread.h"
#include "services/threads/ServiceIntervals.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>

namespace
{

const char RecordingsXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><recordings>"
                             "<recording stream_id=\"11\" datetime_begin=\"1600000000\" datetime_end=\"1600003600\"/>"
                             "</recordings>";

using MediaTest::waitUntil;

class ManagerRecorded : public MediaTest::ManagerOnServer<ModelTest::ModelControllerTest>
{
protected:
    void addServerStreams() override
    {
        ASSERT_TRUE(peer->answer("/service/list_recordings", 200, RecordingsXml));
        stream = MediaTest::serverStream(server, 101, 11);
    }

    void playRecorded()
    {
        auto items = MediaItemAtomicList::create();
        items->addStream(stream);
        QPlayStreamsParams request(true, false);
        request.setStartTime(QPlayStreamsTime{1600000100, 0});
        manager->playMediaItems(items, request);
    }
    static size_t listRequests() { return peer->requestsTo("/service/list_recordings").size(); }

    QSharedPointer<NamedStreamDevice> stream;
};

TEST_F(ManagerRecorded, SyncThreadStartsOnceEndsWithTheStopAndStartsAgain)
{
    playRecorded();
    ServerSyncThread *first = manager->getSyncThread();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(manager->isSyncThreadStarted());
    EXPECT_TRUE(first->isRunning());
    ASSERT_TRUE(waitUntil([] { return listRequests() >= 1; }));

    // A later recorded play of the same streams (a time change) hands the same thread its list.
    QPlayStreamsParams timeChange(false, false);
    timeChange.setNewStreams(false);
    timeChange.setStartTime(QPlayStreamsTime{1600000200, 0});
    manager->playStreams(timeChange);
    EXPECT_EQ(manager->getSyncThread(), first);
    EXPECT_TRUE(manager->isSyncThreadStarted());
    // New streams empty the grid first, which ends the thread; the play starts a fresh one.
    playRecorded();
    ASSERT_NE(manager->getSyncThread(), nullptr);
    EXPECT_TRUE(manager->getSyncThread()->isRunning());

    manager->stopStreams(0);
    EXPECT_EQ(manager->getSyncThread(), nullptr);
    EXPECT_FALSE(manager->isSyncThreadStarted());

    const size_t before = listRequests();
    playRecorded();
    ASSERT_NE(manager->getSyncThread(), nullptr);
    EXPECT_TRUE(manager->getSyncThread()->isRunning());
    EXPECT_TRUE(waitUntil([&] { return listRequests() > before; }));
}

// The thread serves the main grid's time bar: stopping the search player or
// a detached window leaves it synchronising what the main grid still plays.
TEST_F(ManagerRecorded, StoppingAnotherGridLeavesTheMainGridsSyncThreadRunning)
{
    playRecorded();
    ServerSyncThread *thread = manager->getSyncThread();
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(waitUntil([] { return listRequests() >= 1; }));
    auto group = WindowGroup::create();
    group->addItem(QSharedPointer<WindowGroupItem>::create(MediaTest::deadStream(600), WindowGroupItem::ScreenNormal,
                                                           100, 100, 400, 300, 0, int16_t(1)));
    manager->playWindowGroup(group);
    ASSERT_EQ(manager->getWindowControllers().keys(), QList<int>{10});
    manager->playMediaItems(MediaTest::deadStreams(1, 700), MediaTest::newPlay(1));

    // The search player stops through its grid, detached windows as the program stops them (their grids go
    // with their windows).
    for (int grid : {1, 10}) {
        SCOPED_TRACE(grid);
        if (grid == 1)
            manager->stopStreams(grid);
        else
            manager->stopWindowGroup();
        EXPECT_EQ(manager->getSyncThread(), thread);
        EXPECT_TRUE(manager->isSyncThreadStarted());
        EXPECT_TRUE(thread->isRunning());
    }
    const size_t before = listRequests();
    manager->scheduleSynchronizationForDisplay(false);
    EXPECT_TRUE(waitUntil([&] { return listRequests() > before; }));

    manager->stopStreams(0);
    EXPECT_EQ(manager->getSyncThread(), nullptr);
    EXPECT_FALSE(manager->isSyncThreadStarted());
}

TEST_F(ManagerRecorded, LivePlayStartsNoSyncThread)
{
    auto live = MediaTest::makeStream(3, 31, QStringLiteral("Live"), 1);
    live->setType(NamedStreamDevice::TypeVideo);
    auto items = MediaItemAtomicList::create();
    items->addStream(live);
    manager->playMediaItems(items, QPlayStreamsParams(true, false));
    EXPECT_EQ(manager->getSyncThread(), nullptr);
    EXPECT_FALSE(manager->isSyncThreadStarted());
}

TEST_F(ManagerRecorded, StopDuringAStalledListRecordingsReturnsAndTheNextRecordedPlaySynchronisesAgain)
{
    ASSERT_TRUE(peer->route("{\"path\":\"/service/list_recordings\",\"stall\":true,\"stall_ms\":30000}"));
    playRecorded();
    ASSERT_TRUE(waitUntil([] { return listRequests() >= 1; }));
    manager->setSyncThreadStopWaitMs(2000);
    manager->stopStreams(0);
    EXPECT_EQ(manager->getSyncThread(), nullptr);
    EXPECT_EQ(manager->getGridController(0)->getCellCount(), 0);

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, RecordingsXml));
    playRecorded();
    ASSERT_NE(manager->getSyncThread(), nullptr);
    EXPECT_TRUE(waitUntil([] { return listRequests() >= 1; }));
}

// A thread that has not ended when the stop gives up is kept until it ends;
// the next recorded play starts a fresh one (start() on a running thread does nothing).
TEST_F(ManagerRecorded, AThreadThatHasNotEndedIsKeptAndTheNextPlayStartsAFreshOne)
{
    ASSERT_TRUE(peer->route("{\"path\":\"/service/list_recordings\",\"stall\":true,\"stall_ms\":30000}"));
    playRecorded();
    ASSERT_TRUE(waitUntil([] { return listRequests() >= 1; }));
    ServerSyncThread *first = manager->getSyncThread();
    const QPointer<ServerSyncThread> firstAlive(first);
    manager->setSyncThreadStopWaitMs(0);
    TvTest::LogCapture capture;
    manager->stopStreams(0);
    // Asked to quit an instant ago, inside a request: it has usually not ended
    // yet (quit aborts the request, so a slow run may see it end at once).
    // A kept thread counts until it is deleted, which only this thread's events do.
    const bool kept = capture.contains("sync thread has not ended");
    EXPECT_EQ(manager->getEndingSyncThreadCount(), kept ? 1 : 0);
    if (kept) {
        // Ended but not yet deleted (its deletion is an event of this thread,
        // not run meanwhile): it still counts, or a wait for the count would
        // end before the thread goes.
        const QDeadlineTimer ends(20000);
        while (firstAlive && firstAlive->isRunning() && !ends.hasExpired())
            QThread::msleep(5);
        ASSERT_FALSE(firstAlive.isNull());
        EXPECT_EQ(manager->getEndingSyncThreadCount(), 1);
    }

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, RecordingsXml));
    playRecorded();
    ServerSyncThread *second = manager->getSyncThread();
    ASSERT_NE(second, nullptr);
    if (kept) {
        EXPECT_NE(second, first);
    }
    EXPECT_TRUE(second->isRunning());
    EXPECT_TRUE(waitUntil([] { return listRequests() >= 1; }));
    // The old thread ends on its own and goes.
    EXPECT_TRUE(waitUntil([&] { return manager->getEndingSyncThreadCount() == 0; }));
    EXPECT_TRUE(firstAlive.isNull());
    // Nothing logs into the capture once it is gone. The second thread is
    // waited for as usual: kept to end on its own, it would be deleted only by
    // an event the test no longer runs.
    manager->setSyncThreadStopWaitMs(QMediaItemManager::SyncThreadStopWaitMs);
    manager->stopAllGrids();
    EXPECT_EQ(manager->getSyncThread(), nullptr);
    EXPECT_EQ(manager->getEndingSyncThreadCount(), 0);
}

} // namespace
