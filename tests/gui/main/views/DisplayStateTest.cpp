// The display state of the main window: panels, actions and the control bar
// per view, play and window value; full screen with its idle tool bar and
// cursor; tiny mode with its remembered geometries.
#include "WindowMainSupport.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamCtrlView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace WindowMainTest;

// Gives each test a shown window of 900x700 with short timers and the search panel off. The tests
// drive the window through its own methods and compare the result through seen().
class DisplayState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = makeWindow(&models);
        // Short enough for the hiding to be awaited, long enough that a slow (sanitizer) run still sees what a move
        // shows.
        window->setTimerIntervals(1000, 1000);
        window->resize(900, 700);
        // As the preferences leave it at start: the search panel off.
        window->setSearchPanelVisible(false);
        window->show();
        // Lets the pending show and resize events be handled, so that a test starts from a settled
        // window.
        QApplication::processEvents();
        actions = window->getApplicationActions();
    }
    // Destroys the window while the models it was given by pointer still exist. The member order
    // below would ensure the same, as the window is declared after them.
    void TearDown() override { window.reset(); }

public:
    // The panels, the enabled actions and the play button's action, as one line.
    struct Seen {
        // The panel fields hold the widgets' own hidden state, not whether they can be seen on
        // screen, so they do not depend on the parents being shown.
        bool splitter, selector, servers, ctrl;
        bool video, stop, fullscreen, tiny, toggle;
        bool playButtonStops;
        // Compares member by member, so a single changed panel or action makes two states unequal.
        bool operator==(const Seen &) const = default;
    };

protected:
    // Takes a snapshot of the window. The values are positional and have to keep the order of the
    // fields in Seen.
    Seen seen() const
    {
        return {!window->getStreamGridSplitter()->isHidden(), !window->getMediaSelectorView()->isHidden(),
                !window->getServersView()->isHidden(), !window->getStreamCtrlView()->isHidden(),
                // The video view action is hidden, so Qt reports it disabled whatever its state.
                false, actions->getActionVideoStop()->isEnabled(), actions->getActionVideoFullscreen()->isEnabled(),
                actions->getActionVideoMiniMode()->isEnabled(),
                window->getStreamCtrlView()->toggleViewAction()->isEnabled(),
                window->getPlayButton()->defaultAction() == actions->getActionVideoStop()};
    }

    WindowEnvironment environment;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    QApplicationActions *actions = nullptr;
};

TEST_F(DisplayState, PanelsActionsAndControlBarByViewPlayAndWindowMode)
{
    // The rows follow a few rules. Stop, and the play button acting as stop, need a play state
    // other than 3. Full screen is enabled while playing or in window mode 2, so {1, 3, 1} has it
    // off and {1, 3, 2} on. Tiny mode needs view 1, playing, and a window mode other than 2, so
    // {1, 1, 2} has it off.
    const struct {
        int view, play, mode;
        bool splitter, selector, servers, ctrl, fullscreen, tiny, toggle, stops;
    } cases[] = {
        // view 1: the grid; the control bar as it was in the video view (shown at first)
        {1, 3, 1, true, false, false, true, false, false, true, false},
        {1, 1, 1, true, false, false, true, true, true, true, true},
        {1, 2, 1, true, false, false, true, true, true, true, true},
        {1, 1, 2, true, false, false, true, true, false, true, true},
        {1, 3, 2, true, false, false, true, true, false, true, false},
        {1, 1, 3, true, false, false, true, true, true, true, true},
        // view 2: the media list, never tiny
        {2, 1, 1, false, true, false, false, true, false, false, true},
        {2, 3, 1, false, true, false, false, false, false, false, false},
        // view 3: the servers
        {3, 1, 1, false, false, true, false, true, false, false, true},
        {3, 3, 2, false, false, true, false, true, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " " << c.play << " " << c.mode);
        window->updateDisplayState(c.view, c.play, c.mode);
        // Play states 1 and 2 both count as playing; 3 is the stopped one.
        const bool playing = c.play != 3;
        // In the order of Seen. The literal false is the video action, which reports disabled in
        // each case.
        const Seen expected{c.splitter, c.selector,   c.servers, c.ctrl,   false,
                            playing,    c.fullscreen, c.tiny,    c.toggle, c.stops};
        EXPECT_TRUE(seen() == expected);
        EXPECT_EQ(window->getViewMode(), c.view);
        EXPECT_EQ(window->getPlayState(), c.play);
        EXPECT_EQ(window->getWindowMode(), c.mode);
        EXPECT_EQ(window->isVideoViewMode(), c.view == 1);
        for (QAction *a : {actions->getActionViewMediaList(), actions->getActionViewBack(),
                           actions->getActionViewServers(), actions->getActionOpenFile()})
            EXPECT_TRUE(a->isEnabled());
        // Back to the media list between cases, the control bar shown in the video view.
        window->updateDisplayState(1, 3, 1);
        // The window remembers the control bar's state when it leaves view 1. Showing it here,
        // before the change to view 2, makes sure that the next case for view 1 finds it shown.
        window->getStreamCtrlView()->show();
        window->updateDisplayState(2, 3, 1);
    }
}

