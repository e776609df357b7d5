// The Application tab of the general page: its lists, the companion-list
// rules, the password masking with its changed flags, the export directory
// entry and the typed accessors.

#include "ConfigGeneralTestSupport.h"

#include "gui/widgets/QFileSelectorEntry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace ConfigGeneralTest;

namespace
{

// Finds the controls of the tab by the labels a user sees, so renaming a label in the page breaks
// the lookup here. The pointers are borrowed from the page: declare the parts after the page and
// don't use them once it is gone.
struct ApplicationTabParts {
    // Only EXPECT checks are used, because googletest's ASSERT macros return from the function and
    // can't be used in a constructor.
    explicit ApplicationTabParts(QConfigGeneral &page) : tab(tabPage(page, QStringLiteral("Application")))
    {
        EXPECT_NE(tab, nullptr);
        startup = groupBox(tab, QStringLiteral("Startup:"));
        passwords = groupBox(tab, QStringLiteral("Password protection:"));
        EXPECT_TRUE(startup && passwords);
        // These two rows hold a layout with two lists instead of a single field. The lists are
        // told apart by position only: item 0 is the startup mode, item 1 its companion. Changing
        // their order in the page would swap the members without any lookup failing.
        const QPair<QLabel *, QLayoutItem *> viewRow = formRow(startup, QStringLiteral("Startup view:"));
        const QPair<QLabel *, QLayoutItem *> searchRow = formRow(startup, QStringLiteral("Startup search mode:"));
        EXPECT_TRUE(viewRow.second && viewRow.second->layout() && searchRow.second && searchRow.second->layout());
        viewMode = qobject_cast<QComboBox *>(viewRow.second->layout()->itemAt(0)->widget());
        viewItem = qobject_cast<QComboBox *>(viewRow.second->layout()->itemAt(1)->widget());
        searchStartupMode = qobject_cast<QComboBox *>(searchRow.second->layout()->itemAt(0)->widget());
        searchMode = qobject_cast<QComboBox *>(searchRow.second->layout()->itemAt(1)->widget());
        // "Startup:" is also the title of a group box on this tab, so the row is searched inside
        // the password group only.
        startupPassword = rowField<QLineEdit>(passwords, QStringLiteral("Startup:"));
        preferencePassword = rowField<QLineEdit>(passwords, QStringLiteral("Preferences:"));
        exitPassword = rowField<QLineEdit>(passwords, QStringLiteral("Exit:"));
        entry = rowField<QFileSelectorEntry>(tab, QStringLiteral("Directory exports:"));
        EXPECT_TRUE(viewMode && viewItem && searchStartupMode && searchMode && startupPassword && preferencePassword &&
                    exitPassword && entry);
    }

