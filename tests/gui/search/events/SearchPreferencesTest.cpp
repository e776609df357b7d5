// What the search controllers store through the real fast task thread: the
// operator's changes are stored, the start-up's restoring is not, and the
// search mode only while the start-up asks for the last mode.

#include "SearchBench.h"
#include "services/threads/TaskThread.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

using namespace SearchTest;

namespace
{

class SearchPreferences : public SearchBench
{
protected:
    void SetUp() override
    {
        SearchBench::SetUp();
        setFastTaskThread(fastTask);
        fastTask->start();
    }
    void TearDown() override
    {
        fastTask->exit(-1);
        fastTask->wait();
        setFastTaskThread({});
        SearchBench::TearDown();
    }
    // Events reach the fast task thread in order: once the last one shows in
    // the preferences, every earlier one was handled.
    bool storedAfter(const std::function<bool()> &shows) { return QTest::qWaitFor(shows, 10000); }

    QSharedPointer<TaskThread> fastTask{new TaskThread()};
};

TEST_F(SearchPreferences, OperatorChangesAreStoredAndTheRestoringForwardersStoreNothing)
{
    preferences->setSearchStartupMode(1);
    preferences->setSearchMode(2);
    buildBench();
    ASSERT_TRUE(storedAfter([&] { return preferences->getSearchMode() == 2; }));
    preferences->setSearchView(0);
    preferences->setEventFiltersVisible(true);

    // Restoring: nothing posted.
    modes->setSearchEventDisplayMode(2);
    modes->setEventFiltersVisible(false);
    modes->setEventProviderVisible(true);
    modes->setSoundAlertsEnabled(true);
    // The operator: stored.
    view->getShowEventProviderAction()->setChecked(false);
    view->getShowEventProviderAction()->trigger();
    ASSERT_TRUE(storedAfter([&] { return preferences->isEventProviderVisible(); }));
    EXPECT_EQ(preferences->getSearchView(), 0);
    EXPECT_TRUE(preferences->isEventFiltersVisible());

    view->getTableViewAction()->trigger();
    view->getOverviewAction()->trigger();
    ASSERT_TRUE(storedAfter([&] { return preferences->getSearchView() == 2; }));
    // Overview unchecked the filter action; the operator checks it again.
    preferences->setEventFiltersVisible(false);
    ASSERT_FALSE(view->getShowEventFilterAction()->isChecked());
    view->getShowEventFilterAction()->trigger();
    ASSERT_TRUE(storedAfter([&] { return preferences->isEventFiltersVisible(); }));
    QAction *sound = window->getApplicationActions()->getActionSoundAlerts();
    sound->setChecked(true);
    sound->trigger();
    ASSERT_TRUE(storedAfter([&] { return !preferences->isAlarmSoundEnabled(); }));

    // The mode is stored while the start-up asks for the last one only.
    modes->setSearchMode(5);
    ASSERT_TRUE(storedAfter([&] { return preferences->getSearchMode() == 5; }));
    preferences->setSearchStartupMode(0);
    modes->setSearchMode(8);
    sound->trigger();
    ASSERT_TRUE(storedAfter([&] { return preferences->isAlarmSoundEnabled(); }));
    EXPECT_EQ(preferences->getSearchMode(), 5);
    settle();
}

TEST_F(SearchPreferences, ADisplayModeSwitchNeverStoresTheFilterVisibility)
{
    buildBench();
    preferences->setEventFiltersVisible(true);
    preferences->setAlarmSoundEnabled(false);
    // The view unchecks "Show event filter" in overview mode, by itself.
    view->getOverviewAction()->trigger();
    EXPECT_FALSE(view->getShowEventFilterAction()->isChecked());
    QAction *sound = window->getApplicationActions()->getActionSoundAlerts();
    sound->setChecked(false);
    sound->trigger();
    ASSERT_TRUE(storedAfter([&] { return preferences->isAlarmSoundEnabled(); }));
    EXPECT_TRUE(preferences->isEventFiltersVisible());
    EXPECT_EQ(preferences->getSearchView(), 2);
}

} // namespace
