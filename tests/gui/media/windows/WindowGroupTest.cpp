// Window groups through the real play path: the windows they open and their
// numbers, the question before replacing open windows, the main-grid entry of
// a common time bar, the errors, fresh requests per entry, the group's stop;
// the manager's replays, pause, stops and window commands with windows open;
// the shutdown's stop; the reload of the main grid; and the preferences' read
// lock, released before the group plays.

#include "WindowTestSupport.h"

#include "app/events/DatabaseEvents.h"
#include "app/texts/TsHelper.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/stream/QStreamCtrlView.h"
#include "model/Preferences.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

#include <QAction>
#include <QDateTime>
#include <QListWidget>

using StateTest::deadStream;
using StateTest::waitFor;
using WindowTest::cycleOf;
using WindowTest::groupOf;
using WindowTest::mosaicOf;
using WindowTest::streamEntry;
using WindowTest::WindowFixture;

namespace
{

// Adds builders for group entries and a helper that fills grid 0; the manager, the acquisition
// pool and the recorded questions and errors come from WindowFixture. The mosaic, cycle and map
// builders all give the same place (100, 100, 400 x 300), so tests tell windows apart by grid
// number, not by position.
class WindowGroups : public WindowFixture
{
protected:
    // Builds a new group at each call, so playing it twice never shares entries. Ranks 1 to 3
    // decide the order: streams 11, 12 and 13 land in grids 10, 11 and 12 when every entry gets
    // its own window.
    static QSharedPointer<WindowGroup> threeStreams()
    {
        return groupOf({streamEntry(11, 1, 100, 100), streamEntry(12, 2, 200, 100), streamEntry(13, 3, 300, 100)});
    }
    static QSharedPointer<WindowGroupItem> mosaicEntry(int16_t rank, const QSharedPointer<MosaicMedia> &mosaic)
    {
        return QSharedPointer<WindowGroupItem>::create(mosaic, WindowGroupItem::ScreenNormal, 100, 100, 400, 300, 0,
                                                       rank);
    }
    static QSharedPointer<WindowGroupItem> cycleEntry(int16_t rank, const QSharedPointer<CycleStreamDevice> &cycle)
    {
        return QSharedPointer<WindowGroupItem>::create(cycle, WindowGroupItem::ScreenNormal, 100, 100, 400, 300, 0,
                                                       rank);
    }
    // A map opens a window and takes a number like any other entry but plays no stream, so replay
    // counts leave it out.
    static QSharedPointer<WindowGroupItem> mapEntry(int16_t rank)
    {
        return QSharedPointer<WindowGroupItem>::create(MediaTest::makeMap(40, 0, QStringLiteral("Floor")),
                                                       WindowGroupItem::ScreenNormal, 100, 100, 400, 300, 0, rank);
    }
    // The presenter records an error as title, colon and text; taking the title from TsHelper
    // keeps the expectation in step with the application's own title.
    QString error(const QString &text) const { return TsHelper::getErrorDialogTitle() + QStringLiteral(": ") + text; }
    // Gives the main grid an acquisition of its own. Without a common time bar a group leaves grid
    // 0 empty, so tests that compare the main grid with the windows call this first.
    void playOneStreamInGridZero()
    {
        auto streams = NamedStreamDeviceList::create();
        streams->append(deadStream(1));
        manager->playMediaItems(MediaItemAtomicList::createFromStreams(streams), QPlayStreamsParams(true, false));
    }
};

} // namespace

TEST_F(WindowGroups, ThreeStreamsOpenWindowsTenToTwelveAndAgainAfterYesThirteenToFifteen)
{
    manager->playWindowGroup(threeStreams());
    EXPECT_EQ(windowNumbers(), (QList<int>{10, 11, 12}));
    EXPECT_EQ(playedStreams(10), QList<uint32_t>{11});
    EXPECT_EQ(playedStreams(12), QList<uint32_t>{13});
    EXPECT_EQ(pool.count(), 3);
    EXPECT_TRUE(question.questions.isEmpty());
    EXPECT_EQ(manager->getGridController(0)->getMediaViewControllers().size(), 0);
    ASSERT_EQ(manager->getGridController(10)->getHistory().size(), 1);
    EXPECT_EQ(manager->getGridController(10)->getHistory().last().toString(), QStringLiteral("S11;"));

    // Refusing must leave everything as it was: same windows, same three acquisitions.
    question.answer = false;
    manager->playWindowGroup(threeStreams());
    ASSERT_EQ(question.questions.size(), 1);
    EXPECT_EQ(question.questions.at(0),
              QStringLiteral("Close displayed windows: Starting new multi screens view will close all previously "
                             "displayed windows.\n Do you want to continue?"));
    EXPECT_EQ(windowNumbers(), (QList<int>{10, 11, 12}));
    EXPECT_EQ(pool.count(), 3);

    question.answer = true;
    manager->playWindowGroup(threeStreams());
    EXPECT_EQ(question.questions.size(), 2);
    // Numbers are not reused while the manager lives: the replaced windows were 10 to 12, so the
    // new ones go on at 13. The pool staying at 3 rather than 6 shows that the old acquisitions
    // ended.
    EXPECT_EQ(windowNumbers(), (QList<int>{13, 14, 15}));
    EXPECT_EQ(manager->getGridController(10), nullptr);
    EXPECT_EQ(pool.count(), 3);
    EXPECT_TRUE(presenter.criticals.isEmpty());
}

