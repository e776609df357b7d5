// The general page's standard and expert modes, and the expert table: adding,
// removing, editing, the interface profiles and what the table gives back.
#include "GeneralControllerFixture.h"

#include "model/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

using namespace GeneralTest;

namespace
{

// Tests compare whole lists with these, so both the order and the number of tabs count.
const QStringList kStandardTabs{QStringLiteral("Application"), QStringLiteral("Display"), QStringLiteral("Audio"),
                                QStringLiteral("Service"), QStringLiteral("Hot keys")};
const QStringList kExpertTabs{QStringLiteral("Expert mode")};

// ProfileTable seeds a row from index 4 of this array. The row totals also depend on its length:
// two keys from outside it plus these seven make the expected 9.
const char *const kProfileKeys[] = {
    "settings.gui.exportationcreationsoptions.advancedoptions.visible",
    "settings.gui.searchmode.motiondetection.visible",
    "settings.gui.searchmode.heatmap.visible",
    "settings.gui.actions.digitalzoom.visible",
    "settings.gui.actions.title.visible",
    "settings.gui.menubar.visualization.fitwindow.visible",
    "settings.gui.menubar.visualization.keepaspectratio.visible",
};

// Adds helpers to the fixture. Most act through the page's own widgets, so a test takes the path
// of a user's click, while collected() asks the controller what the table would give back.
class GeneralModesTest : public GeneralControllerTest
{
protected:
    QString modeButtonText() const { return generalPage()->modeButton()->text(); }
    // Returns the first group box with exactly this title, or null. The search covers all
    // descendants, hidden ones included, so it also finds boxes that the current mode doesn't
    // show.
    QGroupBox *groupTitled(const QString &title) const
    {
        for (QGroupBox *box : generalPage()->findChildren<QGroupBox *>())
            if (box->title() == title)
                return box;
        return nullptr;
    }
    // The "Video backup:" check box and its label.
    QList<QWidget *> videoBackupRow() const
    {
        // A form row has no object of its own, so the pair is found through the label text and the
        // field cell beside it. An empty list means that no form has such a row.
        for (QFormLayout *form : generalPage()->findChildren<QFormLayout *>()) {
            for (int row = 0; row < form->rowCount(); ++row) {
                // itemAt gives null for a row without a label, such as one whose widget spans both
                // columns, so the item is checked before its widget is asked for. The cast then
                // skips labels that aren't a QLabel.
                auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)
                                                         ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                                         : nullptr);
                if (label && label->text() == QStringLiteral("Video backup:"))
                    return {label, form->itemAt(row, QFormLayout::FieldRole)->widget()};
            }
        }
        return {};
    }
    // Returns nothing because the ASSERT macros need a void function. A failed one leaves only
    // this helper: the failure is recorded, and the caller goes on with the selection unchanged.
    void selectProfile(const QString &text)
    {
        QComboBox *combo = generalPage()->expertModeProfileCombo();
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }
    void applyProfile(const QString &text)
    {
        selectProfile(text);
        generalPage()->expertModeApplyButton()->click();
    }
    void addKey(const QString &key)
    {
        generalPage()->expertModeNewKeyEdit()->setText(key);
        generalPage()->expertModeAddButton()->click();
    }
    // Reads through collectExpertPreferences, not from the model, so it sees which row wins for a
    // repeated key and the real value behind a masked one. A missing key gives "<absent>", which
    // keeps it apart from a key whose value is empty.
    QString collected(const QString &key)
    {
        const QSharedPointer<Preferences> preferences = general().collectExpertPreferences();
        const TkCore::Properties &properties = preferences->getProperties();
        const auto it = properties.find(tkStringFromUtf8(key));
        return it == properties.end() ? QStringLiteral("<absent>") : qStringFromTkString(it->second);
    }
    // A new dialog: nothing edited yet.
    void reopen()
    {
        // The controller goes first, while the dialog it worked with still exists. On a test's
        // first call there is nothing to release yet.
        controller.reset();
        dialog.reset();
        openShown();
    }
    // The page's filling clears its save buttons' mark.
    void markUnmodified()
    {
        general().updateGeneralForm();
        // Checks the starting point: if Save is enabled later, the step under test did it.
        ASSERT_FALSE(generalPage()->saveButton()->isEnabled());
    }
};

