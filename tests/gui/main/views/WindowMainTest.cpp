// The main window as built: title, tool bar, splitter, dock, dialogs, start
// state, the small operations and where the operator's input goes.
#include "WindowMainSupport.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QBookMarkDialog.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/search/views/QSearchEventListView.h"
#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QLineEditDialogs.h"
#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace WindowMainTest;

// Members are built in the order written: the names, icons and preferences are in place before the
// models, and are put back after the models are gone. Windows are locals of the tests, so they go
// before both.
class WindowMain : public ::testing::Test
{
protected:
    WindowEnvironment environment;
    QApplicationGUIModels models;
};

namespace
{

// Gives the action behind a tool bar entry that is shown as a tool button. An index out of range
// yields a null action, hence no widget and a null result, so a wrong entry fails the comparison
// instead of crashing.
QAction *defaultActionOf(QToolBar *bar, int entry)
{
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(bar->actions().value(entry)));
    return button ? button->defaultAction() : nullptr;
}

} // namespace

TEST_F(WindowMain, TitleToolBarEntriesInOrderAndTheirStates)
{
    // Both kinds of session share the first 14 entries; the user session adds one more at index
    // 14.
    for (bool session : {false, true}) {
        SCOPED_TRACE(session);
        auto window = makeWindow(&models, session);
        QApplicationActions *a = window->getApplicationActions();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Talvenor - Talvenor Viewer - v4.4.1"));
        QToolBar *bar = window->findChild<QToolBar *>(QStringLiteral("mainMenuBar"));
        ASSERT_EQ(bar, window->getToolBar());
        EXPECT_EQ(window->toolBarArea(bar), Qt::LeftToolBarArea);
        EXPECT_FALSE(bar->isMovable());
        EXPECT_FALSE(bar->isFloatable());
        EXPECT_EQ(bar->iconSize(), QSize(32, 32));
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(bar->contextMenuPolicy(), Qt::PreventContextMenu);
        EXPECT_EQ(bar->windowTitle(), QStringLiteral("Talvenor Viewer"));
        const QList<QAction *> entries = bar->actions();
        // The test stops here on a wrong count, because the fixed indexes below rely on it.
        ASSERT_EQ(entries.size(), session ? 15 : 14);
        const QList<QAction *> styled{a->getActionViewMediaList(), a->getActionViewBack(), a->getActionViewServers(),
                                      a->getActionOpenFile()};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(defaultActionOf(bar, i), styled[i]) << i;
        // The separators at 4 and 11 are widgets of their own, not plain separator actions, so
        // they are told by their class.
        EXPECT_TRUE(qobject_cast<QLineSeparator *>(bar->widgetForAction(entries[4])));
        EXPECT_EQ(defaultActionOf(bar, 5), a->getActionVideoPlay());
        // This entry is the dock's own toggle action: its checked state and the visibility of the
        // control bar stay in step through QDockWidget.
        EXPECT_EQ(defaultActionOf(bar, 6), window->getStreamCtrlView()->toggleViewAction());
        EXPECT_EQ(defaultActionOf(bar, 6)->text(), QStringLiteral("Control"));
        EXPECT_EQ(defaultActionOf(bar, 7), a->getActionVideoFullscreen());
        EXPECT_EQ(defaultActionOf(bar, 8), a->getActionVideoMiniMode());
        // Entries 9 and 10 are compared as actions because each holds a group of buttons, so there
        // is no single default action to ask for.
        EXPECT_EQ(entries[9], window->getFitWindowGroupAction());
        EXPECT_EQ(entries[10], window->getMultiScreenGroupAction());
        EXPECT_TRUE(qobject_cast<QLineSeparator *>(bar->widgetForAction(entries[11])));
        EXPECT_EQ(defaultActionOf(bar, 12), a->getActionPreferences());
        EXPECT_EQ(defaultActionOf(bar, 13), a->getActionQuit());
        EXPECT_EQ(window->getBackButton(), bar->widgetForAction(entries[1]));
        EXPECT_EQ(window->getPlayButton(), bar->widgetForAction(entries[5]));
        // Leaves out 4, 9, 10 and 11, the two separators and the two groups, which are not single
        // tool buttons.
        for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 12, 13}) {
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(entries[i]));
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << i;
            EXPECT_EQ(button->iconSize(), QSize(32, 32)) << i;
            EXPECT_EQ(button->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding) << i;
        }
        // findChildren returns the direct children in the order they were added, so comparing the
        // lists checks the order of the buttons as well as their actions.
        QList<QAction *> fit;
        for (QToolButton *b : bar->widgetForAction(entries[9])->findChildren<QToolButton *>())
            fit << b->defaultAction();
        EXPECT_EQ(fit, (QList<QAction *>{a->getActionVideoFitWindow(), a->getActionVideoKeepAspectRatio()}));
        QWidget *multi = bar->widgetForAction(entries[10]);
        QList<QAction *> group;
        for (QToolButton *b : multi->findChildren<QToolButton *>())
            group << b->defaultAction();
        EXPECT_EQ(group,
                  (QList<QAction *>{a->getActionWindowGroupVideoFullscreen(), a->getActionWindowGroupVideoStop()}));
        ASSERT_NE(multi->findChild<QLabel *>(), nullptr);
        EXPECT_EQ(multi->findChild<QLabel *>()->text(), QStringLiteral("Multi screen"));
        if (session) {
            QWidget *last = bar->widgetForAction(entries[14]);
            auto *layout = qobject_cast<QVBoxLayout *>(last->layout());
            ASSERT_NE(layout, nullptr);
            ASSERT_EQ(layout->count(), 2);
            // The spacer comes before the button in the vertical layout, which places the session
            // button below it.
            EXPECT_NE(layout->itemAt(0)->spacerItem(), nullptr);
            auto *button = qobject_cast<QToolButton *>(layout->itemAt(1)->widget());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->defaultAction(), a->getActionUserSessionStatus());
        }
        // Right after construction these four actions are disabled, whichever kind of session was
        // asked for.
        EXPECT_FALSE(a->getActionVideoStop()->isEnabled());
        EXPECT_FALSE(a->getActionVideoFullscreen()->isEnabled());
        EXPECT_FALSE(a->getActionVideoMiniMode()->isEnabled());
        EXPECT_FALSE(a->getActionVideoPlay()->isEnabled());
        EXPECT_EQ(window->isUserSessionMode(), session);
    }
}