TEST_F(WindowGroups, WithACommonTimeBarTheFirstStreamPlaysInTheMainGrid)
{
    setTimeBarCommon(true);
    QAction *mediaList = window->getApplicationActions()->getActionViewMediaList();
    // An action reports itself checked only when it is checkable. Without this line the final
    // check would hold even if playing the group never unchecked the media list.
    mediaList->setCheckable(true);
    mediaList->setChecked(true);
    manager->playWindowGroup(threeStreams());
    EXPECT_EQ(playedStreams(0), QList<uint32_t>{11});
    // The first entry uses no window number: stream 11 goes to grid 0, and numbering starts with
    // the second entry, so stream 12 gets window 10.
    EXPECT_EQ(windowNumbers(), (QList<int>{10, 11}));
    EXPECT_EQ(playedStreams(10), QList<uint32_t>{12});
    EXPECT_FALSE(mediaList->isChecked());
}

TEST_F(WindowGroups, WithACommonTimeBarAFirstCycleRunsInTheMainGrid)
{
    setTimeBarCommon(true);
    manager->playWindowGroup(groupOf({cycleEntry(1, cycleOf(4, {1, 2})), streamEntry(12, 2)}));
    EXPECT_TRUE(manager->isCycleRunning());
    // The cycle's streams are numbered from 300, so its first item, 1, plays as stream 301.
    EXPECT_EQ(playedStreams(0), QList<uint32_t>{301});
    EXPECT_EQ(windowNumbers(), QList<int>{10});
}

TEST_F(WindowGroups, AnEmptyCycleIsReportedAfterTheOtherWindowsOpened)
{
    manager->playWindowGroup(
        groupOf({streamEntry(11, 1), cycleEntry(2, cycleOf(4, {})), streamEntry(13, 3), mapEntry(4)}));
    // The failing entry takes no number and does not stop the entries behind it: stream 11, stream
    // 13 and the map get 10, 11 and 12.
    EXPECT_EQ(windowNumbers(), (QList<int>{10, 11, 12}));
    EXPECT_EQ(presenter.criticals, QStringList{error(QStringLiteral("Cycle has no item."))});
    EXPECT_EQ(presenter.parents.value(0), window.get());
}

TEST_F(WindowGroups, AnEmptyGroupIsReportedWithoutAsking)
{
    manager->playWindowGroup(threeStreams());
    // With three windows open, a group with entries would bring up the question. The empty group
    // is turned down before that, so the open windows stay.
    manager->playWindowGroup(groupOf({}));
    EXPECT_TRUE(question.questions.isEmpty());
    EXPECT_EQ(presenter.criticals, QStringList{error(QStringLiteral("Window group has no item."))});
    EXPECT_EQ(windowNumbers(), (QList<int>{10, 11, 12}));
}

TEST_F(WindowGroups, AnEntryWithoutTargetIsReported)
{
    // A default-constructed item points to no stream, mosaic, cycle or map. Rank 2 places it
    // behind the stream, whose window must open all the same.
    auto unknown = QSharedPointer<WindowGroupItem>::create();
    unknown->setRank(2);
    manager->playWindowGroup(groupOf({streamEntry(11, 1), unknown}));
    EXPECT_EQ(windowNumbers(), QList<int>{10});
    EXPECT_EQ(presenter.criticals, QStringList{error(QStringLiteral("An item in window group is unknown."))});
}

