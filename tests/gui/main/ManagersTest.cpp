// The main-window manager's stop of everything shown and the preferences
// manager's start-up: the order of the stop, the start-up search mode and
// panel, the stream profile mode, and the start-up that no longer hangs when
// a writer waits for the preferences lock.

#include "MainHoldersSupport.h"

#include "SearchRunSupport.h"
#include "gui/main/QPreferencesManager.h"
#include "gui/main/QWindowMainManager.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlView.h"
#include "services/threads/TaskThread.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>

namespace ManagersTestCases
{

using MainHoldersTest::HoldersFixture;

QComboBox *qualityBox(QWindowMain *window)
{
    return window->getStreamCtrlView()->getImageCtrlBar()->getImageQualityComboBox();
}

TEST_F(HoldersFixture, StopAllRunsItsStepsInOrderAndLeavesTheWindowStoppedOutOfFullScreen)
{
    build();
    window->show();
    // Both passes use the same window and holders. The second starts from a normal window and
    // still expects the exitFullscreen step, so that step is reported whether or not there was a
    // full screen to leave.
    for (const bool fullScreenFirst : {true, false}) {
        SCOPED_TRACE(fullScreenFirst ? "full screen" : "normal window");
        if (fullScreenFirst)
            window->enterFullscreen();
        QSearchEventManager *search = QApplicationGUIManagers::getSearchEventManager();
        QStringList steps;
        QWindowMainManager *manager = QApplicationGUIManagers::getWindowMainManager();
        // The observer writes into a list local to this pass, so it is removed at the end of the
        // pass, before the list is gone.
        manager->setStepObserver([&steps](const char *name) { steps << QString::fromLatin1(name); });
        // stopAll is called from inside a running search, since only then can the stop request be
        // seen on the search's own control.
        const bool ran = runInsideSearch(search, QApplicationGUIManagers::getSearchModeManager(), [&] {
            manager->stopAll();
            // The running search was asked to stop.
            EXPECT_TRUE(search->getStopControl().mustStop());
        });
        EXPECT_TRUE(ran);
        // The whole list is compared, so a step that is missing, repeated or moved fails the test.
        EXPECT_EQ(steps, (QStringList{"cancelEventSearch", "stopAudioOutput", "hideActionsWindow", "exportModeOff",
                                      "setPlaying", "setDirection", "stopStreams0", "stopStreams1", "stopCycle",
                                      "exitFullscreen"}));
        EXPECT_FALSE(search->isSearching());
        QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
        EXPECT_FALSE(items->isPlaying());
        EXPECT_FALSE(items->isBackward());
        EXPECT_FALSE(items->isCycleRunning());
        EXPECT_EQ(window->getPlayState(), PlayState::Stopped);
        EXPECT_NE(window->getWindowMode(), WindowMode::Fullscreen);
        manager->setStepObserver({});
    }
}

struct StartupCase {
    const char *name;
    int startupMode;
    int savedMode;
    bool storedPanelVisible;
    int expectedMode;
    bool expectedPanel;
};

TEST_F(HoldersFixture, StartupSearchModeAndPanelFollowTheStoredSettings)
{
    // The saved mode counts only with start-up mode 1: a saved 1 with start-up mode 0 gives mode 0
    // and a hidden panel. In four of the five cases the expected panel state is the opposite of
    // the stored one, which shows that the search mode has the last word.
    const StartupCase cases[] = {
        {"start-up mode off, panel stored visible", 0, 1, true, 0, false},
        {"start-up mode off, panel stored hidden", 0, 5, false, 0, false},
        {"saved heat map", 1, 7, true, 7, false},
        {"saved area", 1, 1, false, 1, true},
        {"saved bookmarks", 1, 8, false, 8, true},
    };
    for (const StartupCase &c : cases) {
        SCOPED_TRACE(c.name);
        preferences->setSearchStartupMode(c.startupMode);
        preferences->setSearchMode(c.savedMode);
        preferences->setSearchPanelVisible(c.storedPanelVisible);
        // Each case needs its own window and holders. Without the teardown at the end of the pass,
        // a second managers' init would keep the old objects, and the new settings would not be
        // applied.
        build();
        QSearchModeManager *mode = QApplicationGUIManagers::getSearchModeManager();
        EXPECT_EQ(mode->getSearchMode(), c.expectedMode);
        // The stored panel state is applied first, the search mode decides last.
        EXPECT_EQ(window->getApplicationActions()->getActionSearchPanelVisible()->isChecked(), c.expectedPanel);
        // The window is never shown here, so isVisible would be false in every case; isHidden
        // tells only whether the panel itself was hidden.
        EXPECT_EQ(!window->getSearchPanelView()->isHidden(), c.expectedPanel);
        teardown();
    }
}

TEST_F(HoldersFixture, StoredPanelSettingsReachTheSearchModeManagerInOrder)
{
    preferences->setSearchView(2);
    preferences->setAlarmSoundEnabled(true);
    preferences->setEventProviderVisible(true);
    preferences->setEventFiltersVisible(false);
    build();
    QSearchPanelView *panel = window->getSearchPanelView();
    EXPECT_EQ(panel->getDisplayMode(), 2);
    EXPECT_TRUE(panel->getOverviewAction()->isChecked());
    EXPECT_TRUE(panel->getShowEventProviderAction()->isChecked());
    EXPECT_FALSE(panel->getShowEventFilterAction()->isChecked());
    // isVisibleTo asks whether the filter would show if the panel did, which works in a window
    // that is not shown.
    EXPECT_FALSE(panel->getFilterWidget()->isVisibleTo(panel));
    EXPECT_TRUE(window->getApplicationActions()->getActionSoundAlerts()->isChecked());
}

TEST_F(HoldersFixture, StreamProfileModeSelectsItsQualityEntryOrKeepsTheListButReachesTheManager)
{
    // Modes 2 and 3 have an entry in the quality list and 9 has none. For 9 the selection must
    // stay as it was, yet the media item manager still receives 9.
    for (const int mode : {2, 3, 9}) {
        SCOPED_TRACE(mode);
        preferences->setStreamProfileMode(mode);
        models = std::make_unique<QApplicationGUIModels>();
        window = WindowMainTest::makeWindow(models.get());
        // This index is read between making the window and the managers' init, which is why the
        // steps of build are written out here. It is the value that mode 9 must leave alone.
        const int built = qualityBox(window.get())->currentIndex();
        ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), models.get()));
        ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
        QComboBox *box = qualityBox(window.get());
        if (mode == 9)
            EXPECT_EQ(box->currentIndex(), built);
        else
            EXPECT_EQ(box->currentData().toInt(), mode);
        EXPECT_EQ(QApplicationGUIManagers::getMediaItemManager()->getStreamProfileMode(), mode);
        teardown();
    }
}

