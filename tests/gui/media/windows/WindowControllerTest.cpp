// One detached window on two offscreen screens: where it opens, the window
// system's first placement, when its position is saved into the local
// database and what a failing database gives, its title, the replays of its
// grid after placement, its close, its full-screen panels and its own cycle.

#include "WindowTestSupport.h"

#include "app/texts/TsHelper.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/stream/QMediaGridView.h"
#include "support/LogCapture.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <limits>

using StateTest::waitFor;
using WindowTest::streamEntry;
using WindowTest::WindowFixture;

namespace
{

class DetachedWindow : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        // The placement check and the save wait are called by hand here: on a
        // slow run the real ones would fire amid a test's steps. The test of
        // the real timers sets them back.
        manager->setWindowIntervals(HeldTimerMs, HeldTimerMs);
    }
    static constexpr int HeldTimerMs = 10 * 60 * 1000;
    // The window system's own move, as it reaches the handler.
    static void systemMove(QMediaItemWindowController &window, const QPoint &to, const QPoint &from)
    {
        QMoveEvent event(to, from);
        QSpontaneKeyEvent::setSpontaneous(&event);
        window.getHandler()->moved(&event);
    }
};

} // namespace

TEST_F(DetachedWindow, OpensWhereItsEntryWasLeftOrAtTheOriginInTheDefaultSize)
{
    const struct {
        const char *name;
        int x, y, width, height;
        QRect expected;
    } cases[] = {
        {"stored on the left screen", 100, 120, 400, 300, QRect(100, 120, 400, 300)},
        {"stored on the right screen", 1400, 50, 640, 480, QRect(1400, 50, 640, 480)},
        {"width 80", 200, 200, 80, 400, QRect(0, 0, 300, 300)},
        {"height 100", 200, 200, 400, 100, QRect(0, 0, 300, 300)},
        {"on a screen that no longer exists", 3000, 100, 400, 300, QRect(0, 0, 400, 300)},
    };
    for (const auto &c : cases) {
        const auto window = openWindowFor(streamEntry(7, 1, c.x, c.y, c.width, c.height));
        ASSERT_TRUE(window) << c.name;
        EXPECT_EQ(QRect(window->getWindow()->pos(), window->getWindow()->size()), c.expected) << c.name;
        EXPECT_TRUE(window->getWindow()->isVisible()) << c.name;
        EXPECT_TRUE(window->getPlacementTimer().isActive()) << c.name;
        question.answer = true;
    }
}