TEST_F(GeneralModesTest, TheDialogOpensInStandardModeWithoutTheBackupFields)
{
    openShown();
    EXPECT_EQ(general().configMode(), 0);
    EXPECT_EQ(tabTexts(), kStandardTabs);
    EXPECT_EQ(modeButtonText(), QStringLiteral("Expert mode"));
    const QList<QWidget *> backup = videoBackupRow();
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_EQ(backup.size(), 2);
    // isHidden reads the widget's own hidden flag. isVisible would also be false for a widget that
    // merely sits on a tab that isn't current.
    for (QWidget *widget : backup)
        EXPECT_TRUE(widget->isHidden());
    QGroupBox *ftp = groupTitled(QStringLiteral("FTP backup:"));
    ASSERT_NE(ftp, nullptr);
    EXPECT_TRUE(ftp->isHidden());
    EXPECT_FALSE(groupTitled(QStringLiteral("Service:"))->isHidden());
}

TEST_F(GeneralModesTest, TheModeButtonSwitchesTheTabSetsAndKeepsTheFields)
{
    // Starts from a tab other than the first, so that index 0 at the end shows a move made by the
    // switching.
    openShown(QStringLiteral("Service"));
    generalPage()->setServicePort(4242);
    generalPage()->expertModeNewKeyEdit()->setText(QStringLiteral("typed.key"));
    // Clears whatever mark the field changes above may have left. The last check then speaks of
    // the two switches alone.
    generalPage()->setFormModified(false);

    generalPage()->modeButton()->click();
    EXPECT_EQ(general().configMode(), 1);
    EXPECT_EQ(tabTexts(), kExpertTabs);
    EXPECT_EQ(modeButtonText(), QStringLiteral("Standard mode"));

    generalPage()->modeButton()->click();
    EXPECT_EQ(general().configMode(), 0);
    EXPECT_EQ(tabTexts(), kStandardTabs);
    EXPECT_EQ(modeButtonText(), QStringLiteral("Expert mode"));
    EXPECT_EQ(tabs()->currentIndex(), 0) << "the Application tab is current";
    EXPECT_EQ(generalPage()->servicePort(), 4242);
    EXPECT_EQ(generalPage()->expertModeNewKeyEdit()->text(), QStringLiteral("typed.key"));
    EXPECT_FALSE(generalPage()->saveButton()->isEnabled()) << "switching saves and marks nothing";
}

TEST_F(GeneralModesTest, ApplyConfigModeTable)
{
    struct Case {
        int mode;
        QStringList tabs;
        const char *button; // null: the text stays
    };
    // All cases run on one dialog, so the order matters: mode 2 comes after the five standard tabs
    // and must leave none of them.
    const Case cases[] = {
        {1, kExpertTabs, "Standard mode"},
        {0, kStandardTabs, "Expert mode"},
        {2, {}, nullptr},
        {-1, {}, nullptr},
    };
    openShown();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // A text that no mode sets, so an untouched button can be told from one that was given its
        // old text again.
        generalPage()->modeButton()->setText(QStringLiteral("before"));
        general().applyConfigMode(c.mode);
        EXPECT_EQ(tabTexts(), c.tabs);
        EXPECT_FALSE(tabTexts().contains(QStringLiteral("Database")));
        EXPECT_EQ(modeButtonText(), c.button ? QString::fromLatin1(c.button) : QStringLiteral("before"));
        EXPECT_EQ(general().configMode(), 0) << "only the button changes the mode";
    }
}

// The profiles: each sets the seven keys, adds those missing, and rebuilds
// the table sorted by key with one row per key.
TEST_F(GeneralModesTest, ProfileTable)
{
    struct Case {
        const char *profile;
        const char *value;
    };
    // "Complete" comes twice: the last case proves that the values also go back from false to
    // true. Default and Minimal give these seven keys the same value.
    const Case cases[] = {{"Complete", "true"}, {"Default", "false"}, {"Minimal", "false"}, {"Complete", "true"}};
    openShown();
    // A profile key that is already present, with a value that is neither true nor false. It must
    // be overwritten in place of getting a second row.
    appendExpertRow(QString::fromLatin1(kProfileKeys[4]), QStringLiteral("maybe"));
    // Appended in reverse order, so the sorted result can't come from the order of insertion.
    appendExpertRow(QStringLiteral("settings.zzz.last"), QStringLiteral("z"));
    appendExpertRow(QStringLiteral("settings.aaa.first"), QStringLiteral("a"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profile);
        applyProfile(QString::fromLatin1(c.profile));
        const QList<QPair<QString, QString>> rows = expertRows();
        // Three rows are seeded and the first profile adds the six missing keys: 3 + 6 = 9. Later
        // profiles find every key present, so the count must stay.
        ASSERT_EQ(rows.size(), 9);
        for (const char *key : kProfileKeys)
            EXPECT_EQ(collected(QString::fromLatin1(key)), QString::fromLatin1(c.value)) << key;
        EXPECT_EQ(collected(QStringLiteral("settings.aaa.first")), QStringLiteral("a"));
        EXPECT_EQ(collected(QStringLiteral("settings.zzz.last")), QStringLiteral("z"));
        QStringList keys;
        for (const auto &row : rows)
            keys << row.first;
        QStringList sorted = keys;
        sorted.sort();
        EXPECT_EQ(keys, sorted);
        // The view must show the same order as the model's rows.
        EXPECT_EQ(shownExpertKeys(), keys);
    }
}

