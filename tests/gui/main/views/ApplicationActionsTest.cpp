// The program-wide actions: every member's text, icon, states and group,
// the two exclusive groups and the coupling of the two tiny-mode actions.
#include "ViewsTestSupport.h"
#include "gui/main/views/QApplicationActions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QSignalSpy>

namespace
{

// The group a row is expected in; NoGroup stands for a null actionGroup().
enum Group { NoGroup, ViewGroup, SearchGroup };

// A hidden action reports itself disabled (Qt's rule), yet triggers.
struct ActionRow {
    // A pointer to a const getter lets the table exist without an object; the test applies it to
    // the fixture's instance with the .* operator.
    QAction *(QApplicationActions::*get)() const;
    const char *text;
    // Null means that the action must have no icon at all, not that the icon goes unchecked.
    const char *icon;
    bool checkable;
    bool checked;
    // The value isEnabled() reports, which for a hidden action is false whatever was set on it.
    bool enabled;
    bool visible;
    Group group;
};

// The expected state right after construction, one row for each action. "Video" and "Analyze
// report" are the hidden rows and so also report disabled, while "Play" is visible and really
// disabled. "No search" is the one row that starts checked. The user session action belongs to the
// view group although it is not checkable.
const ActionRow kRows[] = {
    {&QApplicationActions::getActionSoundAlerts, "Sound alerts", nullptr, true, false, true, true, NoGroup},
    {&QApplicationActions::getActionUserSessionStatus, "Anonymous", "emblem-personal", false, false, true, true,
     ViewGroup},
    {&QApplicationActions::getActionViewVideo, "Video", "video-display", true, false, false, false, ViewGroup},
    {&QApplicationActions::getActionViewMediaList, "Views", "styled-show-streams-list", true, false, true, true,
     ViewGroup},
    {&QApplicationActions::getActionViewBack, "Back", "styled-return", true, false, true, true, ViewGroup},
    {&QApplicationActions::getActionViewServers, "Servers", "styled-computer", true, false, true, true, ViewGroup},
    {&QApplicationActions::getActionOpenFile, "Open", "document-open", true, false, true, true, ViewGroup},
    {&QApplicationActions::getActionPreferences, "Preferences", "styled-preferences-other", false, false, true, true,
     NoGroup},
    {&QApplicationActions::getActionQuit, "Quit", "styled-application-exit", false, false, true, true, NoGroup},
    {&QApplicationActions::getActionVideoPlay, "Play", "styled-media-playback-start", false, false, false, true,
     NoGroup},
    {&QApplicationActions::getActionVideoStop, "Stop", "styled-media-playback-stop", false, false, true, true, NoGroup},
    {&QApplicationActions::getActionVideoFullscreen, "Fullscreen", "styled-view-fullscreen", true, false, true, true,
     NoGroup},
    {&QApplicationActions::getActionVideoMiniMode, "Tiny mode", "styled-view-restore", true, false, true, true,
     NoGroup},
    {&QApplicationActions::getActionVideoExitMiniMode, "Exit tiny mode", "view-fullscreen", true, false, true, true,
     NoGroup},
    {&QApplicationActions::getActionVideoFitWindow, "Always fit window", "zoom-fit-best", true, false, true, true,
     NoGroup},
    {&QApplicationActions::getActionVideoKeepAspectRatio, "Keep aspect ratio", "zoom-original", true, false, true, true,
     NoGroup},
    {&QApplicationActions::getActionWindowGroupVideoFullscreen, "Fullscreen on other stream windows",
     "styled-view-fullscreen", true, false, true, true, NoGroup},
    {&QApplicationActions::getActionWindowGroupVideoStop, "Stop other stream windows", "styled-media-playback-stop",
     true, false, true, true, NoGroup},
    {&QApplicationActions::getActionSearchModeNone, "No search", nullptr, true, true, true, true, SearchGroup},
    {&QApplicationActions::getActionSearchModeDoubtRemoval, "Doubt removal", nullptr, true, false, true, true,
     SearchGroup},
    {&QApplicationActions::getActionSearchModeArea, "Search by area", nullptr, true, false, true, true, SearchGroup},
    {&QApplicationActions::getActionSearchModeLineCrossing, "Line crossing", nullptr, true, false, true, true,
     SearchGroup},
    {&QApplicationActions::getActionSearchModeExternalEvents, "Externals events", nullptr, true, false, true, true,
     SearchGroup},
    {&QApplicationActions::getActionSearchModeHeatMap, "Heat map", nullptr, true, false, true, true, SearchGroup},
    {&QApplicationActions::getActionSearchModeLicensePlate, "License plate reading", nullptr, true, false, true, true,
     SearchGroup},
    {&QApplicationActions::getActionSearchModeShape, "Shape search", nullptr, true, false, true, true, SearchGroup},
    {&QApplicationActions::getActionSearchModeCashRegister, "Cash register event", nullptr, true, false, true, true,
     SearchGroup},
    {&QApplicationActions::getActionSearchModeBookMarks, "Book marks search", nullptr, true, false, true, true,
     SearchGroup},
    {&QApplicationActions::getActionSearchPanelVisible, "Show search panel", nullptr, true, false, true, true, NoGroup},
    {&QApplicationActions::getActionAnalyzeDisplayBlocks, "Show motion blocks", nullptr, true, false, true, true,
     NoGroup},
    {&QApplicationActions::getActionAnalyzeDisplayDoubtRemoval, "Highlight motion", nullptr, true, false, true, true,
     NoGroup},
    {&QApplicationActions::getActionAnalyzeGenerateReports, "Analyze report", nullptr, true, false, false, false,
     NoGroup},
    {&QApplicationActions::getActionSearchAutoUpdate, "Update search automatically", nullptr, true, false, true, true,
     NoGroup},
};

// Gathers the icon names for the test theme from the table itself, so a new row needs no second
// list. Rows without an icon are skipped, and a name used twice, such as "styled-view-fullscreen",
// is added once.
QStringList actionIconNames()
{
    QStringList names;
    for (const ActionRow &row : kRows)
        if (row.icon && !names.contains(QString::fromLatin1(row.icon)))
            names << QString::fromLatin1(row.icon);
    return names;
}

} // namespace

