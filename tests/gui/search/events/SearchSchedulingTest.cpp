// When searches start: the forced delay after new streams, scheduled and
// automatic starts, restarts asked during a search, the auto-update timer and
// the worker's errors.

#include "SearchBench.h"
#include "SearchRunSupport.h"
#include "support/QError.h"
#include "toolkit/core/Block8.h"

#include <QTest>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace SearchTest;

namespace
{

class SearchScheduling : public SearchBench
{
};

TEST_F(SearchScheduling, WithinThreeSecondsOfNewStreamsEveryStartWaitsThreeSeconds)
{
    buildBench();
    QSignalSpy queued(search, &QSearchEventManager::triggerStartEventSearch);
    clockMs = 100000;
    search->startPlayTimer();
    // 2999 ms after the streams started, the last millisecond at which the forced delay still
    // applies.
    clockMs += 2999;
    search->scheduleStartEventSearch(0);
    EXPECT_TRUE(search->isStartPending());
    // No delay was asked for, yet the timer gets the full 3000 ms. It is not shortened to what is
    // left of the three seconds.
    EXPECT_EQ(search->getDelayTimer().interval(), 3000);
    // A second schedule: one start, the first delay.
    search->scheduleStartEventSearch(500);
    EXPECT_EQ(search->getDelayTimer().interval(), 3000);
    EXPECT_EQ(queued.count(), 0);
    // Stops the real timer and runs its slot by hand, so the test need not wait three seconds.
    // Calling it by name through the meta-object works for a slot that is not public as well.
    search->getDelayTimer().stop();
    QMetaObject::invokeMethod(search, "onScheduledDelayTimeout");
    EXPECT_FALSE(search->isStartPending());

    // Now exactly 3000 ms have passed, and the forced delay no longer applies.
    clockMs += 1;
    search->scheduleStartEventSearch(0);
    EXPECT_FALSE(search->isStartPending());
    // A delay of 0 emits the signal at once and leaves nothing pending. The total of 1 also shows
    // that the timeout run by hand above did not go through this signal.
    EXPECT_EQ(queued.count(), 1);
    search->scheduleStartEventSearch(500);
    EXPECT_TRUE(search->isStartPending());
    EXPECT_EQ(search->getDelayTimer().interval(), 500);
    // The start already pending keeps its 500 ms: a shorter request does not bring it forward.
    search->scheduleStartEventSearch(200);
    EXPECT_EQ(search->getDelayTimer().interval(), 500);
    settle();
}

// A play timer that was never started must not be read as streams that have just begun, or the
// first start would wait three seconds for nothing.
TEST_F(SearchScheduling, ANeverStartedPlayTimerForcesNoDelay)
{
    QSearchEventManager alone;
    QSignalSpy queued(&alone, &QSearchEventManager::triggerStartEventSearch);
    alone.scheduleStartEventSearch(0);
    EXPECT_EQ(queued.count(), 1);
    EXPECT_FALSE(alone.isStartPending());
}

TEST_F(SearchScheduling, TheScheduledDelayRunsOnTheRealTimer)
{
    buildBench();
    modes->setSearchMode(2);
    settle();
    // Read after settling, so the search set off by the mode switch is not taken for the scheduled
    // one.
    const int before = search->getSearchCount();
    search->scheduleStartEventSearch(50);
    ASSERT_TRUE(search->isStartPending());
    // Runs the event loop until the count rises, for at most 5 s. The delay is 50 ms, so the limit
    // matters just on failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return search->getSearchCount() > before; }, 5000));
    EXPECT_FALSE(search->isStartPending());
}

TEST_F(SearchScheduling, TriggersDuringASearchAskForOneMoreSearchAfterItNeverInsideIt)
{
    buildBench();
    modes->setSearchMode(2);
    settle();
    int nested = 0;
    const int before = search->getSearchCount();
    const bool ran = runInsideSearch(search, modes, [&] {
        // The reference for nested searches: a trigger that started one inside the running search
        // would raise the count above this value.
        const int during = search->getSearchCount();
        // Ignored, not queued.
        search->startEventSearch();
        EXPECT_EQ(search->getSearchCount(), during);
        EXPECT_FALSE(search->isRestartRequested());
        // Automatic triggers: a restart request.
        QSearchEventRestartEvent restart;
        QCoreApplication::sendEvent(search, &restart);
        EXPECT_TRUE(search->isRestartRequested());
        // Further triggers while a restart is already requested: they must neither start a search
        // here nor add a second one afterwards.
        search->restartEventSearch(false);
        QMetaObject::invokeMethod(search, "onTimeoutSearchEventUpdate");
        nested = search->getSearchCount() - during;
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(nested, 0);
    // The request is already used up when the run ends, although the next search has not started:
    // it waits in the event queue.
    EXPECT_FALSE(search->isRestartRequested());
    // The next search starts from the event loop.
    const int after = search->getSearchCount();
    EXPECT_EQ(after, before + 1);
    // Delivers the queued start. However many triggers came during the run, the count rises by
    // one.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(search->getSearchCount(), after + 1);
}

TEST_F(SearchScheduling, ARestartEventRunsASearchInEventListModesOnly)
{
    buildBench();
    for (const int mode : {0, 2, 6, 7, 8}) {
        modes->setSearchMode(mode);
        // Settled first, so the mode's own search is not counted. The restart event is sent
        // directly, and its search has run when sendEvent returns.
        settle();
        const int before = search->getSearchCount();
        QSearchEventRestartEvent restart;
        QCoreApplication::sendEvent(search, &restart);
        const bool listMode = mode == 2 || mode == 8;
        EXPECT_EQ(search->getSearchCount(), before + (listMode ? 1 : 0)) << mode;
    }
}

TEST_F(SearchScheduling, TheAutoUpdateTimerRunsInItsModesWithTheActionCheckedAndTicksOnlyWhileFollowing)
{
    buildBench();
    QAction *autoUpdate = window->getApplicationActions()->getActionSearchAutoUpdate();
    for (int mode = 0; mode <= 8; ++mode) {
        modes->setSearchMode(mode);
        settle();
        autoUpdate->setChecked(true);
        // Setting the check mark from code does not emit triggered, so the timer is brought up to
        // date by this call.
        search->updateSearchEventAutoUpdate(false);
        // Leaves modes 2, 3, 4, 5 and 8. The interval is 10 s in the other modes as well, where
        // the timer stands still.
        const bool runs = mode >= 2 && mode <= 8 && mode != 6 && mode != 7;
        EXPECT_EQ(search->getAutoUpdateTimer().isActive(), runs) << mode;
        EXPECT_EQ(search->getAutoUpdateTimer().interval(), 10000);
        autoUpdate->setChecked(false);
        search->updateSearchEventAutoUpdate(false);
        EXPECT_FALSE(search->getAutoUpdateTimer().isActive()) << mode;
    }
    modes->setSearchMode(2);
    settle();
    autoUpdate->setChecked(true);
    search->updateSearchEventAutoUpdate(false);
    ASSERT_TRUE(search->getAutoUpdateTimer().isActive());
    // A tick while the bar stays put: nothing; while it follows: a search.
    const int before = search->getSearchCount();
    // The slot is run by hand in place of a 10 s wait. The active timer alone starts no search
    // while the bar does not follow.
    QMetaObject::invokeMethod(search, "onTimeoutSearchEventUpdate");
    EXPECT_EQ(search->getSearchCount(), before);
    timeBar->setAutoFollowCursor(true);
    QMetaObject::invokeMethod(search, "onTimeoutSearchEventUpdate");
    EXPECT_EQ(search->getSearchCount(), before + 1);
    // Passing true stops the timer although the mode is right and the action is still checked.
    search->updateSearchEventAutoUpdate(true);
    EXPECT_FALSE(search->getAutoUpdateTimer().isActive());
}

TEST_F(SearchScheduling, ModesWithoutAWorkerReportTheirTextsToTheStartOnly)
{
    buildBench();
    struct Case {
        int mode;
        QString error;
    };
    // 9 and -1 lie outside the modes 0 to 8 and must give a text as well. Mode 0 is no error and
    // gives an empty one.
    const Case cases[] = {
        {0, QString()},
        {6, QStringLiteral("You must select only one stream for the shape search")},
        {7, QStringLiteral("Not implemented")},
        {9, QStringLiteral("Not implemented")},
        {-1, QStringLiteral("Not implemented")},
    };
    for (const Case &c : cases) {
        modes->setSearchMode(c.mode);
        settle();
        QError error;
        // Filled in beforehand, so the empty text expected for mode 0 proves that the start resets
        // the message and does not just leave it alone.
        error.setMessage(QStringLiteral("stale"));
        search->startEventSearch(&error);
        EXPECT_EQ(error.message(), c.error) << c.mode;
    }
    // Mode 0 still stores the range and clears the count.
    modes->setSearchMode(0);
    search->startEventSearch();
    EXPECT_EQ(search->getBegin().toSecsSinceEpoch(), RangeBegin);
    EXPECT_EQ(search->getEventCount(), 0);
}

TEST_F(SearchScheduling, AFailingWorkerReportsItsOwnText)
{
    buildBench();
    modes->setSearchMode(1);
    settle();
    // Two of the eight bits are set, so the area is not empty and the search really is limited to
    // it.
    const unsigned char bits[] = {0x03};
    bool changed = false;
    search->setArea(TkCore::Block8(8, bits), &changed);
    // Makes sure that the area was taken over. Without one, the start below would not reach the
    // check for a single stream.
    ASSERT_TRUE(changed);
    // Grid 0 plays nothing: an area needs exactly one stream.
    QError error;
    search->startEventSearch(&error);
    EXPECT_EQ(error.message(), QStringLiteral("Area search must be done over only one stream."));
    // A failed start must not leave the manager in the searching state, in which further direct
    // starts are ignored.
    EXPECT_FALSE(search->isSearching());
}

} // namespace