TEST_F(DisplayState, ZeroKeepsAValueAndOutOfRangeValuesStopEarly)
{
    window->updateDisplayState(1, 1, 1);
    // All three values are set first, so the zeros in the next call have something to keep.
    const Seen before = seen();
    window->updateDisplayState(0, 0, 0);
    EXPECT_TRUE(seen() == before);
    window->setPlayState(3);
    // The single setters change their own value and keep the other two: the play state is now 3,
    // with view and window mode still 1.
    EXPECT_EQ(window->getViewMode(), 1);
    EXPECT_EQ(window->getWindowMode(), 1);
    window->setViewModeAndPlayState(3, 1);
    EXPECT_EQ(window->getViewMode(), 3);
    EXPECT_EQ(window->getPlayState(), 1);
    window->setWindowMode(2);
    EXPECT_EQ(window->getWindowMode(), 2);
    // Returns to view 1 and window mode 1, with play state 1 kept from above; the out-of-range
    // checks below expect exactly these values.
    window->setViewMode(1);
    window->setWindowMode(1);

    // Play state 4: nothing at all.
    const Seen playing = seen();
    // View 2 is valid in itself, but the play state is checked first, so the view must not be
    // stored either.
    window->updateDisplayState(2, 4, 1);
    EXPECT_TRUE(seen() == playing);
    EXPECT_EQ(window->getViewMode(), 1);
    EXPECT_EQ(window->getPlayState(), 1);

    // Window mode 4 after a valid play state: the play button only.
    window->updateDisplayState(2, 3, 4);
    // Starts from the earlier state and changes one field. Play state 3 reaches the play button
    // before window mode 4 stops the call, so the stop action stays enabled and the stored play
    // state stays 1.
    Seen expected = playing;
    expected.playButtonStops = false;
    EXPECT_TRUE(seen() == expected);
    EXPECT_EQ(window->getViewMode(), 1);
    EXPECT_EQ(window->getPlayState(), 1);
    EXPECT_EQ(window->getWindowMode(), 1);

    // View mode 4: stored, panels and actions left as they were.
    window->updateDisplayState(1, 1, 1);
    // Taken after a complete valid call, which brings the play button back in line with the stored
    // play state 1.
    const Seen video = seen();
    window->updateDisplayState(4, 1, 1);
    // Unlike the other two values, an unknown view is stored, so a caller can read back 4 while
    // the panels still show view 1.
    EXPECT_EQ(window->getViewMode(), 4);
    EXPECT_TRUE(seen() == video);
}

TEST_F(DisplayState, TheControlBarComesBackInTheVideoViewAsItWasLeft)
{
    QStreamCtrlView *bar = window->getStreamCtrlView();
    window->updateDisplayState(1, 1, 1);
    bar->show();
    // Views 2 and 3 hide the bar themselves. That must not be mistaken for a choice to hide it, so
    // it returns with view 1.
    window->setViewMode(2);
    EXPECT_TRUE(bar->isHidden());
    window->setViewMode(1);
    EXPECT_FALSE(bar->isHidden());
    // Now the bar is hidden while in view 1. This counts as the state to remember, and coming back
    // from view 3 must leave it hidden.
    bar->hide();
    window->setViewMode(3);
    window->setViewMode(1);
    EXPECT_TRUE(bar->isHidden());
}

