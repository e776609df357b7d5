// The control bar's time bar: picks, date jumps, the image time, event
// navigation, the manual search and the reset; and the time bar panel's
// controller (quick access link, the date edit following the image again).

#include "StreamCtrlTestSupport.h"

#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/stream/controllers/QStreamCtrlTimeBarViewController.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/QWaitingSpinner.h"
#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

using namespace CtrlTest;

namespace
{

// Text without an offset is read as local time. Expected and actual values both pass through here,
// so the comparisons hold in any time zone.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

qint64 secs(const char *text)
{
    return at(text).toSecsSinceEpoch();
}

// Stands in for the event search: it logs clears, restarts and selections, and answers a selection
// from the results a test has put in. The other calls do nothing.
class Events : public ISearchEventServices
{
public:
    void startPlayTimer() override {}
    void resetSearch() override {}
    void refreshSearchStreams() override {}
    void scheduleStartEventSearch(int) override {}
    // The bool is written as a number, so an immediate restart is logged as "restart(1)".
    void restartEventSearch(bool immediately) override { calls << QStringLiteral("restart(%1)").arg(immediately); }
    void updateSearchEventAutoUpdate(bool) override {}
    void selectStream(const QSharedPointer<NamedStreamDevice> &, bool *) override {}
    void deselectStream(bool *) override {}
    void setArea(const TkCore::Block8 &, bool *) override {}
    void setExcludedStreams(const QSharedPointer<MediaItemAtomicList> &, bool *) override {}
    void selectEventAt(const QDateTime &date, bool *found) override
    {
        // Logged before the lookup, so dates that no result encloses are recorded too; the event
        // navigation tests read this list with results left empty.
        selected << date.toSecsSinceEpoch();
        // The first result whose seconds enclose the date shows its first image.
        for (const auto &result : results)
            if (result.first <= date.toSecsSinceEpoch() && date.toSecsSinceEpoch() <= result.second) {
                // found may be null, and it stays as it was when no result matches, so the caller
                // has to start it at false.
                if (found)
                    *found = true;
                // The bar is sent to the begin of the result, not to the picked date: for a result
                // from 10:00:00 to 10:00:10, a pick at 10:00:04 shows 10:00:00.
                if (QStreamCtrlViewController *bar = controller)
                    bar->showDate(TkCore::Timeval(result.first, 0), false, false);
                // The first match in list order wins when results overlap.
                return;
            }
    }
    void clearSelectedEvent() override { calls << QStringLiteral("clear"); }
    QObject *searchEventLiveReceiver() override { return nullptr; }

    // First and last second of each result, both inclusive.
    QList<QPair<qint64, qint64>> results;
    QList<qint64> selected;
    QStringList calls;
    QStreamCtrlViewController *controller = nullptr;
};

class TimeBar : public ::testing::Test
{
protected:
    // Ties the fakes together once the fixture stands: a selection goes from the manager to
    // events, and from there back to the bar's controller. All three links are plain pointers
    // without ownership.
    void SetUp() override
    {
        QApplicationGUIManagers::setSearchEventServices(&events);
        f.manager.searchEvents = &events;
        events.controller = f.controller.get();
    }
    // events is destroyed with the test object soon after this, so the static pointer to it is
    // cleared first.
    void TearDown() override { QApplicationGUIManagers::setSearchEventServices(nullptr); }