TEST_F(WindowGroups, EachEntryStartsFromAFreshRequest)
{
    // The order matters: the mosaic sets a pattern and the cycle marks its play as coming from a
    // cycle, so either would show up in the plain stream's grid if a request were carried over
    // from entry to entry.
    manager->playWindowGroup(groupOf({mosaicEntry(1, mosaicOf(8, 5, {21, 22})), cycleEntry(2, cycleOf(4, {1, 2})),
                                      streamEntry(13, 3), mapEntry(4)}));
    ASSERT_EQ(windowNumbers(), (QList<int>{10, 11, 12, 13}));
    EXPECT_EQ(manager->getGridController(10)->getPatternId(), 5);
    EXPECT_EQ(playedStreams(10), (QList<uint32_t>{21, 22}));
    EXPECT_EQ(manager->getGridController(10)->getHistory().last().toString().left(2), QStringLiteral("M8"));
    EXPECT_EQ(playedStreams(11), QList<uint32_t>{301});
    EXPECT_EQ(manager->getGridController(11)->getHistory().last().toString(), QStringLiteral("C4;"));
    // The stream after the mosaic and the cycle: no pattern, not from a cycle.
    EXPECT_EQ(manager->getGridController(12)->getPatternId(), 0);
    EXPECT_EQ(manager->getGridController(12)->getHistory().last().toString(), QStringLiteral("S13;"));
    // Only window 11 runs a cycle here, and that does not count; a cycle placed in the main grid
    // does make this true.
    EXPECT_FALSE(manager->isCycleRunning());
    EXPECT_EQ(manager->getGridController(13)->getMediaViewControllers().size(), 1);
    EXPECT_EQ(manager->getWindowGroup()->getItems().size(), 4);
}

TEST_F(WindowGroups, StoppingTheGroupClosesEveryWindowAndDropsItsGrid)
{
    manager->playWindowGroup(threeStreams());
    // A QPointer turns null when its widget is destroyed, so the check below proves deletion and
    // not just hiding.
    QPointer<QWidget> widget = windowOf(11)->getWindow();
    manager->stopWindowGroup();
    EXPECT_TRUE(windowNumbers().isEmpty());
    for (int grid : {10, 11, 12})
        EXPECT_EQ(manager->getGridController(grid), nullptr) << grid;
    EXPECT_EQ(pool.count(), 0);
    EXPECT_FALSE(widget);
    // Nothing open: nothing happens.
    manager->stopWindowGroup();
}

// ---- the manager with windows open

TEST_F(WindowGroups, WithACommonTimeBarReplaysAndPausesReachEveryWindow)
{
    setTimeBarCommon(true);
    auto cycle = cycleOf(4, {1, 2, 7});
    // Stream 11 goes to the main grid because of the common time bar, which leaves the stream in
    // window 10, the mosaic in 11, the cycle in 12 and the map in 13.
    manager->playWindowGroup(groupOf({streamEntry(11, 1), streamEntry(12, 2), mosaicEntry(3, mosaicOf(8, 5, {21, 22})),
                                      cycleEntry(4, cycle), mapEntry(5)}));
    ASSERT_EQ(windowNumbers(), (QList<int>{10, 11, 12, 13}));
    // Spoils the pattern on purpose: the replay has to bring back 5 from the mosaic itself, not
    // from what the grid last held.
    manager->setGridPatternId(11, 0);
    // Moves the cycle to its third item, 7, so the replay must play stream 307 and not start again
    // at 301.
    windowOf(12)->setCycleRank(3);
    const auto streamBefore = acquisitions(10).value(0);

    // The count of played grids starts here, which keeps the plays that opened the group out of
    // it.
    markPlays();
    manager->playStreams(QPlayStreamsParams(false, false));
    // Grid 0, the stream, mosaic and cycle windows; not the map window.
    EXPECT_EQ(playedGrids(), 4);
    EXPECT_NE(acquisitions(10).value(0), streamBefore);
    EXPECT_EQ(manager->getGridController(11)->getPatternId(), 5);
    EXPECT_EQ(playedStreams(11), (QList<uint32_t>{21, 22}));
    EXPECT_EQ(playedStreams(12), QList<uint32_t>{307});

    // Pausing ends the acquisitions instead of idling them: each cell is left without a thread,
    // and resuming has to create new ones.
    manager->togglePause();
    EXPECT_FALSE(manager->isPlaying());
    for (int grid : {0, 10, 11, 12})
        for (const auto &thread : acquisitions(grid))
            EXPECT_FALSE(thread) << grid;
    manager->togglePause();
    EXPECT_TRUE(manager->isPlaying());
    EXPECT_TRUE(acquisitions(10).value(0));
    EXPECT_TRUE(acquisitions(12).value(0));
}

TEST_F(WindowGroups, WithoutACommonTimeBarAReplayReachesOnlyItsGrid)
{
    playOneStreamInGridZero();
    manager->playWindowGroup(threeStreams());
    const auto before = acquisitions(10).value(0);
    markPlays();
    manager->playStreams(QPlayStreamsParams(false, false));
    // The same call replays four grids when the time bar is common; here only grid 0 plays again
    // and window 10 keeps the very same acquisition.
    EXPECT_EQ(playedGrids(), 1);
    EXPECT_EQ(acquisitions(10).value(0), before);
}

