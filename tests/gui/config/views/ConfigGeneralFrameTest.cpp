// The general page's frame: its tabs and the operations on them, the bottom
// row, the modified state, the user-session mode and the destruction of pages.

#include "ConfigGeneralTestSupport.h"
#include "SavingProgressChecks.h"

#include "support/gui/TestIconTheme.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace ConfigGeneralTest;

namespace
{

// The titles stand in the order of a freshly built page. Their positions are used as numbers
// below, for instance 4 for "Service" and 6 for "Expert mode", so a changed order has to be
// carried into those tables.
const QStringList kAllTabs = {"Application", "Display", "Audio", "Database", "Service", "Hot keys", "Expert mode"};

TEST(ConfigGeneralFrame, FreshPageShowsSevenTabsAndAnUnmodifiedForm)
{
    QConfigGeneral page;
    EXPECT_EQ(tabTitles(page), kAllTabs);
    EXPECT_TRUE(isUnmodified(page));
    EXPECT_EQ(page.cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(page.saveButton()->text(), QStringLiteral("Save"));
    // The mode button starts bare. The page gives it neither text nor icon by itself.
    EXPECT_TRUE(page.modeButton()->text().isEmpty());
    EXPECT_TRUE(page.modeButton()->icon().isNull());

    QProgressBar *progress = page.saveProgressBar();
    EXPECT_TRUE(progress->isHidden());
    EXPECT_TRUE(PagesTest::isSavingProgressBar(progress));

    // Title and bottom row belong to the page; every tab page to the tab widget.
    QLabel *title = nullptr;
    // The search is limited to direct children, so a label with the same text inside a tab would
    // not be taken for the page's title.
    for (QLabel *label : page.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->text() == QStringLiteral("<b>General</b>"))
            title = label;
    }
    EXPECT_NE(title, nullptr);
    for (QWidget *tab : tabPages(page))
        EXPECT_TRUE(tabWidgetOf(page)->isAncestorOf(tab));
    // A braced list needs one element type, and the buttons and the progress bar have different
    // ones, hence the casts to QWidget.
    for (QWidget *widget : {static_cast<QWidget *>(page.modeButton()), static_cast<QWidget *>(page.saveProgressBar()),
                            static_cast<QWidget *>(page.cancelButton()), static_cast<QWidget *>(page.saveButton())})
        EXPECT_EQ(widget->parentWidget(), &page);
    EXPECT_EQ(page.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
}

TEST(ConfigGeneralFrame, ButtonsTakeTheirThemeIcons)
{
    // The theme is set up before the page, so that its icons can be found while the page is being
    // built. As locals are destroyed in reverse order, it also outlasts the page.
    TvTest::TestIconTheme theme({"document-revert", "document-save", "view-refresh", "list-add", "list-remove"});
    QConfigGeneral page;
    EXPECT_TRUE(TvTest::isIcon(page.cancelButton()->icon(), "document-revert"));
    EXPECT_TRUE(TvTest::isIcon(page.saveButton()->icon(), "document-save"));
    // Export and import share their icons with the bottom row: export has the save icon, import
    // the revert icon.
    EXPECT_TRUE(TvTest::isIcon(page.exportConfigurationButton()->icon(), "document-save"));
    EXPECT_TRUE(TvTest::isIcon(page.importConfigurationButton()->icon(), "document-revert"));
    EXPECT_TRUE(TvTest::isIcon(page.databaseRefreshButton()->icon(), "view-refresh"));
    // The refresh button has no text, so its icon is all that identifies it.
    EXPECT_TRUE(page.databaseRefreshButton()->text().isEmpty());
    EXPECT_TRUE(TvTest::isIcon(page.hotKeyAddButton()->icon(), "list-add"));
    EXPECT_TRUE(TvTest::isIcon(page.hotKeyRemoveButton()->icon(), "list-remove"));
    EXPECT_TRUE(TvTest::isIcon(page.expertModeAddButton()->icon(), "list-add"));
    EXPECT_TRUE(TvTest::isIcon(page.expertModeRemoveButton()->icon(), "list-remove"));
}

TEST(ConfigGeneralFrame, FormModifiedSwitchesTheThreeButtonsOnlyOnAChange)
{
    QConfigGeneral page;
    // The recorder counts the events that reach the buttons. It is destroyed before the page, and
    // Qt drops a destroyed filter from the objects it watched.
    EventRecorder recorder;
    QPushButton *buttons[] = {page.saveButton(), page.cancelButton(), page.exportConfigurationButton()};
    for (QPushButton *button : buttons)
        button->installEventFilter(&recorder);
    // Gives the running total over the three buttons and is never set back, so one real switch of
    // the state adds 3.
    auto enabledChanges = [&] {
        int n = 0;
        for (QPushButton *button : buttons)
            n += recorder.count(button, QEvent::EnabledChange);
        return n;
    };

    // A fresh form is already unmodified, so this call has nothing to switch and no button gets an
    // event.
    page.setFormModified(false);
    EXPECT_EQ(enabledChanges(), 0);
    page.setFormModified(true);
    EXPECT_TRUE(isModified(page));
    EXPECT_EQ(enabledChanges(), 3);
    page.setFormModified(true);
    EXPECT_EQ(enabledChanges(), 3);
    // A change reported on a form that is already modified leaves the buttons alone, so the total
    // stays at 3 from the first switch.
    page.notifyFormChanged();
    EXPECT_EQ(enabledChanges(), 3);
    page.setFormModified(false);
    EXPECT_TRUE(isUnmodified(page));
    // Three events for switching on and three for switching back make 6. The repeated call below
    // adds none.
    EXPECT_EQ(enabledChanges(), 6);
    page.setFormModified(false);
    EXPECT_EQ(enabledChanges(), 6);
}

TEST(ConfigGeneralFrame, ClearTabsEmptiesTheTabWidgetAndKeepsThePages)
{
    QConfigGeneral page;
    const QList<QWidget *> pages = tabPages(page);
    // A QPointer becomes null when its widget is destroyed. A page deleted by clearTabs would thus
    // be noticed here, where a plain pointer would dangle.
    QList<QPointer<QWidget>> kept(pages.begin(), pages.end());
    QTabWidget *tabs = tabWidgetOf(page);
    page.clearTabs();
    EXPECT_EQ(tabs->count(), 0);
    for (const QPointer<QWidget> &p : kept) {
        ASSERT_FALSE(p.isNull());
        // The removed pages are still children of the tab widget. This keeps them owned while they
        // have no tab, and the add methods can put them back.
        EXPECT_TRUE(tabs->isAncestorOf(p));
    }

    // The spy is attached after the first call, because removing the tabs changes the current
    // index. Clearing an empty tab widget has to stay silent.
    QSignalSpy changed(tabs, &QTabWidget::currentChanged);
    page.clearTabs();
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(tabs->currentIndex(), -1);
}

TEST(ConfigGeneralFrame, ModesAppendTheirTabsInTheControllersOrder)
{
    QConfigGeneral page;
    const QList<QWidget *> pages = tabPages(page); // in the order of kAllTabs
    // Pairs an add method with the position of its page in kAllTabs, which is also its position in
    // the list of pages taken before the first clearing.
    struct Step {
        void (QConfigGeneral::*add)();
        int page;
    };
    // Standard mode leaves out the Database tab, so the positions jump from 2 to 4.
    const Step standard[] = {{&QConfigGeneral::addApplicationTab, 0},
                             {&QConfigGeneral::addDisplayTab, 1},
                             {&QConfigGeneral::addAudioTab, 2},
                             {&QConfigGeneral::addServiceTab, 4},
                             {&QConfigGeneral::addHotKeysTab, 5}};
    const Step expert[] = {{&QConfigGeneral::addExpertModeTab, 6}};

    // The second round goes from expert mode back to standard mode, which shows that pages can be
    // added again after they have been removed.
    for (int round = 0; round < 2; ++round) {
        page.clearTabs();
        QStringList wantedTitles;
        QList<QWidget *> wantedPages;
        for (const Step &step : standard) {
            (page.*step.add)();
            wantedTitles << kAllTabs.at(step.page);
            wantedPages << pages.at(step.page);
        }
        EXPECT_EQ(tabTitles(page), wantedTitles);
        // The pointers are compared, not just the titles: the add methods have to bring back the
        // same widgets, with whatever the user has entered, and not build new ones.
        EXPECT_EQ(tabPages(page), wantedPages);

        page.clearTabs();
        for (const Step &step : expert)
            (page.*step.add)();
        EXPECT_EQ(tabTitles(page), QStringList{"Expert mode"});
        EXPECT_EQ(tabPages(page), QList<QWidget *>{pages.at(6)});
    }
}

TEST(ConfigGeneralFrame, UserSessionModeHidesExactlyPasswordsAndConfigurationBackup)
{
    QConfigGeneral page;
    QWidget *application = tabPage(page, QStringLiteral("Application"));
    ASSERT_NE(application, nullptr);
    // Collects the titles by isHidden, which works on a page that is not shown. Sorting makes the
    // result independent of the order of the child widgets.
    auto hiddenGroups = [&] {
        QStringList hidden;
        for (QGroupBox *group : application->findChildren<QGroupBox *>()) {
            if (group->isHidden())
                hidden << group->title();
        }
        hidden.sort();
        return hidden;
    };
    // The number of groups is fixed first. With five groups and two hidden in user session mode,
    // three have to remain.
    ASSERT_EQ(application->findChildren<QGroupBox *>().size(), 5);
    EXPECT_TRUE(hiddenGroups().isEmpty());
    page.setUserSessionMode(true);
    EXPECT_EQ(hiddenGroups(), (QStringList{"Configuration backup:", "Password protection:"}));
    page.setUserSessionMode(false);
    EXPECT_TRUE(hiddenGroups().isEmpty());
}

TEST(ConfigGeneralFrame, DestroyingThePageDestroysEachTabPageOnce)
{
    using Arrange = std::function<void(QConfigGeneral &)>;
    // The arrangements differ in which pages are out of the tab widget when the page is destroyed.
    // "no tab" has all seven out, "as built" has none.
    const std::pair<const char *, Arrange> arrangements[] = {
        {"expert mode only",
         [](QConfigGeneral &p) {
             p.clearTabs();
             p.addExpertModeTab();
         }},
        {"standard mode",
         [](QConfigGeneral &p) {
             p.clearTabs();
             p.addApplicationTab();
             p.addDisplayTab();
             p.addAudioTab();
             p.addServiceTab();
             p.addHotKeysTab();
         }},
        {"no tab", [](QConfigGeneral &p) { p.clearTabs(); }},
        {"as built", [](QConfigGeneral &) {}},
    };
    for (const auto &[name, arrange] : arrangements) {
        // The page lives on the heap so that the test can choose the moment of its destruction
        // with reset().
        auto page = std::make_unique<QConfigGeneral>();
        // The list has to be taken before the arrangement runs, since a page without a tab can no
        // longer be found through the tab widget.
        const QList<QWidget *> pages = tabPages(*page);
        ASSERT_EQ(pages.size(), 7);
        arrange(*page);
        // The lambdas write into this vector by reference while the page is being destroyed. It
        // therefore has its full size before the first connection and lives until after the reset.
        std::vector<int> destroyed(pages.size(), 0);
        for (int i = 0; i < pages.size(); ++i)
            QObject::connect(pages.at(i), &QObject::destroyed, [&destroyed, i] { ++destroyed[size_t(i)]; });
        page.reset();
        // A count of 0 would mean that a tab page was left behind when its owner went.
        for (size_t i = 0; i < destroyed.size(); ++i)
            EXPECT_EQ(destroyed[i], 1) << name << ": " << kAllTabs.at(int(i)).toStdString();
    }
}

TEST(ConfigGeneralFrame, AnyConnectedFieldChangeMarksTheFormModified)
{
    using Edit = std::function<void(QConfigGeneral &)>;
    // Labels that occur once are searched for in the whole page. "Username:" and "Port:" occur in
    // several groups and are looked up in their own.
    const std::pair<const char *, Edit> edits[] = {
        {"quick access link typed",
         [](QConfigGeneral &p) { QTest::keyClicks(rowField<QLineEdit>(&p, "Quick access link:"), "x"); }},
        {"full screen toggled",
         [](QConfigGeneral &p) { (rowField<QCheckBox>(&p, "Startup in fullscreen:"))->click(); }},
        {"startup view mode chosen",
         [](QConfigGeneral &p) { rowField<QComboBox>(&p, "Startup view:")->setCurrentIndex(2); }},
        {"stream name clicked", [](QConfigGeneral &p) { (checkBox(&p, "Stream name"))->click(); }},
        {"fisheye chosen",
         [](QConfigGeneral &p) { rowField<QComboBox>(&p, "Fisheye rendering optimization:")->setCurrentIndex(1); }},
        {"database user typed",
         [](QConfigGeneral &p) {
             QTest::keyClicks(rowField<QLineEdit>(groupBox(&p, "Connection information:"), "Username:"), "u");
         }},
        {"service port typed",
         [](QConfigGeneral &p) { QTest::keyClicks(rowField<QLineEdit>(groupBox(&p, "Service:"), "Port:"), "1"); }},
        {"user session protocol chosen",
         [](QConfigGeneral &p) { rowField<QComboBox>(&p, "Protocol:")->setCurrentIndex(1); }},
        {"exit password typed", [](QConfigGeneral &p) { QTest::keyClicks(rowField<QLineEdit>(&p, "Exit:"), "p"); }},
    };
    for (const auto &[name, edit] : edits) {
        // A new page for every edit keeps the cases apart: the choices start from their initial
        // index, so setting another one is a real change.
        QConfigGeneral page;
        ASSERT_TRUE(isUnmodified(page)) << name;
        edit(page);
        EXPECT_TRUE(isModified(page)) << name;
        page.setFormModified(false);
        // The edit must not leave the form stuck: once the state is reset it stays unmodified,
        // with the edited value still in the field.
        EXPECT_TRUE(isUnmodified(page)) << name;
    }
}

TEST(ConfigGeneralFrame, ChoicesTheControllerHandlesLeaveTheFormUnmodified)
{
    QConfigGeneral page;
    // The reverse of the test above. The modified state lasts until it is reset, so one check at
    // the end covers the four actions together.
    page.soundFileTypeCombo()->setCurrentIndex(1);
    page.expertModeProfileCombo()->setCurrentIndex(2);
    QTest::keyClicks(page.expertModeNewKeyEdit(), "settings.new.key");
    page.soundTestButton()->click();
    EXPECT_TRUE(isUnmodified(page));
}

} // namespace