TEST_F(GeneralModesTest, ApplyingLeavesOneRowPerKeyWithTheLaterValue)
{
    openShown();
    appendExpertRow(QStringLiteral("settings.b"), QStringLiteral("first"));
    appendExpertRow(QStringLiteral("settings.a"), QStringLiteral("one"));
    appendExpertRow(QStringLiteral("settings.b"), QStringLiteral("second"));
    applyProfile(QStringLiteral("Default"));
    const QList<QPair<QString, QString>> rows = expertRows();
    // Three rows hold two distinct keys, and the profile adds seven: 2 + 7 = 9. Both keys sort
    // before "settings.gui", which puts them in rows 0 and 1.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0], qMakePair(QStringLiteral("settings.a"), QStringLiteral("one")));
    EXPECT_EQ(rows[1], qMakePair(QStringLiteral("settings.b"), QStringLiteral("second")));
}

TEST_F(GeneralModesTest, AnAddedExistingKeyGetsASecondEmptyRowThatWins)
{
    openShown();
    appendExpertRow(QStringLiteral("settings.service.port"), QStringLiteral("7000"));
    ASSERT_EQ(collected(QStringLiteral("settings.service.port")), QStringLiteral("7000"));
    addKey(QStringLiteral("settings.service.port"));
    const QList<QPair<QString, QString>> rows = expertRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], qMakePair(QStringLiteral("settings.service.port"), QString()));
    EXPECT_EQ(collected(QStringLiteral("settings.service.port")), QString()) << "the later row counts";
    EXPECT_EQ(generalPage()->expertModeNewKeyEdit()->text(), QStringLiteral("settings.service.port"))
        << "the line edit keeps its text";
}

