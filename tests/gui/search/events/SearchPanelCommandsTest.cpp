// The search panel's command connections, one row each: the widget or action
// the operator uses, then what its slot did (a dialog, a label, a timer, the
// filter frame, the preference stored by the real fast task thread).

#include "SearchBench.h"
#include "app/events/DatabaseEvents.h"
#include "gui/media/QMediaItemManager.h"
#include "model/MediaItemAtomic.h"
#include "services/threads/TaskThread.h"
#include "support/QtMessageCapture.h"
#include "support/gui/ModalBoxFixture.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace SearchTest;

namespace
{

// Triggers the search panel's buttons and actions as an operator would and checks the effect
// behind each connection. Preferences are written by a real task thread, which the fixture starts
// before a test and ends before the bench is taken down. Checks on stored values therefore poll
// through stored() instead of reading once. The rows of the command table run in one window and
// build on each other's state, so their order matters.
class SearchPanelCommands : public SearchBench
{
protected:
    void SetUp() override
    {
        SearchBench::SetUp();
        // Registered before the test builds its bench, so the panel's slots find a running thread
        // for their stores.
        setFastTaskThread(fastTask);
        fastTask->start();
    }
    void TearDown() override
    {
        // The thread is told to end and waited for before the bench goes, so no store still in its
        // queue can run against objects being torn down.
        fastTask->exit(-1);
        fastTask->wait();
        setFastTaskThread({});
        SearchBench::TearDown();
    }
    // The fast task thread handles its events in order: true once the last shows.
    static bool stored(const std::function<bool()> &shows) { return QTest::qWaitFor(shows, 10000); }

    QSharedPointer<TaskThread> fastTask{new TaskThread()};
};

TEST_F(SearchPanelCommands, EachCommandReachesItsSlot)
{
    buildBench();
    TvTest::ModalBoxFixture boxes;
    // Mode 2 is set and settled before the table, so the work it causes is not mixed up with the
    // effect of the first row.
    modes->setSearchMode(2);
    settle();
    QAction *sound = window->getApplicationActions()->getActionSoundAlerts();
    QAction *filter = view->getShowEventFilterAction();
    QAction *provider = view->getShowEventProviderAction();
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    ASSERT_TRUE(items);

    struct Case {
        const char *name;
        std::function<void()> trigger;
        std::function<void()> check;
    };
    // Later rows start from what earlier ones left: "show event filter" needs the unchecked filter
    // of the row before it, and the two "off" or "hide" rows need the action their neighbour
    // switched on. Moved or run alone, such a row could find nothing to change.
    const Case cases[] = {
        {"export event list",
         [&] {
             // The answer is given in advance because a modal dialog runs inside trigger(), which
             // does not return until the dialog is closed.
             boxes.answerNextWithReject();
             view->getExportEventListAction()->trigger();
         },
         [&] {
             ASSERT_EQ(boxes.count(), 1);
             EXPECT_EQ(boxes.records()[0].kind, TvTest::ModalBoxRecord::Kind::FileDialog);
             EXPECT_EQ(boxes.records()[0].title, QStringLiteral("Save event list"));
         }},
        {"stop event",
         [&] {
             // The label starts with the other text, so "Stop" in the check can only come from the
             // click.
             view->setPlayStatusText(QStringLiteral("Play"));
             // An hour cannot run out during the test, so an inactive timer afterwards means that
             // the slot stopped it.
             panel->getPlayStateTimer().start(3600000);
             view->getStopEventButton()->click();
         },
         [&] {
             EXPECT_EQ(view->getPlayStatusLabel()->text(), QStringLiteral("Stop"));
             EXPECT_FALSE(panel->getPlayStateTimer().isActive());
             const auto played = items->getMediaItems(1);
             // A null list and an empty one both count as nothing being played.
             EXPECT_TRUE(!played || played->isEmpty());
             EXPECT_EQ(boxes.count(), 0);
         }},
        {"play event without a selected one",
         [&] {
             // Starts from "Stop", so an unchanged label shows that the click did not get as far
             // as announcing playback.
             view->setPlayStatusText(QStringLiteral("Stop"));
             view->getPlayEventButton()->click();
         },
         [&] { EXPECT_EQ(view->getPlayStatusLabel()->text(), QStringLiteral("Stop")); }},
        {"hide event filter",
         [&] {
             // Checked first so that unchecking is a real change; a QAction emits toggled() only
             // when its state differs.
             filter->setChecked(true);
             preferences->setEventFiltersVisible(true);
             filter->setChecked(false);
         },
         [&] {
             EXPECT_TRUE(view->getFilterWidget()->isHidden());
             // The store happens on the other thread, so the preference may still hold the old
             // value when the action returns. The wait ends as soon as the new value shows, and
             // after ten seconds at the latest.
             EXPECT_TRUE(stored([&] { return !preferences->isEventFiltersVisible(); }));
         }},
        {"show event filter", [&] { filter->setChecked(true); },
         [&] {
             EXPECT_FALSE(view->getFilterWidget()->isHidden());
             EXPECT_TRUE(stored([&] { return preferences->isEventFiltersVisible(); }));
         }},
        {"show event provider",
         [&] {
             // Action and preference are both put to false, so trigger(), which flips a checkable
             // action as a click does, must turn both on.
             provider->setChecked(false);
             preferences->setEventProviderVisible(false);
             provider->trigger();
         },
         [&] { EXPECT_TRUE(stored([&] { return preferences->isEventProviderVisible(); })); }},
        {"hide event provider", [&] { provider->trigger(); },
         [&] { EXPECT_TRUE(stored([&] { return !preferences->isEventProviderVisible(); })); }},
        {"sound alerts on",
         [&] {
             sound->setChecked(false);
             preferences->setAlarmSoundEnabled(false);
             sound->trigger();
         },
         [&] { EXPECT_TRUE(stored([&] { return preferences->isAlarmSoundEnabled(); })); }},
        {"sound alerts off", [&] { sound->trigger(); },
         [&] { EXPECT_TRUE(stored([&] { return !preferences->isAlarmSoundEnabled(); })); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Dialog records are dropped before each row, because some checks count the boxes from
        // their own trigger alone.
        boxes.clear();
        c.trigger();
        c.check();
    }
    settle();
}

TEST_F(SearchPanelCommands, PlayAskedForASelectedEventOfAnUnknownDeviceSaysPlayAndPlaysNothing)
{
    buildBench();
    // A mode whose selection plays nothing by itself.
    modes->setSearchMode(2);
    settle();
    postList({recording(1, T, T + 10)}, true);
    panel->selectSourceIndex(results->index(0, 0), false, nullptr);
    // Without a selection the click would leave the label at "Stop", as in the table above, and
    // the rest of the test would examine the wrong path.
    ASSERT_TRUE(panel->getSelectedEvent());
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    // Opened just before the click, so messages from building the bench or selecting the row are
    // not counted.
    QtMessageCapture messages;
    view->setPlayStatusText(QStringLiteral("Stop"));
    view->getPlayEventButton()->click();
    // The label changes although the device lookup fails. The failure itself shows only as one
    // critical message and in the empty list of played items.
    EXPECT_EQ(view->getPlayStatusLabel()->text(), QStringLiteral("Play"));
    EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[RecordingEventViewController] Cannot find device #1")), 1);
    const auto played = items->getMediaItems(1);
    EXPECT_TRUE(!played || played->isEmpty());
    settle();
}

} // namespace
