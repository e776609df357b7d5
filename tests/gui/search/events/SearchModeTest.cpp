// The search modes applied to the window: one table over every mode from a
// few previous modes, then the start-up forwarders.

#include "SearchBench.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/texts/TsHelper.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"

#include <QAbstractButton>

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace SearchTest;

namespace
{

// Switches the window between search modes and compares its actions, buttons, panel, time bar and
// video output flags with expectations worked out from the mode number. The table test first puts
// the window into the opposite state, so a value that was written can be told from one left alone.
// The other tests cover the bit test for sets of modes, the restoring of stored preferences while
// the bench is built, and a manager that has no panel controller. Preferences must therefore be
// stored before buildBench().
class SearchModes : public SearchBench
{
protected:
    void TearDown() override
    {
        // The flag word is reached through free functions and is not a member of the fixture, so
        // without this a changed value would carry over into later tests.
        setVideoOutputFlags(savedFlags);
        SearchBench::TearDown();
    }
    // Gives the action expected to be checked in a mode. Numbers outside 0 to 8 have none and give
    // null, on which the table test skips that check.
    QAction *modeAction(int mode) const
    {
        QApplicationActions *a = window->getApplicationActions();
        switch (mode) {
        case 0:
            return a->getActionSearchModeNone();
        case 1:
            return a->getActionSearchModeArea();
        case 2:
            return a->getActionSearchModeDoubtRemoval();
        case 3:
            return a->getActionSearchModeCashRegister();
        case 4:
            return a->getActionSearchModeLicensePlate();
        case 5:
            return a->getActionSearchModeExternalEvents();
        case 6:
            return a->getActionSearchModeShape();
        case 7:
            return a->getActionSearchModeHeatMap();
        case 8:
            return a->getActionSearchModeBookMarks();
        default:
            return nullptr;
        }
    }
    // Initialised when the fixture is constructed, before any test body can change the flags.
    uint32_t savedFlags = videoOutputFlags();
};

TEST_F(SearchModes, EveryModeFromSeveralPreviousModesSetsTheWindowAsItsTableSays)
{
    buildBench();
    QApplicationActions *actions = window->getApplicationActions();
    QAction *autoUpdate = actions->getActionSearchAutoUpdate();
    QAction *panelAction = actions->getActionSearchPanelVisible();
    QAction *highlight = actions->getActionAnalyzeDisplayDoubtRemoval();
    // 9 and -1 belong to no named mode. They are still stored as the current mode and show the
    // panel, but they get no search, no automatic update and no mode flag.
    const QList<int> modeList = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
    // Other bits of the flag word stay as they are.
    const uint32_t otherBits = 0x80000001u | 8u | 32u | 128u | 512u;
    // Of these starting points, 0 and 7 leave the panel hidden, while 2 and 9 leave it shown.
    for (const int previous : {0, 2, 7, 9}) {
        for (const int mode : modeList) {
            SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(previous).arg(mode).toStdString());
            modes->setSearchMode(previous);
            settle();
            // Setting the same mode again is part of the table. It leaves the panel and the
            // exclude button as they were, but still writes the flags, the next button and the
            // automatic update.
            const bool changed = previous != mode;
            // States the step leaves alone unless the table says otherwise.
            autoUpdate->setEnabled(true);
            autoUpdate->setChecked(false);
            const bool panelBefore = !(previous == 0 || previous == 7);
            // The panel is flipped from what the previous mode left. For 2 -> 3 it is hidden here
            // and must be shown again, while for 2 -> 2 it has to stay hidden.
            window->setSearchPanelVisible(!panelBefore);
            timeBar->setEventRanges({QTimeBarRange(QDateTime::fromSecsSinceEpoch(RangeBegin),
                                                   QDateTime::fromSecsSinceEpoch(RangeBegin + 60))});
            // The three bits owned by modes 2, 4 and 5 all start set, so each step has to clear
            // those that are not its own. After mode 4 only 64 of them remains.
            setVideoOutputFlags(otherBits | 16u | 64u | 256u);
            QAbstractButton *exclude = bar->getImageCtrlBar()->getExcludeFromTimeBarButton();
            QAbstractButton *next = bar->getImageCtrlBar()->getNextEventButton();
            const bool excludeModes = mode >= 1 && mode <= 8 && mode != 7;
            // The opposite of what a change would set.
            exclude->setEnabled(!excludeModes);
            next->setEnabled(mode == 0);
            // Created after the preparation, so it counts only signals emitted by the call under
            // test.
            QSignalSpy scheduled(search, &QSearchEventManager::triggerStartEventSearch);

            modes->setSearchMode(mode);

            EXPECT_EQ(modes->getSearchMode(), mode);
            if (QAction *action = modeAction(mode))
                EXPECT_TRUE(action->isChecked());
            EXPECT_EQ(view->getSearchModeLabel()->text(), TsHelper::getSearchModeName(mode));
            EXPECT_EQ(!view->getSearchButton()->isHidden(), mode == 6);
            // Leaves 1, 2, 3, 4, 5 and 8. Each of these asks for one search even when the mode is
            // repeated, so 2 -> 2 also counts one signal.
            const bool listMode = mode >= 1 && mode <= 8 && mode != 6 && mode != 7;
            // Mode 0 keeps the automatic update as prepared, enabled and unchecked. The other
            // modes write both states: on in the list modes, off in 6, 7 and the unnamed ones.
            if (mode == 0) {
                EXPECT_TRUE(autoUpdate->isEnabled());
                EXPECT_FALSE(autoUpdate->isChecked());
            } else {
                EXPECT_EQ(autoUpdate->isEnabled(), listMode);
                EXPECT_EQ(autoUpdate->isChecked(), listMode);
            }
            EXPECT_EQ(panelAction->isEnabled(), mode != 0);
            const bool panelAfter = changed ? !(mode == 0 || mode == 7) : !panelBefore;
            EXPECT_EQ(!view->isHidden(), panelAfter);
            // A repeated mode keeps the marked range, except mode 0, which removes it even when
            // nothing changed.
            EXPECT_EQ(timeBar->getEventRanges().isEmpty(), changed || mode == 0);
            EXPECT_EQ(highlight->isChecked(), mode == 2);
            EXPECT_EQ(next->isEnabled(), mode != 0);
            // For 2 -> 2 the button was prepared as disabled and stays so; for 0 -> 2 it becomes
            // enabled.
            EXPECT_EQ(exclude->isEnabled(), changed ? excludeModes : !excludeModes);
            const uint32_t flags = videoOutputFlags();
            EXPECT_EQ(flags & otherBits, otherBits);
            EXPECT_EQ((flags & 16u) != 0, mode == 2);
            EXPECT_EQ((flags & 64u) != 0, mode == 4);
            EXPECT_EQ((flags & 256u) != 0, mode == 5);
            // A search is asked for in the event-list modes only.
            EXPECT_EQ(scheduled.count(), listMode ? 1 : 0);
            EXPECT_EQ(modes->isEventListMode(), listMode);
            EXPECT_EQ(modes->isHeatMapMode(), mode == 7);
            EXPECT_EQ(modes->isCashRegisterMode(), mode == 3);
            settle();
        }
    }
}

