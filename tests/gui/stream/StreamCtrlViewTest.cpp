// The stream control dock: its widget tree, the manual search steps, the
// current image time, page visibility and the control operations.
#include "gui/stream/QSignatureIcon.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/QWaitingSpinner.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "gui/widgets/timebar/QVolumeWidget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace
{

// Gives each test its own shown and activated dock, so search steps, image time and pages start
// from their defaults.
class Dock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dock.resize(1200, 260);
        dock.show();
        // Focus checks need an active window, and processing the events lets the show, layout and
        // activation take effect before a test reads positions or focus.
        QApplication::setActiveWindow(&dock);
        QCoreApplication::processEvents();
    }
    QString backwardLabel() const { return dock.getImageCtrlBar()->getBackwardStepLabel()->text(); }
    QString forwardLabel() const { return dock.getImageCtrlBar()->getForwardStepLabel()->text(); }

    QStreamCtrlView dock;
};

TEST_F(Dock, ConstructionTree)
{
    EXPECT_NE(dock.findChild<QWidget *>("FirstCtrlRow"), nullptr);
    EXPECT_EQ(dock.statusLabel()->objectName(), "playStatus");
    EXPECT_EQ(dock.errorLabel()->objectName(), "error");
    EXPECT_EQ(dock.getImageCtrlBar()->objectName(), "SecondCtrlRow");
    EXPECT_EQ(dock.getPreviousImageButton()->objectName(), "PreviousImageButton");
    EXPECT_EQ(dock.getNextImageButton()->objectName(), "NextImageButton");
    EXPECT_EQ(dock.tabWidget()->cornerWidget(Qt::TopRightCorner), dock.getImageCtrlBar());

    // The play tool bar's buttons in their order, then the other two bars.
    const QList<QAction *> actions = dock.playToolBar()->actions();
    // Asserted because the loop below indexes actions 0 to 5.
    ASSERT_EQ(actions.size(), 6);
    const QWidget *order[] = {dock.getPlayBackwardButton(), dock.getPreviousImageButton(), dock.getPlayButton(),
                              dock.getStopButton(),         dock.getNextImageButton(),     dock.getPlayForwardButton()};
    // A tool bar holds actions, not widgets, so the order is read from the actions and each is
    // mapped back to its widget.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dock.playToolBar()->widgetForAction(actions[i]), order[i]) << i;
    EXPECT_EQ(dock.playToolBar()->widgetForAction(dock.getStopAction()), dock.getStopButton());
    EXPECT_EQ(dock.playToolBar()->iconSize(), QSize(24, 24));
    EXPECT_EQ(dock.volumeToolBar()->widgetForAction(dock.volumeToolBar()->actions().at(1)), dock.getVolumeWidget());
    EXPECT_EQ(dock.dateToolBar()->widgetForAction(dock.getLiveAction()), dock.getLiveButton());
    const int playX = dock.playToolBar()->x();
    EXPECT_LT(playX, dock.volumeToolBar()->x());
    EXPECT_LT(dock.volumeToolBar()->x(), dock.dateToolBar()->x());
    EXPECT_LT(dock.signatureIcon()->x(), dock.statusLabel()->x());

    ASSERT_EQ(dock.tabWidget()->count(), 3);
    const char *titles[] = {"Recordings", "Control", "PTZ"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dock.tabWidget()->widget(i), dock.getPage(i));
        EXPECT_EQ(dock.tabWidget()->tabText(i), titles[i]);
        EXPECT_EQ(dock.getPageTitle(i), titles[i]);
        // The tab icon is not null but fully transparent, one pixel wide and 16 high, so it takes
        // up height without being seen.
        const QIcon icon = dock.tabWidget()->tabIcon(i);
        ASSERT_FALSE(icon.isNull());
        const QImage pixels = icon.pixmap(QSize(1, 16)).toImage();
        EXPECT_EQ(pixels.size(), QSize(1, 16));
        EXPECT_EQ(qAlpha(pixels.pixel(0, 8)), 0);
    }
    // An index outside 0 to 2, on either side, gives a null page and an empty title, so callers
    // can probe without a range check.
    EXPECT_EQ(dock.getPage(3), nullptr);
    EXPECT_EQ(dock.getPage(-1), nullptr);
    EXPECT_TRUE(dock.getPageTitle(3).isEmpty());
    EXPECT_EQ(dock.getPage(0), dock.getTimeBarView());
    EXPECT_EQ(dock.getPage(1), dock.getMediaView());
    EXPECT_EQ(dock.getPage(2), dock.getActionsView());
    EXPECT_EQ(dock.getTimeBar(), dock.getTimeBarView()->getTimeBar());

    EXPECT_EQ(backwardLabel(), "-4h");
    EXPECT_EQ(forwardLabel(), "+4h");
    EXPECT_EQ(dock.focusWidget(), dock.getLiveButton())
        << (dock.focusWidget() ? dock.focusWidget()->metaObject()->className() : "none");
    EXPECT_TRUE(dock.getStopButton()->isVisible());
    EXPECT_TRUE(dock.isPlayForward());
    EXPECT_FALSE(dock.isFilePlayback());
    EXPECT_TRUE(dock.getVolumeWidget()->isMuted());
    EXPECT_EQ(dock.getVolumeButton()->toolTip(), "Enable volume");
    // Started at -1 so that the zeros checked below must have been written by the call.
    qint64 seconds = -1;
    int microseconds = -1;
    dock.getCurrentImageTime(seconds, microseconds);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(microseconds, 0);

    // The button sits in a tool bar, where the action governs whether the widget is shown, so both
    // must report hidden.
    dock.hideStopButton();
    EXPECT_FALSE(dock.getStopButton()->isVisible());
    EXPECT_FALSE(dock.getStopAction()->isVisible());
}