TEST_F(GeneralModesTest, NewKeyTable)
{
    struct Case {
        const char *name;
        QString key;
        bool added;
    };
    // A single space counts as a key: the text isn't trimmed, and only an empty field is refused.
    const Case cases[] = {
        {"a key", QStringLiteral("settings.custom.key"), true},
        {"one space", QStringLiteral(" "), true},
        {"empty", QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new dialog, so the modified mark of an added key can't reach the next
        // case.
        reopen();
        markUnmodified();
        // Must exist before the click, which is when the message appears. One per case keeps the
        // collected texts apart.
        TvTest::ModalBoxFixture boxes;
        // Taken after the refill, which may bring rows from the live preferences, so the check is
        // on the difference.
        const int before = expertModel()->rowCount();
        addKey(c.key);
        EXPECT_EQ(expertModel()->rowCount(), before + (c.added ? 1 : 0));
        EXPECT_EQ(boxes.texts(), c.added ? QStringList() : QStringList{QStringLiteral("Key field is empty.")});
        EXPECT_EQ(general().isExpertModified(), c.added);
        EXPECT_EQ(generalPage()->saveButton()->isEnabled(), c.added);
        if (c.added) {
            EXPECT_EQ(expertRows().last(), qMakePair(c.key, QString()));
            EXPECT_EQ(collected(c.key), QString());
        }
    }
}

TEST_F(GeneralModesTest, RemoveIsEnabledByAClickAndDisabledWithTheLastRow)
{
    openShown();
    // The simulated mouse click below needs the table on screen, and it is on the expert tab.
    generalPage()->modeButton()->click();
    ASSERT_EQ(tabTexts(), kExpertTabs);
    appendExpertRow(QStringLiteral("settings.one"), QStringLiteral("1"));
    appendExpertRow(QStringLiteral("settings.two"), QStringLiteral("2"));
    QPushButton *remove = generalPage()->expertModeRemoveButton();
    EXPECT_FALSE(remove->isEnabled());

    // No current row: nothing goes.
    remove->setEnabled(true);
    // click() does nothing on a disabled button, so Remove is enabled by hand to reach its handler
    // without a current row.
    remove->click();
    EXPECT_EQ(expertModel()->rowCount(), 2);
    // Back to disabled, so that the enabled state checked after the mouse click comes from that
    // click.
    remove->setEnabled(false);

    // Lets pending layout work finish, so that visualRect gives the cell's final place.
    QCoreApplication::processEvents();
    const QRect cell = expertView()->visualRect(expertView()->model()->index(0, 0));
    // Item views take mouse events on their viewport, and visualRect uses the viewport's
    // coordinates.
    QTest::mouseClick(expertView()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    ASSERT_EQ(expertRows().size(), 1);
    EXPECT_EQ(expertRows()[0].first, QStringLiteral("settings.two"));
    EXPECT_TRUE(remove->isEnabled());

    // Sets the current row explicitly, so the test doesn't depend on which one the view picks
    // after a removal. Column 1 shows that the whole row goes, whichever cell is current.
    expertView()->setCurrentIndex(expertView()->model()->index(0, 1));
    remove->click();
    EXPECT_EQ(expertModel()->rowCount(), 0);
    EXPECT_FALSE(remove->isEnabled());
}

// Every change of the table marks it and enables Save.
TEST_F(GeneralModesTest, EachChangeMarksTheTableAndEnablesSave)
{
    struct Case {
        const char *name;
        std::function<void()> change;
        const char *valueAfter; // of "settings.edited"; null: not looked at
    };
    // The table is built before any dialog is open, so each lambda captures only the test and
    // looks up the view and its model when it runs.
    const Case cases[] = {
        {"edit a value",
         [this] {
             QAbstractItemModel *shown = expertView()->model();
             EXPECT_TRUE(shown->setData(shown->index(0, 1), QStringLiteral("edited")));
         },
         "edited"},
        {"add a key", [this] { addKey(QStringLiteral("settings.added")); }, "old"},
        {"remove a row",
         [this] {
             const QModelIndex row = expertView()->model()->index(0, 0);
             expertView()->setCurrentIndex(row);
             // setCurrentIndex doesn't emit clicked, so the handler is called directly. It enables
             // Remove, whose click() would otherwise do nothing.
             general().expertModeTreeViewClicked(row);
             generalPage()->expertModeRemoveButton()->click();
         },
         "<absent>"},
        {"apply a profile", [this] { applyProfile(QStringLiteral("Minimal")); }, "old"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        // The refill shows the live preferences: the row to change comes from there.
        getPreferences()->setRawValue(tkStringFromUtf8(QStringLiteral("settings.edited")),
                                      tkStringFromUtf8(QStringLiteral("old")));
        // Comes after the raw value is set, so that the refill picks up the row, and before the
        // change, whose mark it would clear.
        markUnmodified();
        ASSERT_FALSE(general().isExpertModified());
        c.change();
        EXPECT_TRUE(general().isExpertModified());
        EXPECT_TRUE(generalPage()->saveButton()->isEnabled());
        EXPECT_TRUE(generalPage()->cancelButton()->isEnabled());
        // Shows that the change reached the collected preferences, or that adding another key or
        // applying a profile left this row's "old" alone.
        EXPECT_EQ(collected(QStringLiteral("settings.edited")), QString::fromLatin1(c.valueAfter));
    }
}

// The table masks the stored secrets; what it gives back are the secrets
// themselves, before and after a profile rebuilt it.
TEST_F(GeneralModesTest, MaskedSecretsAreReadFromTheRowsNotFromTheShownText)
{
    openShown();
    appendExpertRow(QStringLiteral("settings.database.password"), QStringLiteral("db-Secret1"));
    appendExpertRow(QStringLiteral("settings.screencast.ftp.password"), QStringLiteral("ftp-Secret2"));
    appendExpertRow(QStringLiteral("settings.security.password.startup"), QStringLiteral("0123456789abcdef"));
    // The values have 10, 11 and 16 characters, yet each shows eight asterisks: the mask doesn't
    // give away the length.
    for (int row = 0; row < 3; ++row)
        ASSERT_EQ(shownExpertValue(row), QStringLiteral("********"));
    EXPECT_EQ(collected(QStringLiteral("settings.database.password")), QStringLiteral("db-Secret1"));

    applyProfile(QStringLiteral("Complete"));
    EXPECT_EQ(collected(QStringLiteral("settings.database.password")), QStringLiteral("db-Secret1"));
    EXPECT_EQ(collected(QStringLiteral("settings.screencast.ftp.password")), QStringLiteral("ftp-Secret2"));
    EXPECT_EQ(collected(QStringLiteral("settings.security.password.startup")), QStringLiteral("0123456789abcdef"));
    const QStringList keys = shownExpertKeys();
    // The rebuild sorts the rows, so the row is looked up by its key again. The two other secrets
    // now come after the seven profile keys.
    const int row = int(keys.indexOf(QStringLiteral("settings.database.password")));
    // indexOf gives -1 for a missing key, which must not be used as a row.
    ASSERT_GE(row, 0);
    EXPECT_EQ(shownExpertValue(row), QStringLiteral("********")) << "still masked after the rebuild";
}

} // namespace