    Fixture f;
    Events events;
};

TEST_F(TimeBar, APickAfterNowPlaysLiveAndFollowsTheCursor)
{
    f.now = secs("2026-05-01T12:00:00");
    // Live mode and cursor following are switched off beforehand, so the checks at the end see a
    // real change and not a default.
    f.manager.live = false;
    f.timeBar()->setAutoFollowCursor(false);
    emit f.timeBar()->dateSelected(at("2026-05-01T12:00:30"), 0, false, false);
    ASSERT_EQ(f.manager.plays.size(), 1);
    EXPECT_FALSE(f.manager.plays.first().hasStart);
    EXPECT_TRUE(f.manager.live);
    EXPECT_TRUE(f.timeBar()->isAutoFollowCursor());
}

TEST_F(TimeBar, APickInThePastReplaysOneImagePaused)
{
    f.now = secs("2026-05-01T12:00:00");
    emit f.timeBar()->dateSelected(at("2026-05-01T10:00:00"), 250, false, false);
    ASSERT_EQ(f.manager.plays.size(), 1);
    const Play &play = f.manager.plays.first();
    EXPECT_EQ(play.seconds, secs("2026-05-01T10:00:00"));
    EXPECT_EQ(play.microseconds, 250);
    EXPECT_EQ(play.playMode, 1);
    EXPECT_FALSE(play.firstClosest);
    // The request is for the streams already playing; Play starts this field at true, so the false
    // comes from the request.
    EXPECT_FALSE(play.newStreams);
    EXPECT_FALSE(f.manager.live);
    EXPECT_FALSE(f.manager.playing);
    EXPECT_FALSE(f.timeBar()->isAutoFollowCursor());
    // Both stopCycle and selectSearchEventAtDate raise this count, and one pick in the past is
    // expected to bring it to 2.
    EXPECT_EQ(f.manager.cycleStops, 2);
}

TEST_F(TimeBar, AfterAJumpToAnEarlierTimeTheEarlierImageTimeIsTaken)
{
    f.now = secs("2026-05-01T12:00:00");
    f.manager.live = false;
    f.showImage(secs("2026-05-01T11:00:00"), 0);
    // A later picture arrives: taken going forward.
    f.controller->updateCurrentTime(secs("2026-05-01T11:00:01"), 0);
    emit f.timeBar()->dateSelected(at("2026-05-01T10:00:00"), 0, false, false);
    // The shown time is 11:00:01 and the jump goes to 10:00:00, so the view has to turn backward;
    // the next check relies on it to have the earlier picture taken.
    EXPECT_FALSE(f.view()->isPlayForward());
    f.controller->updateCurrentTime(secs("2026-05-01T10:00:00"), 0);
    EXPECT_EQ(f.controller->getCurrentImageTime().seconds(), secs("2026-05-01T10:00:00"));
}

TEST_F(TimeBar, AJumpLaterAfterAnEarlierJumpTakesTheLaterImageTime)
{
    f.now = secs("2026-05-01T12:00:00");
    f.manager.live = false;
    f.showImage(secs("2026-05-01T11:00:00"), 0);
    emit f.timeBar()->dateSelected(at("2026-05-01T08:00:00"), 0, false, false);
    f.controller->updateCurrentTime(secs("2026-05-01T08:00:00"), 0);
    // 10:00 lies after the shown 08:00 but before the first image at 11:00, so the direction comes
    // out as forward only when it is measured from the current image.
    emit f.timeBar()->dateSelected(at("2026-05-01T10:00:00"), 0, false, false);
    EXPECT_TRUE(f.view()->isPlayForward());
    f.controller->updateCurrentTime(secs("2026-05-01T10:00:00"), 0);
    EXPECT_EQ(f.controller->getCurrentImageTime().seconds(), secs("2026-05-01T10:00:00"));
}

TEST_F(TimeBar, APickOnAResultRangeInSearchModeOneShowsThatResultPausedAtItsBegin)
{
    f.now = secs("2026-05-01T12:00:00");
    events.results = {{secs("2026-05-01T10:00:00"), secs("2026-05-01T10:00:10")}};
    // Unlike the plain picks, this one passes true as the third argument, and the result that
    // encloses 10:00:04 is found by the fake, which calls showDate with 10:00:00.
    emit f.timeBar()->dateSelected(at("2026-05-01T10:00:04"), 0, true, false);
    // One request in all: the result's own image. A second one for the picked 10:00:04 would fail
    // here.
    ASSERT_EQ(f.manager.plays.size(), 1);
    EXPECT_EQ(f.manager.plays.first().seconds, secs("2026-05-01T10:00:00"));
    EXPECT_EQ(f.manager.plays.first().playMode, 1);
    EXPECT_FALSE(f.manager.playing);
}

TEST_F(TimeBar, ImageTimesAfter2038ReachTheViewAndTheTimeBarUnchanged)
{
    // Beyond the signed 32-bit limit of 2147483647: cut to that type anywhere on the way, the
    // value would come out as -192522496. The 999999 below is the highest microsecond value within
    // a second.
    const qint64 after2038 = 4102444800LL; // 2100-01-01
    f.controller->updateCurrentTime(after2038, 999999);
    EXPECT_EQ(f.controller->getCurrentImageTime().seconds(), after2038);
    EXPECT_EQ(f.controller->getCurrentImageTime().microseconds(), 999999);
    EXPECT_EQ(f.timeBar()->getCursorDateTime().toSecsSinceEpoch(), after2038);
}

TEST_F(TimeBar, GoJumpsToTheEditedDateAndRestartsTheSearch)
{
    f.now = secs("2026-05-01T12:00:00");
    f.view()->dateTimeEdit()->setDateTime(at("2026-05-01T09:30:00"));
    f.view()->getGoButton()->click();
    // The order counts: the selected event is cleared first, then the search restarts at once.
    EXPECT_EQ(events.calls, (QStringList{"clear", "restart(1)"}));
    ASSERT_EQ(f.manager.plays.size(), 1);
    EXPECT_EQ(f.manager.plays.first().seconds, secs("2026-05-01T09:30:00"));
    EXPECT_EQ(f.timeBar()->getCursorDateTime().toSecsSinceEpoch(), secs("2026-05-01T09:30:00"));
}

// ---- event navigation

QList<QTimeBarRange> threeResults()
{
    // Three ranges of half a minute, five minutes apart. The 999999 microseconds make the last
    // second of each belong to it in full.
    return {QTimeBarRange(at("2026-05-01T10:00:00"), 0, at("2026-05-01T10:00:30"), 999999),
            QTimeBarRange(at("2026-05-01T10:05:00"), 0, at("2026-05-01T10:05:30"), 999999),
            QTimeBarRange(at("2026-05-01T10:10:00"), 0, at("2026-05-01T10:10:30"), 999999)};
}

TEST_F(TimeBar, NextAndPreviousEventFromTheMiddleResult)
{
    f.controller->setEventRanges(threeResults());
    f.timeBar()->setCursorDateTime(at("2026-05-01T10:05:00"), true);
    f.view()->getImageCtrlBar()->getNextEventButton()->click();
    // events.results is empty here, so the first click moves nothing and the cursor is still on
    // 10:05. Previous therefore gives 10:00; had the cursor moved on to 10:10, it would give
    // 10:05.
    f.view()->getImageCtrlBar()->getPreviousEventButton()->click();
    EXPECT_EQ(events.selected, (QList<qint64>{secs("2026-05-01T10:10:00"), secs("2026-05-01T10:00:00")}));
}

TEST_F(TimeBar, NextEventWrapsFromTheLastAndPreviousFromTheFirst)
{
    f.controller->setEventRanges(threeResults());
    f.timeBar()->setCursorDateTime(at("2026-05-01T10:10:00"), true);
    // The cursor is on the last of three results, so the next one is index 0 again.
    EXPECT_EQ(f.controller->findEventRangeIndex(true), 0);
    f.timeBar()->setCursorDateTime(at("2026-05-01T09:00:00"), true);
    // 09:00 lies before all three results, so going back wraps to the last one, index 2.
    EXPECT_EQ(f.controller->findEventRangeIndex(false), 2);
    f.controller->setEventRanges({});
    // Without ranges there is no index to wrap to: the search gives -1, and nextEvent must then
    // select nothing.
    EXPECT_EQ(f.controller->findEventRangeIndex(true), -1);
    f.controller->nextEvent();
    EXPECT_TRUE(events.selected.isEmpty());
}

// ---- manual search

TEST_F(TimeBar, ManualSearchHalvesTheStepAtEachChangeOfDirection)
{
    // Late enough that all targets lie in the past; a jump beyond now would play live and carry no
    // start time.
    f.now = secs("2026-05-01T23:00:00");
    f.manager.live = false;
    f.showImage(secs("2026-05-01T12:00:00"), 0);
    QStreamCtrlImageCtrlBar *bar = f.view()->getImageCtrlBar();
    // One click with the time it must reach and the two step labels it must leave for the click
    // after it.
    struct Step {
        QToolButton *button;
        const char *target;
        const char *minus;
        const char *plus;
    };
    // From 12:00, back 4h gives 08:00. Another step back would stay at 4h, but turning round
    // halves it, so the forward label reads +2h. Forward 2h gives 10:00 and the way back is now
    // 1h. Forward once more keeps the 2h and returns to 12:00.
    const Step steps[] = {{bar->getBackwardButton(), "2026-05-01T08:00:00", "-4h", "+2h"},
                          {bar->getForwardButton(), "2026-05-01T10:00:00", "-1h", "+2h"},
                          {bar->getForwardButton(), "2026-05-01T12:00:00", "-1h", "+2h"}};
    for (const Step &step : steps) {
        step.button->click();
        ASSERT_FALSE(f.manager.plays.isEmpty());
        EXPECT_EQ(f.manager.plays.last().seconds, secs(step.target)) << step.target;
        EXPECT_TRUE(f.manager.plays.last().firstClosest);
        // No picture is reported between the clicks, so the controller itself has to move the
        // image time to the target; the next step is counted from there.
        EXPECT_EQ(f.controller->getCurrentImageTime().seconds(), secs(step.target));
        EXPECT_EQ(bar->getBackwardStepLabel()->text(), step.minus) << step.target;
        EXPECT_EQ(bar->getForwardStepLabel()->text(), step.plus) << step.target;
    }
    bar->getResetButton()->click();
    EXPECT_EQ(f.view()->smartStepIndex(), SmartSearch::LastStep);
}

// ---- reset

TEST_F(TimeBar, ResetWhileReplayingKeepsTheWindowAndEmptiesTheThreeLists)
{
    f.manager.live = false;
    f.timeBar()->setAutoFollowCursor(false);
    f.timeBar()->setEndDateTime(at("2026-05-01T12:00:00"));
    // Read after the end is set, so it is the begin of the window that the reset has to leave
    // alone.
    const QDateTime begin = f.timeBar()->getBeginDateTime();
    const QTimeBarRangeList one{QTimeBarRange(at("2026-05-01T10:00:00"), at("2026-05-01T11:00:00"))};
    f.timeBar()->setPrimaryRanges(one);
    f.timeBar()->setSecondaryRanges(one);
    f.timeBar()->setEventRanges(one);
    // Event ranges are held twice, by the time bar for drawing and by the controller for
    // navigation. The reset empties the bar's copy, while the controller's keeps its one entry.
    f.controller->setEventRanges(one);
    f.controller->resetTimeBar();
    EXPECT_EQ(f.timeBar()->getBeginDateTime(), begin);
    EXPECT_TRUE(f.timeBar()->getPrimaryRanges().isEmpty());
    EXPECT_TRUE(f.timeBar()->getSecondaryRanges().isEmpty());
    EXPECT_TRUE(f.timeBar()->getEventRanges().isEmpty());
    EXPECT_EQ(f.controller->getEventRanges().size(), 1);
}

TEST_F(TimeBar, ResetWhileLiveWithTheImageShownMovesTheEndAnHourAfterNow)
{
    // Taken from the real clock, so the controller's time and the system time agree for the length
    // of the test.
    f.now = QDateTime::currentSecsSinceEpoch();
    f.manager.live = true;
    f.timeBar()->setAutoFollowCursor(false);
    // The end starts ten minutes after now and must move to an hour after now, so the expected
    // value can't be there already.
    f.timeBar()->setEndDateTime(QDateTime::fromSecsSinceEpoch(f.now + 600));
    f.showImage(f.now - 60, 0);
    // The case under test needs the image inside the window; a minute before now, it has to be.
    ASSERT_TRUE(f.controller->isCurrentTimeVisible());
    f.controller->resetTimeBar();
    EXPECT_EQ(f.timeBar()->getEndDateTime().toSecsSinceEpoch(), f.now + 3600);
}

// ---- time bar panel

class Panel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The presenter is in place before init, and links then go to its opened list instead of a
        // browser.
        panel.setPresenter(&f.presenter);
        panel.init(f.view()->getTimeBarView(), f.window.get());
    }
    void setLink(const QString &link)
    {
        // The write lock is held for the setter alone and released before returning, so clickLogo
        // runs without it.
        getPreferences()->lockForWrite();
        getPreferences()->setQuickAccessLink(link);
        getPreferences()->unlock();
    }
    // Emits the signal directly, so neither the logo's place nor its size matters.
    void clickLogo() { emit f.view()->getTimeBarView()->getLogo()->clicked(); }

    Fixture f;
    // Declared after the fixture and so destroyed before it, while the window and the presenter it
    // was given still exist.
    QStreamCtrlTimeBarViewController panel;
};