// Move 1 searches before and 2 after. The step halves, at these sizes, when the direction
// reverses, and stays when it does not. The label of the current direction shows the step in use
// and the other label the step a reversal would bring: after {1, 2} the step is 7200 s, so the
// labels read "+2h" and "-1h".
TEST_F(Dock, SmartSearchSequences)
{
    const struct {
        const char *name;
        std::vector<int> moves;
        int step;
        const char *before;
        const char *after;
    } cases[] = {
        {"first move before", {1}, 14400, "-4h", "+2h"},
        {"same direction keeps the step", {1, 1, 1}, 14400, "-4h", "+2h"},
        {"before then after", {1, 2}, 7200, "-1h", "+2h"},
        {"after then before", {2, 1}, 7200, "-2h", "+1h"},
        {"three reversals", {1, 2, 1}, 3600, "-1h", "+30m"},
        {"reset", {1, 2, 1, -1}, 14400, "-4h", "+4h"},
    };
    for (const auto &c : cases) {
        // The cases share one dock, so each has to begin from the 4 h step with no direction
        // chosen.
        dock.resetSmartSearch();
        for (int move : c.moves) {
            // A negative move stands for a reset in the middle of a sequence.
            if (move < 0)
                dock.resetSmartSearch();
            else
                dock.setSmartSearchDirection(move);
        }
        EXPECT_EQ(dock.getSmartSearchStep(), c.step) << c.name;
        EXPECT_EQ(backwardLabel(), c.before) << c.name;
        EXPECT_EQ(forwardLabel(), c.after) << c.name;
    }

    // Down to index 0, where reversals stay.
    dock.resetSmartSearch();
    // Even turns search before and odd turns after, so each turn but the first is a reversal. That
    // is more than enough to reach the smallest step and then stay there.
    for (int i = 0; i < 20; ++i)
        dock.setSmartSearchDirection(i % 2 ? 2 : 1);
    EXPECT_EQ(dock.smartStepIndex(), 0);
    EXPECT_EQ(dock.getSmartSearchStep(), 1);
    // With nothing smaller than one second left, both labels show the same step.
    EXPECT_EQ(backwardLabel(), "-1s");
    EXPECT_EQ(forwardLabel(), "+1s");
    dock.resetSmartSearch();
    EXPECT_EQ(dock.getSmartSearchStep(), 14400);
    // Indexes 13 and -1 have no step, so just the sign comes back; index 5 is one minute.
    EXPECT_EQ(dock.getSmartSearchStepText(13, true), "+");
    EXPECT_EQ(dock.getSmartSearchStepText(-1, false), "-");
    EXPECT_EQ(dock.getSmartSearchStepText(5, true), "+1m");
}