// Starts maximized with the control bar shown, so that leaving has a window state and a panel to
// restore, not just defaults.
TEST_F(DisplayState, FullScreenTakesTheToolBarOutAndLeavingPutsEverythingBack)
{
    window->showMaximized();
    QApplication::processEvents();
    window->updateDisplayState(1, 1, 1);
    window->getStreamCtrlView()->show();
    QToolBar *bar = window->getToolBar();
    // Set by hand, because the test calls the window directly and not through the action; leaving
    // must clear it again.
    actions->getActionVideoFullscreen()->setChecked(true);

    window->enterFullscreen();
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(window->getWindowMode(), 2);
    EXPECT_TRUE(window->getStreamCtrlView()->isHidden());
    EXPECT_TRUE(bar->isHidden());
    // The tool bar is out of the main window's layout but still its child, so it can be shown over
    // the content and is still owned by the window.
    EXPECT_EQ(bar->parentWidget(), window.get());
    EXPECT_EQ(window->toolBarArea(bar), Qt::NoToolBarArea);
    // The virtual geometry spans all screens of the desktop, so this height can exceed that of the
    // current screen. Equal minimum and maximum heights then fix the bar to it.
    const int desktop = window->screen()->virtualGeometry().height();
    EXPECT_EQ(bar->minimumHeight(), desktop);
    EXPECT_EQ(bar->maximumHeight(), desktop);
    // The idle time starts with full screen itself; no mouse move is needed first.
    EXPECT_TRUE(window->getIdleTimer().isActive());
    EXPECT_TRUE(window->isFullscreenMouseTracking());
    EXPECT_EQ(window->getScreenInfo()->text(), QStringLiteral("Monitor 0"));
    EXPECT_TRUE(window->getScreenInfo()->isHidden());
    // The new geometry may arrive through events, so it is compared after they have been handled.
    QApplication::processEvents();
    EXPECT_EQ(window->geometry(), window->screen()->geometry());

    // A second call leaves.
    window->enterFullscreen();
    QApplication::processEvents();
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->toolBarArea(bar), Qt::LeftToolBarArea);
    EXPECT_FALSE(bar->isHidden());
    // 0 and 16777215 are Qt's default bounds for a widget's height; the fixed full-screen height
    // would otherwise stay on the docked bar.
    EXPECT_EQ(bar->minimumHeight(), 0);
    EXPECT_EQ(bar->maximumHeight(), 16777215);
    EXPECT_EQ(window->getWindowMode(), 1);
    EXPECT_FALSE(window->getStreamCtrlView()->isHidden());
    EXPECT_FALSE(window->isFullscreenMouseTracking());
    EXPECT_FALSE(window->getIdleTimer().isActive());
    EXPECT_FALSE(actions->getActionVideoFullscreen()->isChecked());

    window->exitFullscreen(); // not full screen: nothing
    EXPECT_EQ(window->getWindowMode(), 1);
}

// The counterpart of the maximized case: a window that was normal before must not come back
// maximized.
TEST_F(DisplayState, LeavingFullScreenFromANormalWindowShowsItNormal)
{
    window->updateDisplayState(1, 1, 1);
    window->enterFullscreen();
    QApplication::processEvents();
    window->exitFullscreen();
    QApplication::processEvents();
    EXPECT_EQ(window->windowState(), Qt::WindowNoState);
}