// A writer (the fast task thread storing a preference) waits for the lock
// while the start-up reads it; selecting the stored quality then reaches
// slots that read the preferences again. Read, release, apply: the start-up
// ends and the writer gets its turn.
TEST_F(HoldersFixture, StartupWithAWaitingWriterAndStoredLowestQualityCompletes)
{
    auto fastTask = QSharedPointer<TaskThread>(new TaskThread());
    setFastTaskThread(fastTask);
    fastTask->start();
    preferences->setStreamProfileMode(3);
    // The count is raised on the writer's thread and read on the test's, hence the atomic.
    std::atomic<int> writerFailures{0};
    std::unique_ptr<std::thread> writer;
    // The hook runs during init, while the start-up holds its read lock, so the writer started
    // here has to wait. Its limit of 10 seconds turns a lock that is never released into a counted
    // failure.
    QPreferencesManager::setReadLockedHook([&] {
        writer = std::make_unique<std::thread>([&] {
            if (preferences->tryLockForWrite(10000))
                preferences->unlock();
            else
                ++writerFailures;
        });
        // Until the writer is queued: then a new read waits behind it.
        QElapsedTimer waited;
        waited.start();
        while (preferences->tryLockForRead() && waited.elapsed() < 5000) {
            preferences->unlock();
            QThread::yieldCurrentThread();
        }
    });
    int reads = 0;
    // Repeated because the outcome depends on how the two threads happen to interleave.
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        models = std::make_unique<QApplicationGUIModels>();
        window = WindowMainTest::makeWindow(models.get());
        ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), models.get()));
        // What a play does when the quality changes: it reads the preferences.
        QObject::connect(qualityBox(window.get()), &QComboBox::currentIndexChanged, [&] {
            // This is the read that could hang: if the start-up still held its lock while
            // selecting the quality, this read would wait behind the queued writer, and the writer
            // behind the start-up.
            preferences->lockForRead();
            ++reads;
            preferences->unlock();
        });
        preferences->setStreamProfileMode(3);
        ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
        // The hook has made the writer during init. It is joined before the failures are read, and
        // before the next run puts a new thread in its place.
        writer->join();
        writer.reset();
        ASSERT_EQ(writerFailures.load(), 0);
        EXPECT_EQ(qualityBox(window.get())->currentData().toInt(), 3);
        teardown();
    }
    // The hook is static and refers to locals of this test, so it must be gone before they are.
    QPreferencesManager::setReadLockedHook({});
    // One change of quality for each run: the slot that reads the preferences was really reached
    // every time, so the runs did not pass by skipping it.
    EXPECT_EQ(reads, 50);
    fastTask->exit(-1);
    fastTask->wait();
    setFastTaskThread({});
}

} // namespace ManagersTestCases
