// The search panel's command connections, one row each: the widget or action
// the operator uses, then what its slot did (a dialog, a label, a timer, the
// filter frame, the preference handed to the fast task thread).

#include "SearchBench.h"
#include "app/events/DatabaseEvents.h"
#include "gui/media/QMediaItemManager.h"
#include "model/MediaItemAtomic.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"
#include "support/QtMessageCapture.h"
#include "support/gui/ModalBoxFixture.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace SearchTest;

namespace
{

// Stands in the fast task thread's place (never started): keeps the
// preference changes posted to it and handles none.
class PreferenceChanges : public QObject
{
public:
    struct Change {
        int mask = 0;
        bool alarmSound = false;
        bool providerVisible = false;
        bool filtersVisible = false;
    };
    QList<Change> take(QObject *thread)
    {
        QCoreApplication::sendPostedEvents(thread, QUserEvent::DatabasePreferences);
        QList<Change> out = changes;
        changes.clear();
        return out;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (int(event->type()) != QUserEvent::DatabasePreferences)
            return false;
        takeHandedOverEvent(event);
        auto *p = static_cast<QDatabasePreferencesEvent *>(event);
        changes << Change{p->changeMask, p->alarmSound, p->eventProviderVisible, p->eventFiltersVisible};
        return true;
    }

private:
    QList<Change> changes;
};

class SearchPanelCommands : public SearchBench
{
protected:
    void SetUp() override
    {
        SearchBench::SetUp();
        fastTask->installEventFilter(&recorder);
        setFastTaskThread(fastTask);
    }
    void TearDown() override
    {
        setFastTaskThread({});
        fastTask->removeEventFilter(&recorder);
        SearchBench::TearDown();
    }
    QList<PreferenceChanges::Change> changes() { return recorder.take(fastTask.data()); }

    PreferenceChanges recorder;
    QSharedPointer<TaskThread> fastTask{new TaskThread()};
};

TEST_F(SearchPanelCommands, EachCommandReachesItsSlot)
{
    buildBench();
    TvTest::ModalBoxFixture boxes;
    modes->setSearchMode(2);
    settle();
    changes();
    QAction *sound = window->getApplicationActions()->getActionSoundAlerts();
    QAction *filter = view->getShowEventFilterAction();
    QAction *provider = view->getShowEventProviderAction();
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    ASSERT_TRUE(items);

    struct Case {
        const char *name;
        std::function<void()> trigger;
        std::function<void(const QList<PreferenceChanges::Change> &)> check;
    };
    const Case cases[] = {
        {"export event list",
         [&] {
             boxes.answerNextWithReject();
             view->getExportEventListAction()->trigger();
         },
         [&](const auto &posted) {
             ASSERT_EQ(boxes.count(), 1);
             EXPECT_EQ(boxes.records()[0].kind, TvTest::ModalBoxRecord::Kind::FileDialog);
             EXPECT_EQ(boxes.records()[0].title, QStringLiteral("Save event list"));
             EXPECT_TRUE(posted.isEmpty());
         }},
        {"stop event",
         [&] {
             view->setPlayStatusText(QStringLiteral("Play"));
             panel->getPlayStateTimer().start(3600000);
             view->getStopEventButton()->click();
         },
         [&](const auto &posted) {
             EXPECT_EQ(view->getPlayStatusLabel()->text(), QStringLiteral("Stop"));
             EXPECT_FALSE(panel->getPlayStateTimer().isActive());
             const auto played = items->getMediaItems(1);
             EXPECT_TRUE(!played || played->isEmpty());
             EXPECT_TRUE(posted.isEmpty());
             EXPECT_EQ(boxes.count(), 0);
         }},
        {"play event without a selected one",
         [&] {
             view->setPlayStatusText(QStringLiteral("Stop"));
             view->getPlayEventButton()->click();
         },
         [&](const auto &posted) {
             EXPECT_EQ(view->getPlayStatusLabel()->text(), QStringLiteral("Stop"));
             EXPECT_TRUE(posted.isEmpty());
         }},
        {"hide event filter",
         [&] {
             filter->setChecked(true);
             changes();
             filter->setChecked(false);
         },
         [&](const auto &posted) {
             EXPECT_TRUE(view->getFilterWidget()->isHidden());
             ASSERT_EQ(posted.size(), 1);
             EXPECT_EQ(posted[0].mask, QDatabasePreferencesEvent::ChangeEventFiltersVisible);
             EXPECT_FALSE(posted[0].filtersVisible);
         }},
        {"show event filter",
         [&] { filter->setChecked(true); },
         [&](const auto &posted) {
             EXPECT_FALSE(view->getFilterWidget()->isHidden());
             ASSERT_EQ(posted.size(), 1);
             EXPECT_EQ(posted[0].mask, QDatabasePreferencesEvent::ChangeEventFiltersVisible);
             EXPECT_TRUE(posted[0].filtersVisible);
         }},
        {"show event provider",
         [&] {
             provider->setChecked(false);
             provider->trigger();
         },
         [&](const auto &posted) {
             ASSERT_EQ(posted.size(), 1);
             EXPECT_EQ(posted[0].mask, QDatabasePreferencesEvent::ChangeEventProviderVisible);
             EXPECT_TRUE(posted[0].providerVisible);
         }},
        {"hide event provider",
         [&] { provider->trigger(); },
         [&](const auto &posted) {
             ASSERT_EQ(posted.size(), 1);
             EXPECT_EQ(posted[0].mask, QDatabasePreferencesEvent::ChangeEventProviderVisible);
             EXPECT_FALSE(posted[0].providerVisible);
         }},
        {"sound alerts on",
         [&] {
             sound->setChecked(false);
             sound->trigger();
         },
         [&](const auto &posted) {
             ASSERT_EQ(posted.size(), 1);
             EXPECT_EQ(posted[0].mask, QDatabasePreferencesEvent::ChangeAlarmSound);
             EXPECT_TRUE(posted[0].alarmSound);
         }},
        {"sound alerts off",
         [&] { sound->trigger(); },
         [&](const auto &posted) {
             ASSERT_EQ(posted.size(), 1);
             EXPECT_EQ(posted[0].mask, QDatabasePreferencesEvent::ChangeAlarmSound);
             EXPECT_FALSE(posted[0].alarmSound);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.trigger();
        c.check(changes());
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
    ASSERT_TRUE(panel->getSelectedEvent());
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    QtMessageCapture messages;
    view->setPlayStatusText(QStringLiteral("Stop"));
    view->getPlayEventButton()->click();
    EXPECT_EQ(view->getPlayStatusLabel()->text(), QStringLiteral("Play"));
    EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[RecordingEventViewController] Cannot find device #1")), 1);
    const auto played = items->getMediaItems(1);
    EXPECT_TRUE(!played || played->isEmpty());
    settle();
}

} // namespace