    QWidget *tab = nullptr;
    QGroupBox *startup = nullptr;
    QGroupBox *passwords = nullptr;
    QComboBox *viewMode = nullptr;
    QComboBox *viewItem = nullptr;
    QComboBox *searchStartupMode = nullptr;
    QComboBox *searchMode = nullptr;
    QLineEdit *startupPassword = nullptr;
    QLineEdit *preferencePassword = nullptr;
    QLineEdit *exitPassword = nullptr;
    QFileSelectorEntry *entry = nullptr;
};

// The three password fields with their operations, for tables of cases.
struct PasswordField {
    // The name is only printed with a failed check, to tell which of the three fields a loop was
    // at.
    const char *name;
    // A pointer to member, applied to the parts of the current page. The table can therefore be
    // constant and shared although each test builds its own page.
    QLineEdit *ApplicationTabParts::*field;
    void (QConfigGeneral::*set)(const QString &);
    QString (QConfigGeneral::*get)() const;
    bool (QConfigGeneral::*changed)() const;
};

// Each row ties a field to its own setter, getter and flag. A new password field needs just one
// row here to be covered by both password tests.
const PasswordField kPasswordFields[] = {
    {"startup", &ApplicationTabParts::startupPassword, &QConfigGeneral::setStartupPassword,
     &QConfigGeneral::startupPassword, &QConfigGeneral::isStartupPasswordChanged},
    {"preferences", &ApplicationTabParts::preferencePassword, &QConfigGeneral::setPreferencePassword,
     &QConfigGeneral::preferencePassword, &QConfigGeneral::isPreferencePasswordChanged},
    {"exit", &ApplicationTabParts::exitPassword, &QConfigGeneral::setExitPassword, &QConfigGeneral::exitPassword,
     &QConfigGeneral::isExitPasswordChanged},
};

TEST(ConfigGeneralApplication, ListsHoldTheirItemsWithTheirData)
{
    QConfigGeneral page;
    ApplicationTabParts parts(page);
    // In these lists the data equals the position, unlike in the search mode list below, where
    // position 3 holds data 5.
    const QList<QPair<QString, int>> startupModes = {{"None", 0}, {"Last view", 1}, {"Fixed", 2}};
    EXPECT_EQ(comboItems(parts.viewMode), startupModes);
    EXPECT_EQ(comboItems(parts.searchStartupMode), startupModes);
    // Cash-register (3) and shape (6) searches are not offered.
    const QList<QPair<QString, int>> searchModes = {
        {"Search mode", 0}, {"Search by area", 1}, {"Doubt removal", 2},    {"Externals events", 5},
        {"Heat map", 7},    {"Plate reading", 4},  {"Book marks search", 8}};
    // Compares order as well as content. The data isn't ascending (plate reading, 4, comes after
    // heat map, 7), so code must look a mode up by its data and never use the list position as the
    // mode.
    EXPECT_EQ(comboItems(parts.searchMode), searchModes);
    // The page leaves this list empty and hands it out through startupViewItemCombo(). As its
    // width has to follow items added later, it adjusts to its contents.
    EXPECT_EQ(parts.viewItem->count(), 0);
    EXPECT_EQ(page.startupViewItemCombo(), parts.viewItem);
    EXPECT_EQ(parts.viewItem->sizeAdjustPolicy(), QComboBox::AdjustToContents);
}

// Adding the first item to a combo box moves its current index from -1 to 0 and signals a change.
// If the slots were already connected at that point, a new page would hide the companion lists and
// count as modified before the user touched it.
TEST(ConfigGeneralApplication, BuildingTheListsCallsNoSlot)
{
    QConfigGeneral page;
    ApplicationTabParts parts(page);
    // The "None" rule was never applied to the companion lists.
    EXPECT_EQ(parts.viewMode->currentIndex(), 0);
    // isHidden() is used because the page is never shown: isVisible() would be false in any case
    // and prove nothing.
    EXPECT_FALSE(parts.viewItem->isHidden());
    EXPECT_FALSE(parts.searchMode->isHidden());
    EXPECT_FALSE(page.isStartupPasswordChanged());
    EXPECT_FALSE(page.isPreferencePasswordChanged());
    EXPECT_FALSE(page.isExitPasswordChanged());
    EXPECT_TRUE(isUnmodified(page));
}

TEST(ConfigGeneralApplication, StartupModeShowsHidesOrGreysItsCompanionList)
{
    struct Case {
        int index;
        bool hidden;
        bool enabled;
    };
    // The order matters. A new page stands at index 0, and setting the same index again signals
    // nothing, so the table starts with 2 and no entry repeats the one before it.
    const Case cases[] = {{2, false, true}, {0, true, true}, {1, false, false}, {2, false, true}, {1, false, false}};
    QConfigGeneral page;
    ApplicationTabParts parts(page);
    const std::pair<QComboBox *, QComboBox *> pairs[] = {{parts.viewMode, parts.viewItem},
                                                         {parts.searchStartupMode, parts.searchMode}};
    for (const auto &[modeList, companion] : pairs) {
        for (const Case &c : cases) {
            // Cleared for each step, so that the check at the end of the step speaks for this
            // change alone and not for an earlier one.
            page.setFormModified(false);
            modeList->setCurrentIndex(c.index);
            EXPECT_EQ(companion->isHidden(), c.hidden) << c.index;
            // For a hidden companion the enabled state is left open, so the table's value for
            // index 0 is not compared.
            if (!c.hidden)
                EXPECT_EQ(companion->isEnabled(), c.enabled) << c.index;
            EXPECT_TRUE(isModified(page)) << c.index;
        }
    }
}

TEST(ConfigGeneralApplication, StartupModeSettersApplyTheRuleAndReadBackTheData)
{
    using Set = void (QConfigGeneral::*)(int);
    using Get = int (QConfigGeneral::*)() const;
    // Setter, getter and both lists as pointers to members, so the same steps run for the view
    // pair and for the search pair.
    struct Pair {
        Set set;
        Get get;
        QComboBox *ApplicationTabParts::*modeList;
        QComboBox *ApplicationTabParts::*companion;
    };
    const Pair pairs[] = {
        {&QConfigGeneral::setStartupViewMode, &QConfigGeneral::startupViewMode, &ApplicationTabParts::viewMode,
         &ApplicationTabParts::viewItem},
        {&QConfigGeneral::setStartupSearchStartupMode, &QConfigGeneral::startupSearchStartupMode,
         &ApplicationTabParts::searchStartupMode, &ApplicationTabParts::searchMode},
    };
    for (const Pair &pair : pairs) {
        // Each pair gets a new page, because the first step depends on the untouched state with
        // index 0.
        QConfigGeneral page;
        ApplicationTabParts parts(page);
        QComboBox *modeList = parts.*pair.modeList;
        QComboBox *companion = parts.*pair.companion;

        (page.*pair.set)(0);
        // The list was already at index 0, so setting 0 changes no index and gives no signal. The
        // companion is hidden only if the setter applies the rule itself.
        EXPECT_TRUE(companion->isHidden());
        EXPECT_EQ((page.*pair.get)(), 0);
        (page.*pair.set)(1);
        EXPECT_FALSE(companion->isHidden());
        EXPECT_FALSE(companion->isEnabled());
        EXPECT_EQ((page.*pair.get)(), 1);
        // No item with data 5: no selection, the companion shown and enabled, and 0 read back.
        (page.*pair.set)(5);
        EXPECT_EQ(modeList->currentIndex(), -1);
        EXPECT_FALSE(companion->isHidden());
        EXPECT_TRUE(companion->isEnabled());
        // With nothing selected the getter gives 0, the same value as for "None". That is why the
        // index is checked too: -1 here, 0 for a real "None".
        EXPECT_EQ((page.*pair.get)(), 0);
        // Also from a hidden companion and when nothing was selected before.
        (page.*pair.set)(0);
        (page.*pair.set)(5);
        // Coming from "None", the companion has to be shown again even though the new value
        // matches no item.
        EXPECT_FALSE(companion->isHidden());
        EXPECT_TRUE(companion->isEnabled());
        (page.*pair.set)(5);
        // The index stays at -1 this time, so again no change is signalled and the rule has to
        // hold without one.
        EXPECT_FALSE(companion->isHidden());
        EXPECT_TRUE(companion->isEnabled());
        (page.*pair.set)(2);
        EXPECT_FALSE(companion->isHidden());
        EXPECT_TRUE(companion->isEnabled());
        EXPECT_EQ((page.*pair.get)(), 2);
    }
}

TEST(ConfigGeneralApplication, StartupSearchModeSelectsOnlyOfferedModes)
{
    QConfigGeneral page;
    ApplicationTabParts parts(page);
    for (const int mode : {1, 2, 5, 7, 4, 8}) {
        page.setStartupSearchMode(mode);
        EXPECT_EQ(page.startupSearchMode(), mode);
        EXPECT_EQ(parts.searchMode->currentData().toInt(), mode);
    }
    // Values without an item in the list. Each round first selects 8, as otherwise the -1 left by
    // the round before would pass the check by itself.
    for (const int mode : {3, 6, 9, -1}) {
        page.setStartupSearchMode(8);
        page.setStartupSearchMode(mode);
        EXPECT_EQ(parts.searchMode->currentIndex(), -1) << mode;
        EXPECT_EQ(page.startupSearchMode(), 0) << mode;
    }
    // Mode 0 is a real item, so it gives index 0, whereas an unknown mode also reads back as 0 but
    // leaves index -1.
    page.setStartupSearchMode(0);
    EXPECT_EQ(parts.searchMode->currentIndex(), 0);
    EXPECT_EQ(page.startupSearchMode(), 0);
}

TEST(ConfigGeneralApplication, PasswordSettersShowTheMaskOrNothingAndClearTheFlag)
{
    // The values cover one character, more than eight characters, a password that looks exactly
    // like the mask, none, and a new one after none.
    const QString stored[] = {QStringLiteral("a"), QStringLiteral("a much longer secret than eight"),
                              QStringLiteral("********"), QString(), QStringLiteral("x")};
    QConfigGeneral page;
    ApplicationTabParts parts(page);
    for (const PasswordField &password : kPasswordFields) {
        QLineEdit *field = parts.*password.field;
        EXPECT_EQ(field->echoMode(), QLineEdit::Password) << password.name;
        EXPECT_EQ(field->maximumWidth(), 150) << password.name;
        EXPECT_EQ(field->placeholderText(), QStringLiteral("(Not defined)")) << password.name;
        for (const QString &text : stored) {
            (page.*password.set)(text);
            // The mask has eight stars whatever the password is: "a" and the long text look the
            // same, so the field doesn't give away the length. Only an empty password leaves the
            // field empty, which lets the placeholder show.
            const QString shown = text.isEmpty() ? QString() : QStringLiteral("********");
            EXPECT_EQ(field->text(), shown) << password.name;
            // The getter returns the text of the field, so after a setter it gives the mask and
            // not the password. Code that saves the page must ask the changed flag first, or it
            // would take eight stars for a new password.
            EXPECT_EQ((page.*password.get)(), shown) << password.name;
            // Putting text into a line edit signals a change just as typing does, yet a value set
            // by the program must not count as an edit.
            EXPECT_FALSE((page.*password.changed)()) << password.name;
            // The field draws the style's password character instead of the stars it contains, so
            // the two texts differ. An empty field is left out because both are empty there.
            if (!shown.isEmpty())
                EXPECT_NE(field->displayText(), shown) << password.name;
        }
    }
}

TEST(ConfigGeneralApplication, TypingOrClearingAPasswordSetsItsFlagAndEnablesSave)
{
    using Edit = std::function<void(QLineEdit *)>;
    // Starting from the eight stars, the edits leave nine characters, none, and seven. Clearing
    // counts as a change as well, as it is how a user removes a password.
    const std::pair<const char *, Edit> edits[] = {
        {"typed", [](QLineEdit *f) { QTest::keyClicks(f, "n"); }},
        {"cleared",
         [](QLineEdit *f) {
             f->selectAll();
             QTest::keyClick(f, Qt::Key_Backspace);
         }},
        {"one character deleted",
         [](QLineEdit *f) {
             f->end(false);
             QTest::keyClick(f, Qt::Key_Backspace);
         }},
    };
    for (const PasswordField &password : kPasswordFields) {
        for (const auto &[how, edit] : edits) {
            QConfigGeneral page;
            ApplicationTabParts parts(page);
            (page.*password.set)(QStringLiteral("stored"));
            // The setter ran on this page just before, so the form is set back to unmodified to
            // make sure that the edit is what enables Save.
            page.setFormModified(false);
            edit(parts.*password.field);
            EXPECT_TRUE((page.*password.changed)()) << password.name << " " << how;
            EXPECT_TRUE(isModified(page)) << password.name << " " << how;
            // The other two flags stay as they were.
            for (const PasswordField &other : kPasswordFields) {
                // Both loops go through the same table by reference, so comparing addresses is
                // enough to skip the field that was edited.
                if (&other != &password)
                    EXPECT_FALSE((page.*other.changed)()) << password.name << " " << how << " " << other.name;
            }
        }
    }
}

TEST(ConfigGeneralApplication, BrowseWritesTheChosenDirectoryAndEnablesSave)
{
    // The dialog function is static and so shared by all entries, and the lambda below refers to
    // locals of this test. The destructor takes it out again on each way out of the test,
    // including a failed assertion.
    struct Restore {
        ~Restore() { QFileSelectorEntry::setDialogFunction({}); }
    } restore;
    TvTest::TempDir dir;
    const QString chosen = QString::fromStdString(dir.path());
    QConfigGeneral page;
    ApplicationTabParts parts(page);
    page.setExportsDirectory(QStringLiteral("/start/here"));
    // Setting the directory must not be what makes the form modified at the end of the test.
    page.setFormModified(false);
    QString askedStart;
    bool askedFolder = false;
    // Takes the place of the directory dialog, so click() returns at once with a known answer, and
    // records what the entry asked for.
    QFileSelectorEntry::setDialogFunction([&](QWidget *, const QString &start, bool folder) {
        askedStart = start;
        askedFolder = folder;
        return chosen;
    });
    EXPECT_EQ(parts.entry->button()->text(), QStringLiteral("Browse..."));
    parts.entry->button()->click();
    // The dialog has to start at the path the entry holds at that moment, and it has to ask for a
    // folder rather than a file.
    EXPECT_EQ(askedStart, QStringLiteral("/start/here"));
    EXPECT_TRUE(askedFolder);
    EXPECT_EQ(page.exportsDirectory(), chosen);
    EXPECT_TRUE(isModified(page));
}

TEST(ConfigGeneralApplication, AccessorsReadBackWhatTheSettersWrote)
{
    QConfigGeneral page;
    ApplicationTabParts parts(page);
    const BoxAccessors boxes[] = {
        {"Run at system startup:", &QConfigGeneral::setRunAtSystemStartup, &QConfigGeneral::isRunAtSystemStartup},
        {"Startup in fullscreen:", &QConfigGeneral::setStartupFullscreen, &QConfigGeneral::isStartupFullscreen},
        {"Start single instance only:", &QConfigGeneral::setSingleInstance, &QConfigGeneral::isSingleInstance},
    };
    // Each box is looked up by its label in the startup group, which also shows that it sits there
    // and not in another group.
    for (const BoxAccessors &accessors : boxes)
        expectBoxAccessors(page, parts.startup, accessors);

    page.setExportsDirectory(QStringLiteral("/srv/exports"));
    EXPECT_EQ(page.exportsDirectory(), QStringLiteral("/srv/exports"));
    // Reading the widget as well as the getter rules out a value that is stored but not displayed.
    EXPECT_EQ(parts.entry->path(), QStringLiteral("/srv/exports"));
    // The link contains a query, to show that characters such as "?" and "=" come back unchanged.
    page.setQuickAccessLink(QStringLiteral("https://example.invalid/a?b=c"));
    EXPECT_EQ(page.quickAccessLink(), QStringLiteral("https://example.invalid/a?b=c"));
    EXPECT_EQ(rowField<QLineEdit>(parts.tab, QStringLiteral("Quick access link:"))->text(),
              QStringLiteral("https://example.invalid/a?b=c"));
    EXPECT_EQ(page.exportConfigurationButton()->text(), QStringLiteral("Export configuration"));
    EXPECT_EQ(page.importConfigurationButton()->text(), QStringLiteral("Import configuration"));
    EXPECT_TRUE(
        groupBox(parts.tab, QStringLiteral("Configuration backup:"))->isAncestorOf(page.importConfigurationButton()));
}

} // namespace