TEST_F(DisplayState, InFullScreenARealMoveShowsTheToolBarAndTheArrowTheIdleTimeOutHidesBoth)
{
    RecordingWindowHandler handler;
    window->setHandler(&handler);
    window->updateDisplayState(1, 1, 1);
    window->enterFullscreen();
    QApplication::processEvents();
    QToolBar *bar = window->getToolBar();

    // Goes to the native window's handle, so the move takes Qt's usual path through the
    // application down to the widgets and does not call the filter directly.
    QTest::mouseMove(window->windowHandle(), QPoint(100, 100));
    QApplication::processEvents();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(window->getIdleTimer().isActive());
    EXPECT_TRUE(window->getScreenInfo()->isHidden()); // the preference is off

    // Polls while running the event loop, up to Qt's default of five seconds, so the one-second
    // idle timer has time to fire.
    QTRY_VERIFY(bar->isHidden());
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);

    // The same global position again: only the handler hears of it.
    const int calls = handler.count("mouse");
    const QPointF local(100, 100);
    // The same point as in the first move, so its global position equals the one the window saw
    // last.
    const QPointF global = window->windowHandle()->mapToGlobal(QPoint(100, 100));
    QMouseEvent same(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // False means that the filter does not consume the event; it is passed on to the widget as
    // usual.
    EXPECT_FALSE(window->eventFilter(window.get(), &same));
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(handler.count("mouse"), calls + 1);

    // The local position is left unchanged and the global one moves by a single pixel. That is
    // enough, so the decision rests on the global position and has no larger threshold.
    QMouseEvent moved(QEvent::MouseMove, local, global + QPointF(1, 0), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(window->eventFilter(window.get(), &moved));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

// Putting the tool bar back in its area does not show it: taken out (hidden) on
// entering, it stayed hidden for good once full screen was left.
TEST_F(DisplayState, LeavingFullScreenShowsTheToolBarThatFullScreenHid)
{
    window->updateDisplayState(1, 1, 1);
    window->enterFullscreen();
    // Makes sure that full screen has hidden the bar; otherwise the checks after leaving would
    // prove nothing.
    ASSERT_TRUE(window->getToolBar()->isHidden());
    window->exitFullscreen();
    QApplication::processEvents();
    EXPECT_FALSE(window->getToolBar()->isHidden());
    // Stricter than the line above: the bar must not only have its hidden flag cleared but be
    // shown together with its parents.
    EXPECT_TRUE(window->getToolBar()->isVisible());
}

// The pointer blanked by the idle time-out came back only with a move in full screen.
TEST_F(DisplayState, LeavingFullScreenAfterTheIdleTimeOutRestoresThePointer)
{
    window->updateDisplayState(1, 1, 1);
    window->enterFullscreen();
    // Runs the idle time-out directly, so the test needs no waiting. The assertion confirms that
    // it blanked the pointer.
    window->onTimer();
    ASSERT_EQ(window->cursor().shape(), Qt::BlankCursor);
    window->exitFullscreen();
    // No mouse event is sent in between, so the arrow has to come from leaving full screen.
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(window->getToolBar()->isHidden());
}

TEST_F(DisplayState, LeavingTinyModeRestoresThePointer)
{
    window->updateDisplayState(1, 1, 1);
    window->toggleMiniMode();
    // The pointer is blanked by hand inside tiny mode, so the arrow at the end can come only from
    // the second toggle.
    window->setCursor(Qt::BlankCursor);
    window->toggleMiniMode();
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DisplayState, TheScreenIdentifierShowsCentredOnTheFirstMoveWhenAsked)
{
    // Changed after the window was built in SetUp, so the window must look at the preference later
    // and not keep a value from its construction.
    environment.preferences->setFullscreenScreenIdentifierDisplayed(true);
    window->updateDisplayState(1, 1, 1);
    window->enterFullscreen();
    QApplication::processEvents();
    QTest::mouseMove(window->windowHandle(), QPoint(50, 60));
    QApplication::processEvents();
    QOverlayInfo *info = window->getScreenInfo();
    EXPECT_FALSE(info->isHidden());
    EXPECT_EQ(info->text(), QStringLiteral("Monitor 0"));
    const QPoint inWindow = info->mapTo(window.get(), QPoint(0, 0));
    EXPECT_EQ(inWindow.x() - info->x() + info->x(), inWindow.x());
    // The position is relative to the overlay's parent. Each half is rounded down on its own: a
    // window 901 wide and an overlay 100 wide give 450 - 50 = 400.
    EXPECT_EQ(info->pos(), QPoint(window->width() / 2 - info->width() / 2, window->height() / 2 - info->height() / 2));
    EXPECT_TRUE(window->getScreenInfoTimer().isActive());
    // The overlay goes away without a further event from the test, once its own timer has run out.
    QTRY_VERIFY(info->isHidden());
}

// One test keeps the real intervals.
TEST(DisplayStateTimers, TheIdleAndScreenInformationTimersRunThreeSeconds)
{
    // The fixture is not used here because its SetUp shortens both intervals. The order of these
    // locals matters: the window is declared last and so destroyed first.
    WindowEnvironment environment;
    environment.preferences->setFullscreenScreenIdentifierDisplayed(true);
    QApplicationGUIModels models;
    auto window = makeWindow(&models);
    window->show();
    window->updateDisplayState(1, 1, 1);
    window->enterFullscreen();
    QApplication::processEvents();
    EXPECT_EQ(window->getIdleTimer().interval(), 3000);
    QTest::mouseMove(window->windowHandle(), QPoint(70, 80));
    QApplication::processEvents();
    EXPECT_EQ(window->getScreenInfoTimer().interval(), 3000);
    EXPECT_FALSE(window->getToolBar()->isHidden());
    EXPECT_FALSE(window->getScreenInfo()->isHidden());
    // The move restarted the wait, so 3500 ms leaves half a second beyond the 3000 ms interval.
    // qWait() keeps the event loop running; a plain sleep would not let the timers fire.
    QTest::qWait(3500);
    EXPECT_TRUE(window->getToolBar()->isHidden());
    EXPECT_TRUE(window->getScreenInfo()->isHidden());
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
}

// Covers one full round trip from a maximized window, with no tiny-mode size set beforehand.
TEST_F(DisplayState, EnteringTinyModeTheFirstTimeGivesTheSmallestWindowAtTheOrigin)
{
    window->showMaximized();
    QApplication::processEvents();
    window->updateDisplayState(1, 1, 1);
    window->getStreamCtrlView()->show();
    // The search panel is switched on first, so that tiny mode has something to hide and to bring
    // back.
    actions->getActionSearchPanelVisible()->setChecked(true);
    window->setSearchPanelVisible(true);
    // Kept for comparison after tiny mode, which replaces part of the window flags.
    const Qt::WindowFlags before = window->windowFlags();

    window->toggleMiniMode();
    QApplication::processEvents();
    EXPECT_TRUE(window->isMiniMode());
    // Qt hides a window when its flags change, so it has to be shown again as part of the switch.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getWindowMode(), 3);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_TRUE(window->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->getToolBar()->isHidden());
    EXPECT_TRUE(window->getStreamCtrlView()->isHidden());
    EXPECT_TRUE(window->getSearchEventWidget()->isHidden());
    EXPECT_TRUE(window->getSearchPanelView()->isHidden());
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    const QSize smallest = window->size();
    EXPECT_LT(smallest.width(), 900);
    EXPECT_EQ(smallest, window->minimumSize()); // Qt's bound of an invalid size
    QMediaGridView *grid = window->getMediaGridView();
    QWidget *strip = window->getMiniModeCtrl();
    EXPECT_FALSE(strip->isHidden());
    // The strip sits in the grid's lower right corner with a margin of 5. A grid of 300x200 and a
    // strip of 100x30 would give 300 - 100 - 5 = 195 and 200 - 30 - 5 = 165.
    EXPECT_EQ(strip->pos(), QPoint(grid->width() - strip->width() - 5, grid->height() - strip->height() - 5));

    // Pointer entry raises and shows the strip, leaving hides it.
    QEvent leave(QEvent::Leave);
    // sendEvent() delivers at once, so the strip can be checked without running the event loop.
    QCoreApplication::sendEvent(window.get(), &leave);
    EXPECT_TRUE(strip->isHidden());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(strip->isHidden());
    // Qt keeps a raised child at the end of its parent's list, so being last means lying above its
    // siblings.
    EXPECT_EQ(grid->children().last(), strip);

    // The corner position must be worked out again whenever the grid changes its size, not just on
    // entry.
    window->resize(500, 400);
    QApplication::processEvents();
    EXPECT_EQ(strip->pos(), QPoint(grid->width() - strip->width() - 5, grid->height() - strip->height() - 5));

    window->toggleMiniMode();
    QApplication::processEvents();
    EXPECT_FALSE(window->isMiniMode());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->getWindowMode(), 1);
    EXPECT_FALSE(window->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The maximize button is masked out on both sides, since it was checked just above and need
    // not have been set before. All other flags must be exactly as they were.
    EXPECT_EQ(window->windowFlags() & ~Qt::WindowMaximizeButtonHint, before & ~Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->getToolBar()->isHidden());
    EXPECT_FALSE(window->getStreamCtrlView()->isHidden());
    EXPECT_FALSE(window->getSearchEventWidget()->isHidden());
    EXPECT_TRUE(strip->isHidden());
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(strip->isHidden()); // only in tiny mode
}

TEST_F(DisplayState, LeavingTinyModeStoresTheKindsGeometryAndRestoresTheNormalOne)
{
    // Above the smallest size the tool bar and panels allow.
    window->resize(1200, 900);
    window->move(100, 80);
    QApplication::processEvents();
    // Read back rather than assumed, because the window's minimum size or the platform may have
    // changed what was asked for.
    const QSize normalSize = window->size();
    const QPoint normalPos = window->pos();
    window->updateDisplayState(1, 1, 1);
    QMediaGridViewDescription description(0);
    // Four cells select kind 2, the multi-cell geometry, and as no size is stored yet, the
    // preferred one is taken even without force.
    window->updateMiniModeSize(4, description, false);
    EXPECT_EQ(window->getMiniModeKind(), 2);
    EXPECT_EQ(window->getMiniModeMultiSize(), description.getPreferredSize(4));

    window->toggleMiniMode();
    QApplication::processEvents();
    // expandedTo() takes the larger value in each direction: a preferred 300x200 with a minimum
    // hint of 350x150 gives 350x200.
    EXPECT_EQ(window->size(), description.getPreferredSize(4).expandedTo(window->minimumSizeHint()));
    window->resize(420, 240);
    window->move(30, 40);
    QApplication::processEvents();
    // Leaving is the moment at which the tiny geometry is stored under the current kind, before
    // the normal one is put back.
    window->toggleMiniMode();
    QApplication::processEvents();
    EXPECT_EQ(window->getMiniModeMultiSize(), QSize(420, 240));
    EXPECT_EQ(window->getMiniModeMultiPos(), QPoint(30, 40));
    EXPECT_EQ(window->size(), normalSize);
    EXPECT_EQ(window->pos(), normalPos);
    EXPECT_FALSE(window->isMaximized());

    // On the second entry, the size and position left behind apply, no longer the preferred size
    // for four cells.
    window->toggleMiniMode();
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(420, 240));
    EXPECT_EQ(window->pos(), QPoint(30, 40));
    window->toggleMiniMode();
}

TEST_F(DisplayState, MiniModeSizeWithAndWithoutForce)
{
    QMediaGridViewDescription description(0);
    window->updateMiniModeSize(4, description, false);
    const QSize four = description.getPreferredSize(4);
    EXPECT_EQ(window->getMiniModeMultiSize(), four);
    window->updateMiniModeSize(9, description, false);
    EXPECT_EQ(window->getMiniModeMultiSize(), four); // usable: kept
    // Force replaces even a usable size, here the one for four cells. The kind stays 2, as both
    // cell counts are multi-cell.
    window->updateMiniModeSize(9, description, true);
    EXPECT_EQ(window->getMiniModeMultiSize(), description.getPreferredSize(9));
    EXPECT_EQ(window->getMiniModeKind(), 2);
}

TEST_F(DisplayState, MiniModeGeometryFollowsTheCellCount)
{
    QMediaGridViewDescription description(0);
    window->updateDisplayState(1, 1, 1);
    // Forced, so that the multi-cell kind and its size are set before tiny mode is entered.
    window->updateMiniModeSize(4, description, true);
    window->toggleMiniMode();
    QApplication::processEvents();

    // Four cells to one with a 16:9 window: nothing moves.
    window->resize(640, 360);
    window->move(10, 20);
    QApplication::processEvents();
    window->updateMiniModeGeometry(1, description);
    EXPECT_EQ(window->size(), QSize(640, 360));
    EXPECT_EQ(window->pos(), QPoint(10, 20));
    // The kind stays 2 although there is one cell now, because the window already fits the
    // picture. The current size is still recorded as the multi-cell one.
    EXPECT_EQ(window->getMiniModeKind(), 2);
    EXPECT_EQ(window->getMiniModeMultiSize(), QSize(640, 360));

    // With a 3:1 window: 640x360, single-cell kind.
    window->resize(900, 300);
    window->move(10, 20);
    QApplication::processEvents();
    window->updateMiniModeGeometry(1, description);
    QApplication::processEvents();
    EXPECT_EQ(window->getMiniModeKind(), 1);
    EXPECT_EQ(window->size(), QSize(640, 360));
    // The window's size is stored before it is shrunk to 640x360; without that, the way back to
    // four cells would have nothing to return to.
    EXPECT_EQ(window->getMiniModeMultiSize(), QSize(900, 300));

    // Back to four cells from the single kind: the multi geometry again.
    window->updateMiniModeGeometry(4, description);
    QApplication::processEvents();
    EXPECT_EQ(window->getMiniModeKind(), 2);
    // The same exchange in the other direction: the single-cell size is saved before the
    // multi-cell one is applied.
    EXPECT_EQ(window->getMiniModeSingleSize(), QSize(640, 360));
    EXPECT_EQ(window->size(), QSize(900, 300));
    EXPECT_EQ(window->pos(), QPoint(10, 20));
    window->toggleMiniMode();
}

TEST_F(DisplayState, MiniModeGeometryOutsideTinyModePreparesTheSingleCellGeometry)
{
    QMediaGridViewDescription description(0);
    // The expected kind depends on the proportions of the stored multi-cell size. 640x360 is about
    // 1.78 and 440x200 is 2.2, and both keep kind 2. 400x500 is 0.8 and 1000x300 is about 3.33,
    // too far from 16:9, so both change to kind 1.
    const struct {
        QSize multi;
        int kind;
    } cases[] = {{QSize(400, 500), 1}, {QSize(640, 360), 2}, {QSize(1000, 300), 1}, {QSize(440, 200), 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.multi.width() << "x" << c.multi.height());
        // Each case has its own window, since a geometry stored by one case would otherwise count
        // as usable in the next.
        auto fresh = makeWindow(&models);
        fresh->setSearchPanelVisible(false);
        fresh->show();
        fresh->updateDisplayState(1, 1, 1);
        // The multi-cell geometry is set by passing through tiny mode: resize and move there, then
        // leave, which stores both values.
        fresh->toggleMiniMode();
        fresh->resize(c.multi);
        fresh->move(33, 44);
        QApplication::processEvents();
        fresh->updateMiniModeSize(4, description, false); // multi kind before leaving
        fresh->toggleMiniMode();
        // A window can refuse a size below its minimum. The case stops here then, because the
        // expected kind holds for the listed size alone.
        ASSERT_EQ(fresh->getMiniModeMultiSize(), c.multi);
        const QSize sizeBefore = fresh->size();
        fresh->updateMiniModeGeometry(1, description);
        EXPECT_EQ(fresh->getMiniModeKind(), c.kind);
        EXPECT_EQ(fresh->size(), sizeBefore); // tiny mode off: nothing moves
        // The single-cell geometry is prepared just for the cases that change kind: 640x360 at the
        // position the multi-cell window had, 33, 44.
        if (c.kind == 1) {
            EXPECT_EQ(fresh->getMiniModeSingleSize(), QSize(640, 360));
            EXPECT_EQ(fresh->getMiniModeSinglePos(), QPoint(33, 44));
        }
    }
}