TEST_F(WindowGroups, StoppingAWindowsGridLeavesTheMainGridsAcquisitionsUntouched)
{
    playOneStreamInGridZero();
    const auto mainAcquisition = acquisitions(0).value(0);
    manager->playWindowGroup(threeStreams());
    manager->stopStreams(10);
    EXPECT_EQ(acquisitions(0).value(0), mainAcquisition);
    EXPECT_TRUE(mainAcquisition->isRunning());
    EXPECT_TRUE(acquisitions(11).value(0));
    // One acquisition in the main grid and three in the windows make four; stopping grid 10 takes
    // away one.
    EXPECT_EQ(pool.count(), 3);
}

TEST_F(WindowGroups, WindowCommandsReachEveryWindow)
{
    manager->playWindowGroup(threeStreams());
    // Any cell's view leads back to the window that holds it; a null view gives null rather than
    // some default window.
    const auto cell = manager->getGridController(11)->getMediaViewController(0);
    EXPECT_EQ(manager->getWindowControllerForView(cell.data()), windowOf(11));
    EXPECT_EQ(manager->getWindowControllerForView(nullptr), nullptr);
    // The placement check a second after opening puts a normal window back at
    // its place: let it pass first, or it may undo the commands below on a slow run.
    ASSERT_TRUE(waitFor([&] { return windowOf(10)->isReady() && windowOf(11)->isReady() && windowOf(12)->isReady(); }));

    manager->setWindowsFullScreen(true);
    QApplication::processEvents();
    for (int grid : {10, 11, 12})
        EXPECT_TRUE(windowOf(grid)->isFullScreen()) << grid;
    // Leaving full screen maximizes the windows; it does not return them to their entries' places.
    // That is what restoreWindowsGeometry is for.
    manager->setWindowsFullScreen(false);
    QApplication::processEvents();
    for (int grid : {10, 11, 12})
        EXPECT_TRUE(windowOf(grid)->getWindow()->isMaximized()) << grid;

    // The window is still maximized, so it is first made normal, then moved and shrunk away from
    // its entry's place to give the restore something to undo.
    windowOf(10)->getWindow()->showNormal();
    windowOf(10)->getWindow()->setGeometry(700, 500, 200, 200);
    manager->restoreWindowsGeometry();
    EXPECT_EQ(QRect(windowOf(10)->getWindow()->pos(), windowOf(10)->getWindow()->size()), QRect(100, 100, 400, 300));

    QStringList entries;
    // Stands in for the operator: it notes the rows offered and returns false, which refuses the
    // dialog, so the choice comes back as -1.
    presenter.answer = [&](QItemSelectionDialog &dialog) {
        for (int i = 0; i < dialog.listWidget()->count(); ++i)
            entries << dialog.listWidget()->item(i)->text();
        return false;
    };
    EXPECT_EQ(manager->chooseDestinationGrid(0, window.get()), -1);
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Current window"), QStringLiteral("Main window"),
                           QStringLiteral("Window #10"), QStringLiteral("Window #11"), QStringLiteral("Window #12")}));
}

TEST_F(WindowGroups, TheShutdownsStopEndsTheWindowsAcquisitionsToo)
{
    playOneStreamInGridZero();
    manager->playWindowGroup(groupOf({streamEntry(11, 1)}));
    // One acquisition belongs to grid 0 and one to window 10; the stop has to end both.
    ASSERT_EQ(pool.count(), 2);
    manager->stopAllGrids();
    EXPECT_EQ(pool.count(), 0);
    EXPECT_TRUE(windowNumbers().isEmpty());
    EXPECT_EQ(manager->getGridController(0)->getMediaViewControllers().size(), 0);
}

TEST_F(WindowGroups, TheManagerGoingDeletesItsWindows)
{
    manager->playWindowGroup(threeStreams());
    QPointer<QWidget> widget = windowOf(10)->getWindow();
    manager.reset();
    EXPECT_FALSE(widget);
}

// ---- reload

TEST_F(WindowGroups, ReloadDoesNothingInFilePlayback)
{
    playOneStreamInGridZero();
    const auto before = acquisitions(0).value(0);
    // Set after the play, so there is a running acquisition that a reload would otherwise be able
    // to replace.
    manager->setFilePlayback(true);
    markPlays();
    manager->reloadStreams();
    EXPECT_EQ(playedGrids(), 0);
    EXPECT_EQ(acquisitions(0).value(0), before);
}