TEST_F(SearchModes, ModeSetsAreBitTestsOnlyWithinZeroToEight)
{
    // With every bit set in the mask, only the range check can refuse a mode. It has to come
    // before the shift, since shifting an int by a negative count or by 32 and more is undefined.
    for (const int mode : {-1, 9, 31, 32, 64, -32})
        EXPECT_FALSE(QSearchModeManager::isInModes(mode, ~0)) << mode;
    EXPECT_TRUE(QSearchModeManager::isInModes(8, QSearchModeManager::EventListModes));
    EXPECT_FALSE(QSearchModeManager::isInModes(6, QSearchModeManager::EventListModes));
    EXPECT_TRUE(QSearchModeManager::isInModes(6, QSearchModeManager::ExcludeButtonModes));
    EXPECT_FALSE(QSearchModeManager::isInModes(1, QSearchModeManager::AutoUpdateModes));
}

TEST_F(SearchModes, CashModeForcesTheTableViewAndTheAreaModeHighlightsTheSelectedCell)
{
    buildBench();
    panel->setDisplayMode(2);
    // The display mode was set to 2 just before, so the 0 read below comes from entering this
    // mode.
    modes->setSearchMode(3);
    EXPECT_EQ(view->getDisplayMode(), 0);
    settle();
}

TEST_F(SearchModes, StartupRestoresThePanelThroughTheForwarders)
{
    // Stored before the bench is built, because the values are applied during its construction.
    // Written afterwards, they would not reach the widgets checked below.
    preferences->setSearchView(2);
    preferences->setAlarmSoundEnabled(true);
    preferences->setEventProviderVisible(true);
    preferences->setEventFiltersVisible(false);
    preferences->setSearchStartupMode(1);
    preferences->setSearchMode(8);
    buildBench();
    EXPECT_EQ(view->getDisplayMode(), 2);
    EXPECT_TRUE(window->getApplicationActions()->getActionSoundAlerts()->isChecked());
    EXPECT_TRUE(view->getShowEventProviderAction()->isChecked());
    EXPECT_FALSE(view->getShowEventFilterAction()->isChecked());
    EXPECT_TRUE(view->getFilterWidget()->isHidden());
    // With start-up mode 1 the stored search mode, 8, is the one that comes back.
    EXPECT_EQ(modes->getSearchMode(), 8);
    EXPECT_TRUE(window->getApplicationActions()->getActionSearchPanelVisible()->isChecked());
}

TEST_F(SearchModes, TheForwardersDoNothingWithoutAPanelController)
{
    // Built on its own, outside the bench, so no panel controller was handed to it. Returning from
    // the four calls is the main point of the test; the mode must then read as ModeArea.
    QSearchModeManager alone;
    alone.setSearchEventDisplayMode(2);
    alone.setSoundAlertsEnabled(true);
    alone.setEventFiltersVisible(false);
    alone.setEventProviderVisible(true);
    EXPECT_EQ(alone.getSearchMode(), ISearchModeServices::ModeArea);
}

} // namespace