TEST_F(Dock, CurrentImageTimeTable)
{
    // A fixed base keeps the table independent of the clock; the offsets are seconds from it.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);
    // The order of the rows matters, as each is judged against the time the rows before it left.
    // Forward play takes strictly later times, seconds before microseconds: offset -1 with 900 is
    // refused after offset 0 with 600. Backward play, then at offset 2, refuses 3 and takes 1. A
    // reset or file playback lets an earlier time through.
    const struct {
        const char *name;
        bool forward;
        bool file;
        bool reset;
        int offset;
        int micro;
        bool accepted;
    } cases[] = {
        {"first time", true, false, false, 0, 500, true},
        {"equal refused", true, false, false, 0, 500, false},
        {"earlier microseconds refused", true, false, false, 0, 400, false},
        {"later microseconds", true, false, false, 0, 600, true},
        {"earlier second refused", true, false, false, -1, 900, false},
        {"later second", true, false, false, 2, 0, true},
        {"backward: later refused", false, false, false, 3, 0, false},
        {"backward: earlier", false, false, false, 1, 0, true},
        {"after reset anything", true, false, true, -100, 0, true},
        {"file playback goes back", true, true, false, -200, 0, true},
        {"file playback equal", true, true, false, -200, 0, true},
    };
    for (const auto &c : cases) {
        // Direction and playback kind decide whether a time is accepted, so they are set before
        // the time is offered.
        dock.setPlayForward(c.forward);
        dock.setFilePlayback(c.file);
        if (c.reset)
            dock.resetCurrentImageTime();
        // The state is read after a possible reset and before the new time, so that a refused time
        // can be shown to have changed nothing.
        qint64 seconds = 0;
        int micro = 0;
        dock.getCurrentImageTime(seconds, micro);
        const QDateTime cursor = dock.getTimeBar()->getCursorDateTime();
        const QDateTime time = base.addSecs(c.offset);
        dock.setCurrentImageTime(time, c.micro);
        qint64 nowSeconds = 0;
        int nowMicro = 0;
        dock.getCurrentImageTime(nowSeconds, nowMicro);
        if (c.accepted) {
            EXPECT_EQ(nowSeconds, time.toSecsSinceEpoch()) << c.name;
            EXPECT_EQ(nowMicro, c.micro) << c.name;
            // An accepted time must also reach the date editor, which is neither edited nor
            // focused in this test.
            EXPECT_EQ(dock.getSelectedDateTime().toSecsSinceEpoch(), time.toSecsSinceEpoch()) << c.name;
        } else {
            EXPECT_EQ(nowSeconds, seconds) << c.name;
            EXPECT_EQ(nowMicro, micro) << c.name;
            // A refused time must not move the time bar cursor either, or the bar would run ahead
            // of the stored time.
            EXPECT_EQ(dock.getTimeBar()->getCursorDateTime(), cursor) << c.name;
        }
    }
}

TEST_F(Dock, TheEditorKeepsItsValueWhileFocusedOrEditedButTheCursorMoves)
{
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);
    dock.setCurrentImageTime(base, 0);
    // Edited by the operator.
    dock.dateTimeEdit()->setEdited();
    dock.setCurrentImageTime(base.addSecs(10), 0);
    EXPECT_EQ(dock.getSelectedDateTime().toSecsSinceEpoch(), base.toSecsSinceEpoch());
    // The cursor follows the pictures even while the editor holds the operator's entry: the cursor
    // is at +10 s and the editor still at the base time.
    EXPECT_EQ(dock.getTimeBar()->getCursorDateTime().toSecsSinceEpoch(), base.addSecs(10).toSecsSinceEpoch());
    // Clears the edited mark as well as the focus, and with it the hold on the editor; the next
    // picture writes its time there again.
    dock.clearDateTimeFocus();
    EXPECT_FALSE(dock.dateTimeEdit()->isEdited());
    dock.setCurrentImageTime(base.addSecs(20), 0);
    EXPECT_EQ(dock.getSelectedDateTime().toSecsSinceEpoch(), base.addSecs(20).toSecsSinceEpoch());

    // Focus inside one of its parts.
    dock.dateTimeEdit()->dateEdit()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // Some platforms grant no keyboard focus. The rest is then skipped, while the checks on the
    // edited state above have already run.
    if (!dock.dateTimeEdit()->innerHasFocus())
        GTEST_SKIP() << "no keyboard focus under this platform";
    dock.setCurrentImageTime(base.addSecs(30), 0);
    // The editor stays at +20 s, the last time written before it took the focus, although the
    // picture at +30 s was accepted.
    EXPECT_EQ(dock.getSelectedDateTime().toSecsSinceEpoch(), base.addSecs(20).toSecsSinceEpoch());
    EXPECT_EQ(dock.getTimeBar()->getCursorDateTime().toSecsSinceEpoch(), base.addSecs(30).toSecsSinceEpoch());
    dock.clearDateTimeFocus();
    EXPECT_FALSE(dock.dateTimeEdit()->innerHasFocus());
}