// Gives each test a freshly built set of actions, so a check state changed in one test cannot
// reach the next.
class ApplicationActions : public ::testing::Test
{
protected:
    // Members are constructed in order of declaration and destroyed in reverse, so the theme is
    // there before the actions are built and outlives them. Swapping the two lines would build the
    // actions without it.
    ViewsTest::TestIconTheme theme{actionIconNames()};
    QApplicationActions actions;
};

// Compares each action with its table row, then uses the group sizes to rule out members the table
// does not list.
TEST_F(ApplicationActions, EveryActionAsBuilt)
{
    ASSERT_EQ(std::size(kRows), 33u); // with the search-mode group: the 34 members
    // The view group is reached through one of its own actions. Its null check matters: with a
    // null group, the rows marked ViewGroup would compare null with null and pass.
    QActionGroup *viewGroup = actions.getActionViewMediaList()->actionGroup();
    ASSERT_NE(viewGroup, nullptr);
    QActionGroup *searchGroup = actions.getSearchModeActionGroup();
    ASSERT_NE(searchGroup, nullptr);
    EXPECT_NE(viewGroup, searchGroup);
    for (const ActionRow &row : kRows) {
        // Names the row in each failure below, since the checks themselves are the same for every
        // row.
        SCOPED_TRACE(row.text);
        QAction *action = (actions.*row.get)();
        ASSERT_NE(action, nullptr);
        // The getter is called a second time to show that it hands out one lasting action and does
        // not create a new one on each call.
        EXPECT_EQ(action, (actions.*row.get)());
        EXPECT_EQ(action->text(), QString::fromLatin1(row.text));
        if (row.icon)
            EXPECT_TRUE(ViewsTest::isIcon(action->icon(), row.icon));
        else
            EXPECT_TRUE(action->icon().isNull());
        EXPECT_EQ(action->isCheckable(), row.checkable);
        EXPECT_EQ(action->isChecked(), row.checked);
        EXPECT_EQ(action->isEnabled(), row.enabled);
        EXPECT_EQ(action->isVisible(), row.visible);
        // Turns the row's group into the pointer expected from the action; anything but the two
        // named groups becomes null.
        const QActionGroup *expected = row.group == ViewGroup     ? viewGroup
                                       : row.group == SearchGroup ? searchGroup
                                                                  : nullptr;
        EXPECT_EQ(action->actionGroup(), expected);
        EXPECT_TRUE(action->shortcut().isEmpty());
        EXPECT_TRUE(action->shortcuts().isEmpty());
        // QAction falls back to its text while no tool tip is set, so both forms count as having
        // none of its own.
        EXPECT_TRUE(action->toolTip() == action->text() || action->toolTip().isEmpty());
        EXPECT_FALSE(action->data().isValid());
    }
    // The loop has shown that the listed actions are in their groups; the counts show that nothing
    // else is. The table has 6 ViewGroup rows and 10 SearchGroup rows.
    EXPECT_EQ(viewGroup->actions().size(), 6);
    EXPECT_EQ(searchGroup->actions().size(), 10);
    EXPECT_TRUE(viewGroup->isExclusive());
    EXPECT_TRUE(searchGroup->isExclusive());
}