TEST_F(Panel, TheLogoOpensAnHttpOrHttpsLinkAndNothingElse)
{
    // Starts before the first click, so the count at the end covers the warnings of all the cases.
    QtMessageCapture capture;
    const struct {
        const char *link;
        bool opened;
    } cases[] = {{"https://intranet.example/guide", true},
                 {"http://127.0.0.1:8080/", true},
                 {"", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"smb://host/share", false},
                 {"http://", false}};
    for (const auto &c : cases) {
        f.presenter.opened.clear();
        setLink(QString::fromLatin1(c.link));
        clickLogo();
        EXPECT_EQ(f.presenter.opened.size(), c.opened ? 1 : 0) << c.link;
        if (c.opened)
            EXPECT_EQ(f.presenter.opened.first(), QString::fromLatin1(c.link));
    }
    // Five of the seven links stay closed, but four warnings are expected: the empty link is
    // passed over without one.
    EXPECT_EQ(capture.count(QtWarningMsg,
                            "[QStreamCtrlTimeBarViewController] Quick access link ignored: not an http or https URL"),
              4);
}

TEST_F(Panel, TypingStopsTheDateEditFollowingAndLiveMakesItFollowAgain)
{
    f.timeBar()->setAutoFollowCursor(false);
    f.showImage(secs("2026-05-01T10:00:00"), 0);
    QSplitDateTimeEdit *edit = f.view()->dateTimeEdit();
    QWidget *date = edit->dateEdit();
    ASSERT_NE(date, nullptr);
    date->setFocus();
    // Up changes the date section that has the focus and Return commits it; with the focus then
    // cleared, the edit is no longer in use but still counts as edited.
    QTest::keyClick(date, Qt::Key_Up);
    QTest::keyClick(date, Qt::Key_Return);
    date->clearFocus();
    ASSERT_TRUE(edit->isEdited());
    // Read back instead of being written out, as the test does not fix which part of the date the
    // Up key changes.
    const QDateTime typed = edit->getDateTime();
    f.controller->updateCurrentTime(secs("2026-05-01T11:00:00"), 0);
    // The image has moved on to 11:00:00, yet the typed date stays.
    EXPECT_EQ(f.view()->getSelectedDateTime(), typed);
    f.view()->getLiveButton()->click();
    EXPECT_FALSE(edit->isEdited());
    // With the edited mark gone, the next image time reaches the date edit again.
    f.controller->updateCurrentTime(secs("2026-05-01T11:00:05"), 0);
    EXPECT_EQ(f.view()->getSelectedDateTime().toSecsSinceEpoch(), secs("2026-05-01T11:00:05"));
}

} // namespace