// The boxes are set once a second of pictures; an operator's entry given up
// within that second is replaced by the picture's time with its next picture.
TEST_F(Dock, AnEntryGivenUpWithinASecondShowsThePicturesTimeWithItsNextPicture)
{
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);
    dock.setCurrentImageTime(base, 100);
    dock.dateTimeEdit()->setDateTime(base.addDays(-3));
    dock.dateTimeEdit()->setEdited();
    // Same second with later microseconds, so the picture is accepted, yet the edited entry three
    // days back must survive it.
    dock.setCurrentImageTime(base, 200);
    EXPECT_EQ(dock.getSelectedDateTime().toSecsSinceEpoch(), base.addDays(-3).toSecsSinceEpoch());
    dock.clearDateTimeFocus();
    // Still the same second as the first picture. If giving up the entry did not lift the
    // once-a-second rule, the abandoned date would stay until the next second.
    dock.setCurrentImageTime(base, 300);
    EXPECT_EQ(dock.getSelectedDateTime().toSecsSinceEpoch(), base.toSecsSinceEpoch());
}

TEST_F(Dock, PageVisibilityTable)
{
    QTabWidget *tabs = dock.tabWidget();
    tabs->setCurrentIndex(2);
    // Created after the tab is selected, so the first signal recorded comes from hiding the page.
    QSignalSpy current(tabs, &QTabWidget::currentChanged);
    dock.setPageVisible(2, false);
    ASSERT_GE(current.count(), 1);
    // The tab widget left to itself would move from the removed last tab to its neighbour, tab 1.
    // A first signal carrying 0 shows that the dock selects the first tab instead.
    EXPECT_EQ(current.at(0).at(0).toInt(), 0);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->indexOf(dock.getActionsView()), -1);
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Hiding a hidden page, showing a shown one and naming an unknown page all do nothing; a
    // second insertion would otherwise duplicate a tab.
    dock.setPageVisible(2, false);
    EXPECT_EQ(tabs->count(), 2);
    dock.setPageVisible(1, true);
    EXPECT_EQ(tabs->count(), 2);
    dock.setPageVisible(5, true);
    EXPECT_EQ(tabs->count(), 2);

    // Not current: removed without changing the current tab.
    tabs->setCurrentIndex(0);
    dock.setPageVisible(1, false);
    EXPECT_EQ(tabs->count(), 1);
    // Returning pages go to the end, so showing 2 and then 1 gives Recordings, PTZ, Control. Page
    // numbers stay with their pages while tab indexes shift: page 1 is now at tab 2.
    dock.setPageVisible(2, true);
    dock.setPageVisible(1, true);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->widget(1), dock.getActionsView());
    EXPECT_EQ(tabs->widget(2), dock.getMediaView());
    EXPECT_EQ(tabs->tabText(2), "Control");
    // A page that comes back has its title but no icon, unlike the tabs made at construction.
    EXPECT_TRUE(tabs->tabIcon(2).isNull());
}