TEST_F(WindowGroups, ReloadOfAPausedRecordedPlayReplaysPausedAtTheImageTime)
{
    playOneStreamInGridZero();
    const QDateTime shown = QDateTime::fromSecsSinceEpoch(1700000000);
    manager->setLiveMode(false);
    manager->setPlaying(false);
    // The reload takes its start time from the picture the control view currently shows, so the
    // time is set there and not on the stream.
    controlView()->setCurrentImageTime(shown, 250000);
    markPlays();
    manager->reloadStreams();
    EXPECT_EQ(playedGrids(), 1);
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_FALSE(manager->isLiveMode());
    const auto stream = manager->getMediaItems(0)->at(0)->stream;
    EXPECT_EQ(stream->getDeviceContext()->startTime().seconds(), 1700000000);
    // Paused, the replay asks for one frame only, so the picture on display comes back without
    // playback running on.
    EXPECT_EQ(stream->getDeviceContext()->frameCount(), 1);
}

// A camera reached directly follows the cell size only with the adaptive
// preference on (it may then change variant); otherwise it plays one stream.
TEST_F(WindowGroups, ReloadKeepsSizeIndependentAcquisitionsAndRestartsTheOthers)
{
    const QSharedPointer<Preferences> saved = getPreferences();
    // The cases change the adaptive preference, so they work on a fresh object and the saved one
    // is put back at the end.
    setPreferences(Preferences::create());
    const struct {
        int mode;
        bool adaptive;
        bool kept;
    } cases[] = {{2, false, true}, {0, false, true}, {2, true, true}, {0, true, false}};
    // Only mode 0 with the adaptive preference on restarts the acquisition; mode 2 keeps it even
    // with the preference on. Each case plays anew so that the stream starts under the settings
    // being tested.
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.adaptive);
        getPreferences()->setStreamProfileAdaptive(c.adaptive);
        manager->setStreamProfileMode(c.mode);
        playOneStreamInGridZero();
        // Held weakly so that the test does not keep a replaced acquisition alive. If it is gone,
        // toStrongRef() gives null, which cannot equal the non-null one found after the reload.
        const QWeakPointer<AcquisitionThread> before = acquisitions(0).value(0);
        manager->reloadStreams();
        const auto after = acquisitions(0).value(0);
        ASSERT_TRUE(after);
        EXPECT_EQ(after == before.toStrongRef(), c.kept);
        EXPECT_EQ(pool.count(), 1);
    }
    setPreferences(saved);
}

// ---- the preferences' read lock

// The task thread stores a preference (1300) while the group plays: it waits
// for the write lock, and a read lock held across the plays, which read the
// preferences again, would let neither go on.
TEST_F(WindowGroups, ThePreferencesReadLockIsReleasedBeforeTheGroupPlays)
{
    openDatabase({});
    const QSharedPointer<Preferences> preferences = environment.preferences;
    TaskThread task;
    task.start();
    bool posted = false;
    bool stored = false;
    // Delivered by the event passes of the group's first play, once its window is open.
    QMetaObject::invokeMethod(
        manager.get(),
        [&] {
            // The call is queued before the group starts, so an open window at this point proves
            // that it runs in the middle of the play and not ahead of it.
            posted = !windowNumbers().isEmpty();
            auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeStreamProfileMode);
            event->streamProfileMode = 2;
            postHandedOverEvent(&task, event);
            stored = waitFor(
                [&] {
                    // The try is bounded because a plain read lock could block this thread for
                    // good behind the waiting writer. A lock held by the play then shows up as a
                    // failed wait after 5000 ms, not as a hang.
                    if (!preferences->tryLockForRead(20))
                        return false;
                    // Read into a local so that the lock is given back before returning, whatever
                    // the value; otherwise the writer could never get in between two tries.
                    const bool done = preferences->getStreamProfileMode() == 2;
                    preferences->unlock();
                    return done;
                },
                5000);
        },
        Qt::QueuedConnection);
    manager->playWindowGroup(threeStreams());
    EXPECT_TRUE(posted) << "not delivered while the group played";
    EXPECT_TRUE(stored) << "the task thread never stored the preference while the group played";
    EXPECT_EQ(windowNumbers(), (QList<int>{10, 11, 12}));
    // The wait above saw the value in memory only; this checks that it reached the database row as
    // well.
    EXPECT_EQ(sqlite->text(QStringLiteral(
                  "SELECT value FROM preferences WHERE key = 'settings.visualization.streamprofile.mode'")),
              QStringLiteral("2"));
    // The thread must have ended before the local task object is destroyed.
    task.exit();
    task.wait();
}