TEST_F(DetachedWindow, IsTitledWithItsNumberAndGetsTheNextNumberAfterAClose)
{
    auto first = openWindowFor(streamEntry(7, 1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getGridIndex(), 10);
    EXPECT_TRUE(first->getWindow()->windowTitle().startsWith(QStringLiteral("Window #10 - ")))
        << first->getWindow()->windowTitle().toStdString();
    EXPECT_TRUE(first->getWindow()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    first->close();
    first.reset();
    MediaTest::flushDeferredDeletes();
    EXPECT_TRUE(windowNumbers().isEmpty());
    const auto next = openWindowFor(streamEntry(8, 1));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getGridIndex(), 11);
}

TEST_F(DetachedWindow, HasNoCloseButtonWithACommonTimeBar)
{
    setTimeBarCommon(true);
    QMediaItemWindowController window(this->window.get(), streamEntry(7, 1), manager.get());
    EXPECT_FALSE(window.getWindow()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(window.getWindow()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(DetachedWindow, TheFirstPlacementOntoAnotherScreenIsUndoneOnce)
{
    const auto window = openWindowFor(streamEntry(7, 1, 100, 100, 400, 300));
    ASSERT_TRUE(window);
    QWidget *widget = window->getWindow();

    // Onto the right screen: put back where it was left, size kept.
    widget->setGeometry(1400, 100, 500, 350);
    systemMove(*window, QPoint(1400, 100), QPoint(100, 100));
    EXPECT_EQ(widget->pos(), QPoint(100, 100));
    EXPECT_EQ(widget->size(), QSize(500, 350));

    // Only once.
    widget->move(1400, 100);
    systemMove(*window, QPoint(1400, 100), QPoint(100, 100));
    EXPECT_EQ(widget->pos(), QPoint(1400, 100));
}

TEST_F(DetachedWindow, AFirstPlacementOnTheSameScreenIsKept)
{
    const auto window = openWindowFor(streamEntry(7, 1, 100, 100, 400, 300));
    ASSERT_TRUE(window);
    window->getWindow()->move(150, 130);
    systemMove(*window, QPoint(150, 130), QPoint(100, 100));
    EXPECT_EQ(window->getWindow()->pos(), QPoint(150, 130));
}

// Real timers: the placement check 1000 ms after the show, the save 1000 ms
// after the last move.
TEST_F(DetachedWindow, MovesBeforeThePlacementCheckSaveNothingAndLaterMovesAreSavedAfterTheLast)
{
    auto entry = streamEntry(7, 1, 100, 100, 400, 300);
    openDatabase({entry});
    manager->setWindowIntervals(QMediaItemWindowController::PlacementCheckMs,
                                QMediaItemWindowController::PositionSaveMs);
    const auto window = openWindowFor(entry);
    ASSERT_TRUE(window);
    QWidget *widget = window->getWindow();
    EXPECT_EQ(window->getPlacementTimer().interval(), 1000);
    EXPECT_EQ(window->getSaveTimer().interval(), 1000);

    widget->move(200, 100);
    EXPECT_FALSE(window->getSaveTimer().isActive());
    ASSERT_TRUE(waitFor([&] { return window->isReady(); }, 10000));
    // The check put the window back where its entry says.
    EXPECT_EQ(widget->pos(), QPoint(100, 100));
    EXPECT_EQ(row(entry), QStringLiteral("100|100|400|300|0"));

    QElapsedTimer sinceLast;
    widget->move(300, 150);
    QTest::qWait(400);
    widget->move(320, 160);
    sinceLast.start();
    ASSERT_TRUE(window->getSaveTimer().isActive());
    ASSERT_TRUE(waitFor([&] { return row(entry) != QStringLiteral("100|100|400|300|0"); }, 10000));
    EXPECT_GE(sinceLast.elapsed(), 900);
    EXPECT_EQ(row(entry), QStringLiteral("320|160|400|300|0"));
    EXPECT_EQ(entry->getPosition(), QPoint(320, 160));
}

// The frame's size was stored and the inside resized to it: every save made
// the window larger by its frame.
TEST_F(DetachedWindow, AWindowSavedWhereItOpenedKeepsItsStoredSize)
{
    auto entry = streamEntry(7, 1, 100, 100, 400, 300);
    openDatabase({entry});
    const auto window = openWindowFor(entry);
    ASSERT_TRUE(window);
    window->onTimer();
    ASSERT_TRUE(window->savePosition());
    EXPECT_EQ(row(entry), QStringLiteral("100|100|400|300|0"));
    window->applyGeometry(false, false);
    window->onTimer();
    ASSERT_TRUE(window->savePosition());
    EXPECT_EQ(row(entry), QStringLiteral("100|100|400|300|0"));
}

TEST_F(DetachedWindow, SavesItsStateAndKeepsTheStoredPlaceWhenMaximised)
{
    auto entry = streamEntry(7, 1, 100, 100, 400, 300);
    openDatabase({entry});
    const auto window = openWindowFor(entry);
    ASSERT_TRUE(window);
    window->onTimer();
    window->getWindow()->showMaximized();
    EXPECT_TRUE(window->savePosition());
    EXPECT_EQ(row(entry), QStringLiteral("100|100|400|300|1"));
}

TEST_F(DetachedWindow, AFailingDatabaseGivesFalseAndRollsTheRowBack)
{
    auto entry = streamEntry(7, 1, 100, 100, 400, 300);
    openDatabase({entry});
    ASSERT_TRUE(sqlite->exec(QStringLiteral("CREATE TRIGGER refuse_window BEFORE UPDATE ON window_group_item "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const auto window = openWindowFor(entry);
    ASSERT_TRUE(window);
    window->onTimer();
    window->getWindow()->move(500, 200);
    TvTest::LogCapture log;
    EXPECT_FALSE(window->savePosition());
    EXPECT_TRUE(log.contains("Cannot update window group item in database."));
    EXPECT_EQ(row(entry), QStringLiteral("100|100|400|300|0"));
}

TEST_F(DetachedWindow, WithoutADatabaseTheSaveFails)
{
    const auto window = openWindowFor(streamEntry(7, 1));
    ASSERT_TRUE(window);
    TvTest::LogCapture log;
    EXPECT_FALSE(window->savePosition());
    EXPECT_TRUE(log.contains("Cannot open the database."));
}

TEST_F(DetachedWindow, AResizeOrAStateChangeReplaysItsGridOnlyOncePlaced)
{
    const auto window = openWindowFor(streamEntry(7, 1, 100, 100, 400, 300));
    ASSERT_TRUE(window);
    QWidget *widget = window->getWindow();
    const int grid = window->getGridIndex();
    const auto before = acquisitions(grid);
    ASSERT_EQ(before.size(), 1);

    markPlays();
    widget->resize(420, 320);
    EXPECT_EQ(playedGrids(), 0);
    EXPECT_FALSE(window->getSaveTimer().isActive());

    window->onTimer();
    widget->resize(440, 340);
    EXPECT_EQ(playedGrids(), 1);
    EXPECT_TRUE(window->getSaveTimer().isActive());
    // A camera plays one stream whatever the window's size: it keeps its acquisition.
    EXPECT_EQ(acquisitions(grid).value(0), before.value(0));
    EXPECT_EQ(manager->getMediaItems(grid)->size(), 1);

    markPlays();
    widget->showMaximized();
    QApplication::processEvents();
    EXPECT_GE(playedGrids(), 1);
}

TEST_F(DetachedWindow, FocusMakesItsGridTheCurrentOne)
{
    const auto window = openWindowFor(streamEntry(7, 1));
    ASSERT_TRUE(window);
    QFocusEvent focus(QEvent::FocusIn);
    window->getHandler()->focused(&focus);
    EXPECT_EQ(manager->getCurrentGridId(), window->getGridIndex());
    EXPECT_EQ(manager->getCurrentGridController(), manager->getGridController(window->getGridIndex()));
}

TEST_F(DetachedWindow, ClosingSavesStopsItsAcquisitionsAndDeletesItsGridAfterTheCloseEvent)
{
    auto entry = streamEntry(7, 1, 100, 100, 400, 300);
    openDatabase({entry});
    manager->playMediaItems(MediaItemAtomicList::createFromStreams([] {
                                auto list = NamedStreamDeviceList::create();
                                list->append(StateTest::deadStream(1));
                                return list;
                            }()),
                            QPlayStreamsParams(true, false));
    const auto mainAcquisition = acquisitions(0).value(0);
    ASSERT_TRUE(mainAcquisition);

    auto window = openWindowFor(entry);
    ASSERT_TRUE(window);
    const int grid = window->getGridIndex();
    QPointer<QMediaGridViewController> gridController = manager->getGridController(grid);
    QPointer<QMediaItemWindowController> controller = window.data();
    ASSERT_EQ(pool.count(), 2);
    window->onTimer();
    window->getWindow()->move(600, 300);

    window->close();
    window.reset();
    EXPECT_EQ(row(entry), QStringLiteral("600|300|400|300|0"));
    EXPECT_EQ(pool.count(), 1);
    EXPECT_EQ(acquisitions(0).value(0), mainAcquisition);
    EXPECT_FALSE(manager->getWindowControllers().contains(grid));
    EXPECT_EQ(manager->getGridController(grid), nullptr);
    // Deleted from the event loop, not inside the close event.
    EXPECT_TRUE(gridController);
    EXPECT_TRUE(controller);
    MediaTest::flushDeferredDeletes();
    EXPECT_FALSE(gridController);
    EXPECT_FALSE(controller);
}

TEST_F(DetachedWindow, FullScreenPanelsSitInTheGridsCornerAndShowOnEnterOnlyInFullScreen)
{
    const auto window = openWindowFor(streamEntry(7, 1));
    ASSERT_TRUE(window);
    QMediaItemWindow *widget = window->getWindow();
    QFullscreenModeCtrl *panel = widget->getGroupFullscreenControl();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);

    window->getHandler()->entered(&enter);
    EXPECT_FALSE(panel->isVisible());

    window->setFullScreen(true);
    QApplication::processEvents();
    EXPECT_TRUE(window->isFullScreen());
    QMediaGridView *grid = widget->getMediaGridView();
    const int margin = WindowMainConstants::FloatingCtrlMargin;
    EXPECT_EQ(panel->geometry().bottomRight() + QPoint(1, 1), QPoint(grid->width() - margin, grid->height() - margin));
    window->getHandler()->entered(&enter);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(widget->getFullscreenControl()->isVisible());
    window->getHandler()->left(&leave);
    EXPECT_FALSE(panel->isVisible());

    // With a common time bar the window's own panel shows.
    setTimeBarCommon(true);
    window->getHandler()->entered(&enter);
    EXPECT_TRUE(widget->getFullscreenControl()->isVisible());

    window->setFullScreen(false);
    QApplication::processEvents();
    EXPECT_TRUE(widget->isMaximized());
    EXPECT_FALSE(widget->getFullscreenControl()->isVisible());
}

TEST_F(DetachedWindow, ACycleWindowStepsByPlaceOnItsOwnTimer)
{
    // Opening the window delivers events: the first step must not come before
    // the first place is checked, even on a slow sanitizer run.
    constexpr int UnitMs = 200;
    manager->setCycleDelayUnitMs(UnitMs);
    auto entry = QSharedPointer<WindowGroupItem>::create(WindowTest::cycleOf(4, {5, 1, 2}, 300, 3),
                                                         WindowGroupItem::ScreenNormal, 100, 100, 400, 300, 0, 1);
    const auto window = openWindowFor(entry);
    ASSERT_TRUE(window);
    const int grid = window->getGridIndex();
    EXPECT_TRUE(window->getCycleTimer().isActive());
    EXPECT_FALSE(window->getCycleTimer().isSingleShot());
    EXPECT_EQ(window->getCycleTimer().interval(), 3 * UnitMs);
    EXPECT_FALSE(manager->isCycleRunning());
    EXPECT_EQ(playedStreams(grid), QList<uint32_t>{301});
    // Places 2, 3 (rank 5), then 1 again.
    for (const auto &[stream, place] : {std::pair{302u, 2}, {305u, 3}, {301u, 1}}) {
        // A copy: clang 14 lambdas cannot capture a structured binding.
        const uint32_t expected = stream;
        EXPECT_TRUE(waitFor([&] { return playedStreams(grid) == QList<uint32_t>{expected}; })) << stream;
        EXPECT_EQ(window->getCycleRank(), place);
    }
    EXPECT_TRUE(presenter.criticals.isEmpty());
}

// A failed step halts the window's cycle on its last good entry, as the main
// cycle halts: the error is shown once instead of at every step, and neither a
// replay of the window nor its entries coming back start the cycle again; the
// group played again opens the window anew with its cycle from the first entry.
TEST_F(DetachedWindow, AFailedCycleStepShowsItsErrorOnceAndHaltsTheWindowsCycle)
{
    constexpr int UnitMs = 100;
    constexpr int Delay = 2;
    manager->setCycleDelayUnitMs(UnitMs);
    const QString title = TsHelper::getErrorDialogTitle() + QStringLiteral(": ");
    const struct {
        const char *name;
        std::function<void(CycleStreamDevice &)> breakCycle;
        QString error;
    } cases[] = {
        {"its entries removed", [](CycleStreamDevice &cycle) { cycle.clearItems(); },
         QStringLiteral("Cycle has no item.")},
        {"an entry with neither a stream nor a mosaic",
         [](CycleStreamDevice &cycle) {
             cycle.setItems({CycleStreamDeviceItem(1, StateTest::deadStream(301)),
                             CycleStreamDeviceItem(2, QSharedPointer<MosaicMedia>())});
         },
         QStringLiteral("Unknown type item in cycle.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setTimeBarCommon(false);
        presenter.criticals.clear();
        const QSharedPointer<CycleStreamDevice> cycle = WindowTest::cycleOf(4, {1, 2}, 300, Delay);
        auto entry =
            QSharedPointer<WindowGroupItem>::create(cycle, WindowGroupItem::ScreenNormal, 100, 100, 400, 300, 0, 1);
        const auto window = openWindowFor(entry);
        ASSERT_TRUE(window);
        const int grid = window->getGridIndex();
        ASSERT_EQ(playedStreams(grid), QList<uint32_t>{301});
        c.breakCycle(*cycle);
        // A loaded machine may step late: a wait ends as soon as the step came.
        constexpr int StepWaitMs = 30000;
        ASSERT_TRUE(waitFor([&] { return !presenter.criticals.isEmpty(); }, StepWaitMs));
        EXPECT_EQ(presenter.criticals, QStringList{title + c.error});
        EXPECT_FALSE(window->getCycleTimer().isActive());
        // Several delays: no further box.
        QTest::qWait(5 * Delay * UnitMs);
        EXPECT_EQ(presenter.criticals.size(), 1);

        // A resize of the placed window and the common time bar's play replay it without the cycle.
        window->onTimer();
        window->getWindow()->resize(420, 320);
        setTimeBarCommon(true);
        manager->playStreams(QPlayStreamsParams(false, true));
        cycle->setItems({CycleStreamDeviceItem(1, StateTest::deadStream(301)),
                         CycleStreamDeviceItem(2, StateTest::deadStream(302))});
        // Nor a step once its entries are back.
        QTest::qWait(5 * Delay * UnitMs);
        EXPECT_EQ(presenter.criticals.size(), 1);
        EXPECT_FALSE(window->getCycleTimer().isActive());
        EXPECT_EQ(window->getCycleRank(), 1);
        EXPECT_EQ(playedStreams(grid), QList<uint32_t>{301});

        setTimeBarCommon(false);
        const auto again = openWindowFor(entry);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->getCycleTimer().isActive());
        EXPECT_EQ(playedStreams(again->getGridIndex()), QList<uint32_t>{301});
        EXPECT_TRUE(waitFor([&] { return playedStreams(again->getGridIndex()) == QList<uint32_t>{302}; }, StepWaitMs));
        EXPECT_EQ(presenter.criticals.size(), 1);
        manager->stopWindowGroup();
        MediaTest::flushDeferredDeletes();
    }
}

// A delay read from a file may be longer than the timer can wait: the
// window's cycle waits the longest it can, never an interval that wrapped round.
TEST_F(DetachedWindow, ACycleDelayBeyondTheTimersRangeWaitsTheLongestItCan)
{
    manager->setCycleDelayUnitMs(1000);
    auto entry = QSharedPointer<WindowGroupItem>::create(WindowTest::cycleOf(4, {1, 2}, 300, 2147484),
                                                         WindowGroupItem::ScreenNormal, 100, 100, 400, 300, 0, 1);
    const auto window = openWindowFor(entry);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->getCycleTimer().isActive());
    EXPECT_EQ(window->getCycleTimer().interval(), std::numeric_limits<int>::max());
    EXPECT_EQ(playedStreams(window->getGridIndex()), QList<uint32_t>{301});
}