TEST_F(ApplicationActions, ExactlyOneSearchModeIsCheckedAndTheGroupStaysExclusive)
{
    QActionGroup *group = actions.getSearchModeActionGroup();
    // Reads the group afresh on each call and returns the checked actions as a list. Comparing it
    // with a list of one element proves both how many are checked and which one.
    auto checked = [&] {
        QList<QAction *> on;
        for (QAction *a : group->actions())
            if (a->isChecked())
                on << a;
        return on;
    };
    EXPECT_EQ(checked(), QList<QAction *>{actions.getActionSearchModeNone()});
    // Triggering a checkable action checks it, and the exclusive group then unchecks "No search";
    // nothing in the test clears the old choice.
    actions.getActionSearchModeHeatMap()->trigger();
    EXPECT_EQ(checked(), QList<QAction *>{actions.getActionSearchModeHeatMap()});
}

TEST_F(ApplicationActions, OpenAndTheViewActionsExcludeEachOtherTheStatusActionStaysOutside)
{
    // Each view action is tried against Open in both directions. The video action takes part
    // although it is hidden, because setChecked() does not depend on visibility.
    for (QAction *view : {actions.getActionViewVideo(), actions.getActionViewMediaList(), actions.getActionViewBack(),
                          actions.getActionViewServers()}) {
        SCOPED_TRACE(view->text().toStdString());
        view->setChecked(true);
        actions.getActionOpenFile()->setChecked(true);
        EXPECT_FALSE(view->isChecked());
        // Besides testing the other direction, this leaves the view action checked. After the last
        // round that is Servers, which the check at the end of the test relies on.
        view->setChecked(true);
        EXPECT_FALSE(actions.getActionOpenFile()->isChecked());
    }
    // The status action sits in the same group but is not checkable, so triggering it must neither
    // check it nor take the check from Servers.
    actions.getActionUserSessionStatus()->trigger();
    EXPECT_FALSE(actions.getActionUserSessionStatus()->isChecked());
    EXPECT_TRUE(actions.getActionViewServers()->isChecked());
}

TEST_F(ApplicationActions, EitherTinyModeActionTogglesTinyModeOnceAndBothKeepOneCheckState)
{
    // The spy listens to the tiny-mode action while the exit action is triggered. One count per
    // trigger shows that the call is passed on, and that it does not bounce between the two
    // actions.
    QSignalSpy tiny(actions.getActionVideoMiniMode(), &QAction::triggered);
    actions.getActionVideoExitMiniMode()->trigger();
    ASSERT_EQ(tiny.count(), 1);
    EXPECT_TRUE(actions.getActionVideoMiniMode()->isChecked());
    // The exit action must end up checked as well. Had the coupling toggled it a second time, it
    // would be back to unchecked here.
    EXPECT_TRUE(actions.getActionVideoExitMiniMode()->isChecked());
    actions.getActionVideoExitMiniMode()->trigger();
    EXPECT_EQ(tiny.count(), 2);
    EXPECT_FALSE(actions.getActionVideoMiniMode()->isChecked());
    EXPECT_FALSE(actions.getActionVideoExitMiniMode()->isChecked());
    // The reverse direction: the third count is the tiny-mode action's own trigger, and the exit
    // action has to follow its check state.
    actions.getActionVideoMiniMode()->trigger();
    EXPECT_EQ(tiny.count(), 3);
    EXPECT_TRUE(actions.getActionVideoExitMiniMode()->isChecked());
}

TEST_F(ApplicationActions, HiddenActionsStillTrigger)
{
    for (QAction *hidden : {actions.getActionViewVideo(), actions.getActionAnalyzeGenerateReports()}) {
        // Created inside the loop, so the count starts at zero for each action.
        QSignalSpy triggered(hidden, &QAction::triggered);
        hidden->trigger();
        EXPECT_EQ(triggered.count(), 1) << hidden->text().toStdString();
        // Both actions start unchecked and are triggered once, so checked means that the trigger
        // really toggled them.
        EXPECT_TRUE(hidden->isChecked());
    }
}