TEST_F(Dock, ControlOperations)
{
    dock.setVolumeEnabled(true);
    EXPECT_FALSE(dock.getVolumeWidget()->isMuted());
    EXPECT_EQ(dock.getVolumeButton()->toolTip(), "Disable volume");
    dock.setVolumeEnabled(false);
    EXPECT_TRUE(dock.getVolumeWidget()->isMuted());
    EXPECT_EQ(dock.getVolumeButton()->toolTip(), "Enable volume");

    // The play button's tip names what a click will do next, so the pause icon goes with a playing
    // stream.
    dock.setPauseIcon();
    EXPECT_EQ(dock.getPlayButton()->toolTip(), "Pause the playing stream(s)");
    dock.setPlayIcon();
    EXPECT_EQ(dock.getPlayButton()->toolTip(), "Play the stream(s)");
    dock.setPlayStatusText("Live x1");
    dock.setErrorText("Stream not found");
    EXPECT_EQ(dock.statusLabel()->text(), "Live x1");
    EXPECT_EQ(dock.errorLabel()->text(), "Stream not found");

    // Hiding the signature must also put it back to the unverified state, so that showing it again
    // does not present the result of an earlier file. Both results are tried, and the check before
    // hiding proves there was something to clear.
    for (int state : {2, 3}) {
        dock.setSignatureVisible(true);
        dock.setSignatureState(state);
        EXPECT_NE(dock.signatureIcon()->icon()->toolTip(), "The file authenticity has not been verified.");
        dock.setSignatureVisible(false);
        EXPECT_FALSE(dock.signatureIcon()->isVisible());
        EXPECT_EQ(dock.signatureIcon()->icon()->toolTip(), "The file authenticity has not been verified.");
    }

    dock.setControlsEnabled(false);
    // The casts give the list one element type, which the loop over a braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(dock.playToolBar()), static_cast<QWidget *>(dock.dateToolBar()),
                       static_cast<QWidget *>(dock.getTimeBarView()), dock.getImageCtrlBar()->getManualSearchPanel(),
                       static_cast<QWidget *>(dock.getImageCtrlBar()->getExportVideoButton())})
        EXPECT_FALSE(w->isEnabled());
    // Volume is left out of the general switch and stays usable while the other controls are
    // disabled.
    EXPECT_TRUE(dock.volumeToolBar()->isEnabled());
    dock.setControlsEnabled(true);
    EXPECT_TRUE(dock.playToolBar()->isEnabled());
    EXPECT_TRUE(dock.getImageCtrlBar()->getExportVideoButton()->isEnabled());

    // File playback lowers the smallest time bar scale unit from 60 to 1 and disables the image
    // quality panel and the export button. Leaving it has to restore all three.
    dock.setFilePlayback(true);
    EXPECT_TRUE(dock.isFilePlayback());
    EXPECT_EQ(dock.getTimeBar()->getMinimumScaleUnit(), 1);
    EXPECT_FALSE(dock.getImageCtrlBar()->getImageQualityPanel()->isEnabled());
    EXPECT_FALSE(dock.getImageCtrlBar()->getExportVideoButton()->isEnabled());
    dock.setFilePlayback(false);
    EXPECT_EQ(dock.getTimeBar()->getMinimumScaleUnit(), 60);
    EXPECT_TRUE(dock.getImageCtrlBar()->getImageQualityPanel()->isEnabled());
    EXPECT_TRUE(dock.getImageCtrlBar()->getExportVideoButton()->isEnabled());
}

TEST_F(Dock, VisibilityChangedOnEveryShowAndHide)
{
    // SetUp has already shown the dock, so that signal is not recorded and the three calls below
    // account for the whole count.
    QSignalSpy changed(&dock, &QStreamCtrlView::visibility_changed);
    dock.hide();
    dock.show();
    dock.hide();
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(Dock, AccessorsReturnTheWidgetsWhoseSignalsTheControllerConnects)
{
    // The dock connects nothing: a click changes none of its state.
    QSignalSpy play(dock.getPlayButton(), &QToolButton::clicked);
    dock.getPlayButton()->click();
    EXPECT_EQ(play.count(), 1);
    // The tip still offers to play, so a click alone does not switch the button to pause; whoever
    // connects the signal has to call setPauseIcon().
    EXPECT_EQ(dock.getPlayButton()->toolTip(), "Play the stream(s)");
    QSignalSpy live(dock.getLiveButton(), &QPushButton::clicked);
    dock.getLiveButton()->click();
    EXPECT_EQ(live.count(), 1);
    QSignalSpy backward(dock.getImageCtrlBar()->getBackwardButton(), &QToolButton::clicked);
    dock.getImageCtrlBar()->getBackwardButton()->click();
    EXPECT_EQ(backward.count(), 1);
    // The backward button does not take a search step by itself. The step and labels change
    // through setSmartSearchDirection(), which the receiver of the click must call.
    EXPECT_EQ(dock.getSmartSearchStep(), 14400);
    EXPECT_EQ(backwardLabel(), "-4h");
}

} // namespace