// The window is not shown here, so isVisible() would be false for its children whatever their
// state; isHidden() tells which of them were explicitly hidden.
TEST_F(WindowMain, SplitterDockDialogsAndStartState)
{
    auto window = makeWindow(&models);
    QSplitter *splitter = window->findChild<QSplitter *>(QStringLiteral("StreamGridSplitter"));
    ASSERT_EQ(splitter, window->getStreamGridSplitter());
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    EXPECT_FALSE(splitter->childrenCollapsible());
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0), window->getMediaGridView());
    EXPECT_EQ(window->getMediaGridView()->getGridIndex(), 0);
    QWidget *search = splitter->widget(1);
    EXPECT_EQ(search->objectName(), QStringLiteral("SearchEventWidget"));
    EXPECT_EQ(search, window->getSearchEventWidget());
    EXPECT_EQ(search->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    // The minimum width is that of the longest result line in a 7-point label font. It is measured
    // here with the same font rather than written as pixels, so it holds whatever font the
    // platform supplies.
    QFont font = QApplication::font("QLabel");
    font.setPointSize(7);
    EXPECT_EQ(search->minimumWidth(),
              QFontMetrics(font).horizontalAdvance("00000 events from 00/00/0000 00:00:00 to 00/00/0000 00:00:00"));
    EXPECT_TRUE(search->isAncestorOf(window->getSearchPanelView()));

    QStreamCtrlView *dock = window->getStreamCtrlView();
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    EXPECT_EQ(dock->allowedAreas(), Qt::BottomDockWidgetArea);
    EXPECT_EQ(dock->features(), QDockWidget::DockWidgetClosable);
    EXPECT_TRUE(dock->isHidden());
    // A control's enabled state is readable although the dock that holds it is hidden.
    EXPECT_FALSE(dock->getPlayButton()->isEnabled()); // its controls disabled
    EXPECT_EQ(dock->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(dock->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    EXPECT_TRUE(ViewsTest::isIcon(dock->toggleViewAction()->icon(), "styled-show-control-bar"));
    EXPECT_EQ(window->tabPosition(Qt::BottomDockWidgetArea), QTabWidget::West);

    EXPECT_EQ(window->getIdentifierCallDialog()->windowTitle(), QStringLiteral("Identifier call"));
    EXPECT_EQ(window->getIdentifierCallDialog()->parentWidget(), window.get());
    EXPECT_EQ(window->getBookMarkDialog()->parentWidget(), window.get());
    EXPECT_EQ(window->getGUIModels(), &models);

    // View mode 2 goes with the checked media list action, the visible media selector and the
    // hidden splitter and servers view checked below.
    EXPECT_EQ(window->getViewMode(), 2);
    EXPECT_EQ(window->getPlayState(), 3);
    EXPECT_EQ(window->getWindowMode(), 1);
    EXPECT_FALSE(window->isVideoViewMode());
    EXPECT_TRUE(window->getApplicationActions()->getActionViewMediaList()->isChecked());
    EXPECT_TRUE(splitter->isHidden());
    EXPECT_FALSE(window->getMediaSelectorView()->isHidden());
    EXPECT_TRUE(window->getServersView()->isHidden());
    EXPECT_TRUE(window->getMiniModeCtrl()->isHidden());
    // The mini-mode controls are a child of the grid, so they lie over it and move with it instead
    // of taking room in a layout.
    EXPECT_EQ(window->getMiniModeCtrl()->parentWidget(), window->getMediaGridView());
    EXPECT_EQ(window->getMiniModeCtrl()->width(), 80);
    EXPECT_TRUE(window->getScreenInfo()->isHidden());
    // With tracking on, a widget gets mouse moves while no button is pressed; the central widget
    // needs its own setting because it covers the window.
    EXPECT_TRUE(window->hasMouseTracking());
    EXPECT_TRUE(window->centralWidget()->hasMouseTracking());
    EXPECT_FALSE(window->isMiniMode());
    EXPECT_FALSE(window->isFullscreenMouseTracking());
}

TEST_F(WindowMain, WithoutASystemTrayThereIsNoTrayIconAndItsOperationsOnlyLog)
{
    // The expectations hold only where no tray exists, so the test stops at once on a platform
    // that has one.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    auto window = makeWindow(&models);
    EXPECT_EQ(window->getTrayIcon(), nullptr);
    EXPECT_EQ(window->findChild<QSystemTrayIcon *>(), nullptr);
    // The capture starts after the window is built, so the counts below cover the tray calls and
    // not messages from construction.
    QtMessageCapture messages;
    window->showTrayMessage(QStringLiteral("Command service started"), false);
    // There is no icon to show, so the call has to cope with the null tray icon checked above.
    window->setTrayIconVisible(true);
    EXPECT_EQ(messages.count(QtInfoMsg, QStringLiteral("[GUI] Tray message: Command service started")), 1);
    // An information goes to the log only: the window gains no status area for it.
    EXPECT_EQ(window->findChild<QStatusBar *>(), nullptr);
    EXPECT_EQ(window->trayNoticeText(), QString());
}

// Without a tray, a warning would go unseen: the status area shows it, once, until another replaces it.
TEST_F(WindowMain, WithoutASystemTrayAWarningStaysInTheStatusAreaOnce)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    auto window = makeWindow(&models);
    // A label reports itself visible only when its window is shown too, which the check of the
    // notice depends on.
    window->show();
    QtMessageCapture messages;
    const QString taken = QStringLiteral("The command service could not start on port 25001");
    // The same warning twice and then an information: the two warnings are both logged, share one
    // label, and the information leaves that label as it was.
    window->showTrayMessage(taken, true);
    window->showTrayMessage(taken, true);
    window->showTrayMessage(QStringLiteral("Command service started on port 25002"), false);
    EXPECT_EQ(messages.count(QtInfoMsg, QStringLiteral("[GUI] Tray message: ") + taken), 2);
    EXPECT_EQ(window->trayNoticeText(), taken);
    const QList<QLabel *> notices = window->findChildren<QLabel *>(QStringLiteral("trayNotice"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front()->isVisible());
    EXPECT_EQ(notices.front()->text(), taken);
    // QMainWindow::statusBar() creates a bar when there is none, so findChild first proves that
    // the warning had already brought one.
    ASSERT_NE(window->findChild<QStatusBar *>(), nullptr);
    EXPECT_TRUE(window->statusBar()->isAncestorOf(notices.front()));
    // A later warning takes its place.
    window->showTrayMessage(QStringLiteral("Partner lost"), true);
    EXPECT_EQ(window->trayNoticeText(), QStringLiteral("Partner lost"));
    // The new text went into the existing label; a second label would make this count 2.
    EXPECT_EQ(window->findChildren<QLabel *>(QStringLiteral("trayNotice")).size(), 1);
}

// Nothing stored: the panel's size hint; a stored width is kept unless it
// would cut the panel's controls; one wider than the splitter leaves the grid
// nothing (in a mode without the event player, whose height follows the width).
TEST_F(WindowMain, SplitterSizesFollowTheStoredSearchPanelWidth)
{
    // The window is 1000 px wide, so 500 fits beside the grid while 5000 exceeds whatever the
    // splitter can offer.
    const struct {
        int stored;
        const char *name;
    } cases[] = {{0, "none"}, {120, "too narrow"}, {500, "some"}, {5000, "wider than the splitter"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the window is built, so the width is in place whenever the window reads
        // it.
        environment.preferences->setSearchPanelWidth(c.stored);
        auto window = makeWindow(&models);
        window->setViewMode(1);
        window->resize(1000, 700);
        window->show();
        window->getSearchPanelView()->setSearchMode(1, QStringLiteral("Area"));
        window->setSearchPanelVisible(true);
        // Pending layout and show events run first, so that the splitter has its real width when
        // the sizes are shared out.
        QApplication::processEvents();
        QSplitter *splitter = window->getStreamGridSplitter();
        window->layoutStreamGridSplitter();
        const QList<int> sizes = splitter->sizes();
        // The two panes share the splitter's width less its handle: 900 px with a 5 px handle
        // leaves 895 for both.
        const int available = splitter->width() - splitter->handleWidth();
        const QSearchPanelView *panel = window->getSearchPanelView();
        if (c.stored == 0) {
            // With nothing stored, both the panel's hint and the container's minimum are lower
            // bounds, and the grid gets the rest.
            EXPECT_GE(sizes[1], panel->sizeHint().width());
            EXPECT_GE(sizes[1], window->getSearchEventWidget()->minimumWidth());
            EXPECT_EQ(sizes[0], available - sizes[1]);
            // The panel off, as the preferences leave it: the grid takes all.
            window->setSearchPanelVisible(false);
            QApplication::processEvents();
            window->layoutStreamGridSplitter();
            // The handle disappears together with the hidden pane, so the grid is compared with
            // the full width, not with the width less the handle.
            EXPECT_EQ(splitter->sizes()[0], splitter->width());
        } else if (c.stored == 120) {
            // The stored 120 is raised to at least what the panel needs for its controls, and the
            // grid gives up the difference.
            EXPECT_GE(sizes[1], panel->minimumSizeHint().width());
            EXPECT_EQ(sizes[0], available - sizes[1]);
        } else if (c.stored == 500) {
            // A width between the panel's minimum and the splitter's room is taken exactly: of 895
            // px available, the grid would keep 395.
            EXPECT_EQ(sizes[1], 500);
            EXPECT_EQ(sizes[0], available - 500);
        } else {
            // A width beyond the available room is cut to it, which leaves the grid 0 rather than
            // a negative size.
            EXPECT_EQ(sizes[0], 0);
            EXPECT_EQ(sizes[1], available);
        }
    }
}

// The search panel in each of its modes, shown in a window that fills its
// screen (the offscreen platform's), never makes the window grow past the
// screen's available area: the control bar and the panel's own buttons stay
// on the screen.
TEST_F(WindowMain, TheSearchPanelNeverMakesTheWindowTallerThanItsScreen)
{
    // A wide panel: its player keeps its aspect ratio, so its height follows the width.
    environment.preferences->setSearchPanelWidth(600);
    auto window = makeWindow(&models);
    window->setViewMode(1);
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    // The window starts 40 px below the available height, so growth within those 40 px still
    // passes and only going past the screen fails.
    window->resize(available.width(), available.height() - 40);
    window->show();
    QApplication::processEvents();
    QSearchPanelView *panel = window->getSearchPanelView();
    // The modes follow one another in the same window, and a window that a tall layout has
    // stretched does not shrink by itself, so growth caused by one mode stays visible in the next.
    for (int mode = 0; mode <= 8; ++mode) {
        SCOPED_TRACE(mode);
        panel->setSearchMode(mode, QStringLiteral("Externals events"));
        window->setSearchPanelVisible(true);
        window->layoutStreamGridSplitter();
        QApplication::processEvents();
        EXPECT_LE(window->height(), available.height());
        // The minimum hint is checked as well as the present height: a hint taller than the screen
        // would push the window past it at a later layout.
        EXPECT_LE(window->minimumSizeHint().height(), available.height());
    }
}

// The search panel as the operator opens it, in each search mode, on a large
// and a small window, with no stored width, a stored width too small for it
// and a wide one, opened in the video view or in the media list before the
// video view shows, then dragged as narrow as the operator can: its close
// button and, where the mode shows it, Play lie in the part of the panel on
// screen, the result table shows at least five rows, and on the large window
// the grid keeps at least half the width.
TEST_F(WindowMain, TheSearchPanelKeepsItsControlsInSightAndTheGridItsShare)
{
    // Forty rows are more than the table has to show, so the row count below is limited by the
    // table's height and not by the data. The model is declared outside the loops and so outlives
    // every window that displays it.
    QStandardItemModel results;
    for (int row = 0; row < 40; ++row)
        results.appendRow(new QStandardItem(QStringLiteral("Motion detection")));
    const QSize windows[] = {{1920, 1080}, {1280, 720}};
    // Three widths, two sizes and two ways of opening make 12 windows; with seven modes and a
    // check before and after the drag, that is 168 checks, which is why the trace names the
    // combination.
    for (const int stored : {0, 120, 600}) {
        for (const QSize &size : windows) {
            for (const bool inTheList : {false, true}) {
                SCOPED_TRACE(QStringLiteral("stored %1 at %2x%3%4")
                                 .arg(stored)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(inTheList ? QStringLiteral(", opened in the media list") : QString())
                                 .toStdString());
                environment.preferences->setSearchPanelWidth(stored);
                auto window = makeWindow(&models);
                QSearchPanelView *panel = window->getSearchPanelView();
                panel->setEventListModels(&results, &results);
                panel->setDisplayMode(0);
                // The panel starts hidden, so the first mode opens it from nothing; later modes
                // find it already open and with the splitter as the last drag left it.
                window->setSearchPanelVisible(false);
                window->resize(size);
                window->show();
                window->setViewMode(ViewMode::Video);
                QApplication::processEvents();
                QSplitter *splitter = window->getStreamGridSplitter();
                // A widget inside a scroll area is a child of the viewport, whose parent is the
                // scroll area itself, hence the two steps up.
                auto *scroll = qobject_cast<QScrollArea *>(panel->parentWidget()->parentWidget());
                ASSERT_NE(scroll, nullptr);
                for (int mode = 1; mode <= 8; ++mode) {
                    if (mode == 7)
                        continue; // the heat map has no panel
                    SCOPED_TRACE(mode);
                    // A failed ASSERT in here leaves just the lambda, so the loop goes on to the
                    // next check and reports it under its own trace.
                    const auto expectInSight = [&](const char *when) {
                        SCOPED_TRACE(when);
                        // Handling one layout request can post another, for instance when a resize
                        // changes a child's height, so the events are run three times before
                        // measuring.
                        for (int i = 0; i < 3; ++i)
                            QApplication::processEvents();
                        // The part of the panel that can be seen, in window coordinates: the
                        // scroll area's viewport, clipped to the window in case it reaches past
                        // the edge.
                        const QRect shown =
                            QRect(scroll->viewport()->mapTo(window.get(), QPoint(0, 0)), scroll->viewport()->size())
                                .intersected(window->rect());
                        QList<QWidget *> controls{panel->getCloseButton()};
                        if (mode == 5)
                            controls << panel->getPlayEventButton();
                        for (QWidget *control : controls) {
                            // A control scrolled out of the viewport still counts as visible for
                            // Qt, so this check is followed by one on its position.
                            ASSERT_TRUE(control->isVisible());
                            const QRect at(control->mapTo(window.get(), QPoint(0, 0)), control->size());
                            // The whole rectangle has to lie inside, so a button cut at its edge
                            // fails too.
                            EXPECT_TRUE(shown.contains(at))
                                << control->metaObject()->className() << " at " << at.x() << "," << at.y() << " "
                                << at.width() << "x" << at.height() << " outside " << shown.x() << "," << shown.y()
                                << " " << shown.width() << "x" << shown.height();
                        }
                        QTreeView *table = panel->getEventListView()->getTreeView();
                        ASSERT_TRUE(table->isVisible());
                        // sizeHintForRow gives -1 without a model; the check after it also keeps
                        // the division below from running on zero.
                        const int rowHeight = table->sizeHintForRow(0);
                        ASSERT_GT(rowHeight, 0);
                        const int tableTop = table->viewport()->mapTo(window.get(), QPoint(0, 0)).y();
                        // QRect::bottom() is the last row of pixels inside, so 1 is added to get
                        // the edge after it. With the table from 300 to 420 and the visible part
                        // ending at 400, the bottom is 400.
                        const int tableBottom = std::min(tableTop + table->viewport()->height(), shown.bottom() + 1);
                        // Whole rows only: 100 px at 18 px a row gives 5 and passes, while 89 px
                        // gives 4 and fails.
                        EXPECT_GE((tableBottom - tableTop) / rowHeight, 5) << "rows of " << rowHeight << " px";
                        // The grid's half share is asked on the large window alone; on 1280 px the
                        // panel's controls may take more than half.
                        if (size.width() == 1920)
                            EXPECT_GE(splitter->sizes().value(0), splitter->width() / 2)
                                << "grid " << splitter->sizes().value(0) << " of " << splitter->width();
                    };
                    // Opening the panel from the media list changes it while the splitter is
                    // hidden, so the sizes have to be right once the video view brings the
                    // splitter back.
                    if (inTheList)
                        window->setViewMode(ViewMode::MediaList);
                    panel->setSearchMode(mode, QStringLiteral("Externals events"));
                    window->setSearchPanelVisible(true);
                    if (inTheList)
                        window->setViewMode(ViewMode::Video);
                    expectInSight("opened");

                    // The handle dragged until the panel would be 40 px wide.
                    QWidget *handle = splitter->handle(1);
                    const QPoint from = handle->rect().center();
                    // The panel is on the right, so moving the handle right narrows it: from 600
                    // px a move of 560 would leave 40. The panes cannot collapse, so the drag ends
                    // at the panel's minimum width.
                    const QPoint to = from + QPoint(splitter->sizes().value(1) - 40, 0);
                    // Takes the point in the handle's own coordinates and works out the global one
                    // at the time of sending, since the handle moves during the drag.
                    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                           Qt::MouseButtons buttons) {
                        QMouseEvent event(type, at, handle->mapToGlobal(at), button, buttons, Qt::NoModifier);
                        QApplication::sendEvent(handle, &event);
                    };
                    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
                    // A move has no button that caused it, but the left one is listed as held;
                    // without that the handle would not take it as a drag.
                    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
                    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
                    expectInSight("dragged");
                }
            }
        }
    }
}

// At start the panel is hidden (the stored visibility's default) while the
// window shows the media list: the video view then gives the grid the whole
// width, whatever width is stored for the panel.
TEST_F(WindowMain, TheHiddenSearchPanelLeavesTheGridTheWholeWidthAtStart)
{
    for (const int stored : {0, 500}) {
        SCOPED_TRACE(stored);
        environment.preferences->setSearchPanelWidth(stored);
        auto window = makeWindow(&models);
        window->resize(1280, 720);
        window->show();
        // The panel is hidden while the media list still shows, before the splitter has been laid
        // out, so the later switch to the video view has to honour a state set earlier.
        window->setSearchPanelVisible(false);
        window->setViewMode(ViewMode::Video);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        QSplitter *splitter = window->getStreamGridSplitter();
        ASSERT_TRUE(splitter->isVisible());
        EXPECT_FALSE(window->getSearchEventWidget()->isVisible());
        EXPECT_FALSE(window->getSearchPanelView()->isVisible());
        // Equal to the full splitter width, which leaves no room for a handle or for a strip
        // reserved from the stored 500.
        EXPECT_EQ(window->getMediaGridView()->width(), splitter->width());
        // Guards the equality above against passing on a splitter that was not laid out: of 1280
        // px, more than 1000 must remain beside the tool bar.
        EXPECT_GT(splitter->width(), 1000);
    }
}

TEST_F(WindowMain, ConnectionStatusTextsToolTipsAndIcons)
{
    auto window = makeWindow(&models, true);
    QAction *status = window->getApplicationActions()->getActionUserSessionStatus();
    window->updateConnectionStatus(true, QStringLiteral("operator"));
    EXPECT_EQ(status->text(), QStringLiteral("Connected"));
    EXPECT_EQ(status->toolTip(), QStringLiteral("Connected as operator"));
    EXPECT_TRUE(ViewsTest::isIcon(status->icon(), "emblem-personal-ok"));
    // The name is passed here too, but the texts for a lost connection do not contain it.
    window->updateConnectionStatus(false, QStringLiteral("operator"));
    EXPECT_EQ(status->text(), QStringLiteral("Disconnected"));
    EXPECT_EQ(status->toolTip(), QStringLiteral("Currently disconnected"));
    EXPECT_TRUE(ViewsTest::isIcon(status->icon(), "emblem-personal-nok"));
    // The direct setters replace what updateConnectionStatus wrote, and no further update comes in
    // between to undo them.
    window->setUserSessionStatusText(QStringLiteral("x"));
    window->setUserSessionStatusToolTip(QStringLiteral("y"));
    window->setUserSessionStatusVisible(false);
    EXPECT_EQ(status->text(), QStringLiteral("x"));
    EXPECT_EQ(status->toolTip(), QStringLiteral("y"));
    EXPECT_FALSE(status->isVisible());
}

TEST_F(WindowMain, SmallOperations)
{
    auto window = makeWindow(&models);
    window->show();
    QToolButton *back = window->getMiniModeCtrl()->backButton;
    ASSERT_NE(back, nullptr);
    // The window is shown, yet the mini-mode controls around the button are not, so the button's
    // own hidden flag is read instead of its visibility.
    EXPECT_TRUE(back->isHidden());
    window->setMiniModeBackButtonVisible(true);
    EXPECT_FALSE(back->isHidden());
    EXPECT_TRUE(ViewsTest::isIcon(back->icon(), "go-previous"));
    window->setMiniModeBackButtonVisible(false);
    EXPECT_TRUE(back->isHidden());

    window->setBackButtonEnabled(false);
    EXPECT_FALSE(window->getBackButton()->isEnabled());
    // Both the button and its tool bar entry are checked, since the entry is an action separate
    // from the button's default action.
    EXPECT_FALSE(window->getToolBar()->actions().at(1)->isEnabled());
    window->setBackButtonEnabled(true);
    EXPECT_TRUE(window->getBackButton()->isEnabled());

    window->setPlayButtonEnabled(true);
    EXPECT_TRUE(window->getApplicationActions()->getActionVideoPlay()->isEnabled());
    window->setPlayButtonEnabled(false);
    EXPECT_FALSE(window->getApplicationActions()->getActionVideoPlay()->isEnabled());

    window->setMultiScreenGroupVisible(false);
    EXPECT_FALSE(window->getMultiScreenGroupAction()->isVisible());

    window->setSearchPanelVisible(true);
    // The container in the splitter and the panel inside it are switched together; hiding the
    // panel alone would leave an empty pane beside the grid.
    EXPECT_FALSE(window->getSearchEventWidget()->isHidden());
    EXPECT_FALSE(window->getSearchPanelView()->isHidden());
    window->setSearchPanelVisible(false);
    EXPECT_TRUE(window->getSearchEventWidget()->isHidden());
    EXPECT_TRUE(window->getSearchPanelView()->isHidden());

    window->hideToolBar();
    EXPECT_TRUE(window->getToolBar()->isHidden());
}

// Each button follows its own preference; the group goes only with both.
TEST_F(WindowMain, FitWindowAndKeepAspectRatioButtonsAreHiddenEachOnItsOwn)
{
    auto window = makeWindow(&models);
    QWidget *group = window->getToolBar()->widgetForAction(window->getFitWindowGroupAction());
    // In order of creation: index 0 is the fit-window button and index 1 the keep-aspect-ratio
    // button.
    const QList<QToolButton *> buttons = group->findChildren<QToolButton *>();
    ASSERT_EQ(buttons.size(), 2);
    const struct {
        bool fit, keep;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // The same window serves all the cases, so the buttons also have to come back after being
    // hidden, as fit does between the second case and the third.
    for (const auto &c : cases) {
        // Either order of the two calls gives the same result.
        for (bool fitFirst : {true, false}) {
            if (fitFirst) {
                window->setFitWindowGroupVisible(c.fit);
                window->setKeepAspectRatioGroupVisible(c.keep);
            } else {
                window->setKeepAspectRatioGroupVisible(c.keep);
                window->setFitWindowGroupVisible(c.fit);
            }
            EXPECT_EQ(!buttons[0]->isHidden(), c.fit);
            EXPECT_EQ(!buttons[1]->isHidden(), c.keep);
            // The entry's visibility depends on both settings: with fit off and keep on it stays,
            // and it goes in the last case alone.
            EXPECT_EQ(window->getFitWindowGroupAction()->isVisible(), c.fit || c.keep);
        }
    }
}

TEST_F(WindowMain, CloseApplicationLogsAndEndsTheLoopWithZero)
{
    QtMessageCapture messages;
    // The application's own loop, which clears the quit request when it ends
    // (a local loop would leave it set for the next tests' loops).
    QTimer::singleShot(0, [] { EXPECT_TRUE(QWindowMain::closeApplication()); });
    // A safety stop: if the loop were not ended within 10 seconds, it would exit with 7 and fail
    // the comparison with 0 instead of hanging the run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(10000);
    // The zero-delay timer fires only once this loop runs, so the close request reaches a running
    // loop, whose exit code exec() then returns.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[GUI] Closing application")), 1);
}

TEST_F(WindowMain, WithAHandlerCloseAndKeysReachItFirst)
{
    auto window = makeWindow(&models);
    RecordingWindowHandler handler;
    window->setHandler(&handler);
    window->show();
    QTest::keyPress(window.get(), Qt::Key_F5);
    QTest::keyRelease(window.get(), Qt::Key_F5);
    EXPECT_EQ(handler.calls,
              (QStringList{QStringLiteral("press %1").arg(Qt::Key_F5), QStringLiteral("release %1").arg(Qt::Key_F5)}));
    handler.calls.clear();
    handler.ignoreClose = true;
    // The handler ignores the event, so close() reports false and the window remains; the same
    // window can then be closed below once the handler allows it.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    handler.ignoreClose = false;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    // The refused attempt and the accepted one each reached the handler exactly once.
    EXPECT_EQ(handler.calls, (QStringList{"close", "close"}));
}

TEST_F(WindowMain, GridZerosFocusAndResizeReachTheHandler)
{
    auto window = makeWindow(&models);
    RecordingWindowHandler handler;
    window->setHandler(&handler);
    QMediaGridView *grid = window->getMediaGridView();
    // The grid reports to a handler of its own, which passes focus and resize on to the window's
    // handler; without it the events sent below would go nowhere.
    ASSERT_NE(grid->getHandler(), nullptr);
    // Sent directly to the grid, the events are handled before sendEvent returns and need neither
    // a shown window nor a real focus change.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(grid, &focus);
    QResizeEvent resize(QSize(10, 10), QSize(5, 5));
    QCoreApplication::sendEvent(grid, &resize);
    EXPECT_EQ(handler.count("focus"), 1);
    // A lower bound, because a layout of the window can resize the grid as well; the focus event
    // comes only from the call above.
    EXPECT_GE(handler.count("resize"), 1);
    // After the window's handler is taken away, the same two events must pass without a call
    // through the null pointer and leave the list empty.
    window->setHandler(nullptr);
    handler.calls.clear();
    QCoreApplication::sendEvent(grid, &focus);
    QCoreApplication::sendEvent(grid, &resize);
    EXPECT_TRUE(handler.calls.isEmpty());
}

TEST_F(WindowMain, WithoutAHandlerTheWindowClosesAndKeysReachTheBaseOnly)
{
    auto window = makeWindow(&models);
    window->show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // Marked accepted beforehand, so that the false read afterwards must come from the handling of
    // the event.
    press.accept();
    QCoreApplication::sendEvent(window.get(), &press);
    EXPECT_FALSE(press.isAccepted()); // QWidget's own implementation ignores it
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowMain, AWindowMoveReachesEveryCellOfGridZero)
{
    auto window = makeWindow(&models);
    QMediaGridView *grid = window->getMediaGridView();
    // The grid is the parent and deletes the cells, so there is no delete here.
    auto *a = new MoveCountingCell(grid);
    auto *b = new MoveCountingCell(grid);
    grid->addMediaView(a);
    grid->addMediaView(b);
    QMoveEvent move(QPoint(10, 10), QPoint(0, 0));
    // One event must raise both counters by exactly one, which shows that the window goes through
    // the cells and does not stop at the first.
    QCoreApplication::sendEvent(window.get(), &move);
    EXPECT_EQ(a->moves, 1);
    EXPECT_EQ(b->moves, 1);
}

TEST_F(WindowMain, TheMouseWatcherReportsEveryMoveAndConsumesNothing)
{
    auto window = makeWindow(&models);
    RecordingWindowHandler handler;
    window->setHandler(&handler);
    const QPointF at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QEvent other(QEvent::User);
    // A bare QObject as the watched object shows that the filter goes by the type of the event and
    // not by the object it is meant for.
    QObject watched;
    // Returning false lets the event travel on to its receiver; true would take the mouse or the
    // keyboard away from the whole application, where the filter is installed.
    EXPECT_FALSE(window->eventFilter(&watched, &move));
    EXPECT_FALSE(window->eventFilter(&watched, &move));
    EXPECT_FALSE(window->eventFilter(&watched, &press));
    EXPECT_FALSE(window->eventFilter(&watched, &key));
    EXPECT_FALSE(window->eventFilter(&watched, &other));
    EXPECT_EQ(handler.calls, (QStringList{"mouse", "mouse"}));

    // The real road: the window system's move reaches the watcher installed on the application.
    window->show();
    QApplication::processEvents();
    // Showing the window can already bring mouse moves, so the list is emptied before the one that
    // counts.
    handler.calls.clear();
    // Given a QWindow instead of a widget, QTest sends the move through the window system's path,
    // so it passes the application's event filters as a real one does.
    QTest::mouseMove(window->windowHandle(), QPoint(40, 40));
    QApplication::processEvents();
    EXPECT_GE(handler.count("mouse"), 1);
}

TEST_F(WindowMain, TheThumbnailReachesTheSearchPanelsCanvasAndLeavingTheVideoViewResetsTheFilters)
{
    auto window = makeWindow(&models);
    window->resize(1200, 900);
    window->show();
    window->setViewMode(1);
    window->setSearchPanelVisible(true);
    QSearchPanelView *panel = window->getSearchPanelView();
    // Search mode 4 is one in which the thumbnail canvas shows; the assertions below stop the test
    // if it does not.
    panel->applySearchMode(4);
    QApplication::processEvents();
    QDefaultImageCanvas *canvas = panel->getThumbnailCanvasWidget();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->isVisible());
    // The picture has the canvas's own size and one opaque colour, so the centre pixel is the same
    // however the canvas fits it.
    auto picture = QSharedPointer<QImage>::create(canvas->size(), QImage::Format_RGB32);
    picture->fill(QColor(200, 10, 20));
    window->setSearchPanelThumbnail(picture);
    QApplication::processEvents();
    const QPoint centre = canvas->rect().center();
    EXPECT_EQ(canvas->grab().toImage().pixelColor(centre), QColor(200, 10, 20));

    // Both other views are tried, since leaving for the media list and leaving for the servers
    // have to clear the same things.
    for (int view : {2, 3}) {
        SCOPED_TRACE(view);
        window->setViewMode(1);
        // The picture and the filters are set again in each round, because the round before has
        // cleared them.
        window->setSearchPanelThumbnail(picture);
        panel->getLicensePlateEdit()->setText(QStringLiteral("AB-123-CD"));
        // Index 1 differs from the reset value 0, so the check below cannot pass on an untouched
        // box.
        panel->getLicensePlateToleranceBox()->setCurrentIndex(1);
        panel->getMinimalDurationBox()->setCurrentIndex(1);
        window->setViewMode(view);
        EXPECT_TRUE(panel->getLicensePlateEdit()->text().isEmpty());
        EXPECT_EQ(panel->getLicensePlateToleranceBox()->currentIndex(), 0);
        EXPECT_EQ(panel->getMinimalDurationBox()->currentIndex(), 0);
        // Back to the video view so that the canvas is painted again; only the absence of the old
        // colour is checked, not what replaces it.
        window->setViewMode(1);
        QApplication::processEvents();
        EXPECT_NE(canvas->grab().toImage().pixelColor(centre), QColor(200, 10, 20));
    }
    // The window hands out the list that belongs to its servers view, not a second one.
    EXPECT_EQ(window->getServersExportsListView(), window->getServersView()->getLocalExportsListView());
    EXPECT_NE(window->getServersExportsListView(), nullptr);
}
