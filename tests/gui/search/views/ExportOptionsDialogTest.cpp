// The export creation options dialog: the security levels offered for each
// minimum, the password panel, the accept checks with their error boxes in
// order, the frame rate, the compression and the hidden options; and the
// file-type choice dialog.
#include "app/texts/TsHelper.h"
#include "gui/search/views/QExportCreationOptionsDialog.h"
#include "support/gui/ModalBoxFixture.h"
#include "toolkit/core/Period.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

using TvTest::ModalBoxFixture;

namespace
{

// Empty when the dialog has no level box, which is the case until a minimum of 1 or more is set.
std::vector<int> offeredLevels(const QExportCreationOptionsDialog &dialog)
{
    std::vector<int> levels;
    if (QComboBox *box = dialog.getSecurityLevelBox())
        for (int i = 0; i < box->count(); ++i)
            levels.push_back(box->itemData(i).toInt());
    return levels;
}

// A failed ASSERT here returns from this helper alone; the calling test is marked failed but runs
// on.
void selectLevel(QExportCreationOptionsDialog &dialog, int level)
{
    QComboBox *box = dialog.getSecurityLevelBox();
    ASSERT_NE(box, nullptr);
    // Looks the level up by item data because its index depends on the minimum: level 3 is at
    // index 2 when the minimum is 1, but at index 0 when it is 3.
    const int index = box->findData(level);
    ASSERT_GE(index, 0);
    box->setCurrentIndex(index);
}

} // namespace

TEST(ExportOptionsDialog, ConstructionGivesTheDefaults)
{
    QExportCreationOptionsDialog dialog;
    EXPECT_EQ(dialog.minimumWidth(), 400);
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_TRUE(dialog.getExportationName().isEmpty());
    // No minimum has been set, so there is no level box, yet the level still reads as 1.
    EXPECT_EQ(dialog.getSecurityLevelBox(), nullptr);
    EXPECT_EQ(dialog.getSecurityLevel(), 1);
    EXPECT_TRUE(dialog.getSecurityPassword().isEmpty());
    // The dialog is never shown, so isVisible() would be false for every child; isHidden() tells
    // whether the panel itself was hidden explicitly.
    EXPECT_TRUE(dialog.getPasswordPanel()->isHidden());
    EXPECT_FALSE(dialog.getOptionsBox()->isHidden());
    EXPECT_EQ(dialog.getOptionsBox()->title(), "Options");
    EXPECT_TRUE(dialog.isTimecodeAdded());
    EXPECT_TRUE(dialog.isSoundAdded());
    EXPECT_FALSE(dialog.isLogoAdded());
    EXPECT_TRUE(dialog.getFrameRate().isNull());
    EXPECT_TRUE(dialog.getCompression().isEmpty());
    EXPECT_EQ(dialog.getCompressionBox()->count(), 0);
}

TEST(ExportOptionsDialog, MinimumSecurityLevelOffersTheLevelsFromItUpwards)
{
    // Minimums above 3 are held at 3, so 4 and 100 offer just level 3. Zero and negative minimums
    // create no level row and leave the level at 1. The lowest level offered becomes the current
    // one, so the password panel shows at once only where that is level 3.
    const struct {
        short minimum;
        std::vector<int> offered;
        int current;
        bool passwordPanel;
    } cases[] = {
        {1, {1, 2, 3}, 1, false}, {2, {2, 3}, 2, false}, {3, {3}, 3, true},  {4, {3}, 3, true},
        {100, {3}, 3, true},      {0, {}, 1, false},     {-1, {}, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minimum);
        QExportCreationOptionsDialog dialog;
        dialog.setMinimumSecurityLevel(c.minimum);
        EXPECT_EQ(offeredLevels(dialog), c.offered);
        EXPECT_EQ(dialog.getSecurityLevel(), c.current);
        EXPECT_EQ(!dialog.getPasswordPanel()->isHidden(), c.passwordPanel);
        EXPECT_TRUE(dialog.getSecurityPassword().isEmpty());
        // The password edits are created together with the level row, so they are null for
        // minimums 0 and -1.
        EXPECT_EQ(dialog.getPasswordEdit() != nullptr, !c.offered.empty());
        if (dialog.getPasswordEdit()) {
            EXPECT_EQ(dialog.getPasswordEdit()->echoMode(), QLineEdit::Password);
            EXPECT_EQ(dialog.getPasswordConfirmationEdit()->echoMode(), QLineEdit::Password);
        }
    }
}

TEST(ExportOptionsDialog, LevelItemsCarryTheirTexts)
{
    QExportCreationOptionsDialog dialog;
    dialog.setMinimumSecurityLevel(1);
    QComboBox *box = dialog.getSecurityLevelBox();
    ASSERT_EQ(box->count(), 3);
    // The box is filled in rising level order, so with a minimum of 1 index 0 is level 1.
    EXPECT_EQ(box->itemText(0), "Level 1 - Unsecured export");
    EXPECT_EQ(box->itemText(1), "Level 2 - Encrypted export");
    EXPECT_EQ(box->itemText(2), "Level 3 - Encrypted export with password");
}

TEST(ExportOptionsDialog, LeavingLevelThreeHidesThePanelAndKeepsThePassword)
{
    ModalBoxFixture boxes;
    QExportCreationOptionsDialog dialog;
    dialog.setMinimumSecurityLevel(1);
    selectLevel(dialog, 3);
    EXPECT_FALSE(dialog.getPasswordPanel()->isHidden());
    // Only the password is typed; the confirmation stays empty, so the two differ when accept() is
    // called below.
    dialog.getPasswordEdit()->setText("secret");
    selectLevel(dialog, 2);
    EXPECT_TRUE(dialog.getPasswordPanel()->isHidden());
    // Hiding the panel does not clear the edit: the password is still returned at level 2, so
    // callers have to look at the level as well.
    EXPECT_EQ(dialog.getSecurityPassword(), "secret");
    dialog.getNameEdit()->setText("night");
    // No password check below level 3, though the confirmation differs.
    dialog.accept();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ExportOptionsDialog, AcceptChecksShowTheirBoxesInOrder)
{
    // The name check does not end the run: with an empty name at level 3, the password box follows
    // the name box. Of the two password messages one appears at most, and an empty password gives
    // "Password empty". The name is not trimmed, so a single space passes, and the comparison is
    // case-sensitive, so "abc" and "ABC" differ. Below level 3 the passwords are ignored, as in
    // the row with "other".
    const struct {
        const char *name;
        short minimum; // 0: no security row
        int level;
        const char *password;
        const char *confirmation;
        QStringList messages;
        bool accepted;
    } cases[] = {
        {"", 0, 1, "", "", {"Name is empty"}, false},
        {" ", 0, 1, "", "", {}, true},
        {"export", 0, 1, "", "", {}, true},
        {"", 3, 3, "", "", {"Name is empty", "Password empty"}, false},
        {"export", 3, 3, "", "", {"Password empty"}, false},
        {"export", 3, 3, "abc", "ABC", {"Passwords are different"}, false},
        {"", 3, 3, "abc", "abd", {"Name is empty", "Passwords are different"}, false},
        {"export", 1, 3, "abc", "abc", {}, true},
        {"export", 1, 1, "", "other", {}, true},
        {"", 1, 2, "", "", {"Name is empty"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.name << "' level " << c.level << " " << c.password << "/"
                                        << c.confirmation);
        // A new fixture for each case, so the recorded boxes belong to this case alone.
        ModalBoxFixture boxes;
        QExportCreationOptionsDialog dialog;
        dialog.setMinimumSecurityLevel(c.minimum);
        // Without a level row the box and both edits are null, so a minimum of 0 must skip these
        // steps.
        if (c.minimum > 0) {
            selectLevel(dialog, c.level);
            dialog.getPasswordEdit()->setText(c.password);
            dialog.getPasswordConfirmationEdit()->setText(c.confirmation);
        }
        dialog.getNameEdit()->setText(c.name);
        dialog.accept();
        EXPECT_EQ(boxes.texts(), c.messages);
        for (const TvTest::ModalBoxRecord &box : boxes.records()) {
            EXPECT_EQ(box.className, "QMessageBox");
            EXPECT_EQ(box.title, TsHelper::getErrorDialogTitle());
            EXPECT_EQ(box.buttons.size(), 1);
        }
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        // What was typed is left as it was.
        EXPECT_EQ(dialog.getExportationName(), c.name);
        if (c.minimum > 0)
            EXPECT_EQ(dialog.getSecurityPassword(), c.password);
    }
}

TEST(ExportOptionsDialog, ErrorBoxIsACriticalBoxOverTheDialog)
{
    ModalBoxFixture boxes;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget *parent = nullptr;
    // The answer has to be set up before accept() opens the box, because accept() does not return
    // until the box is closed. The lambda reads the icon and parent while the box exists, then
    // closes it itself.
    boxes.answerNextWith([&](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        ASSERT_NE(message, nullptr);
        icon = message->icon();
        parent = message->parentWidget();
        message->accept();
    });
    QExportCreationOptionsDialog dialog;
    dialog.accept();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(icon, QMessageBox::Critical);
    // The parent pointer is copied out of the box and compared here after the box has been
    // answered.
    EXPECT_EQ(parent, &dialog);
}

TEST(ExportOptionsDialog, CancelRejectsWithoutChecks)
{
    ModalBoxFixture boxes;
    QExportCreationOptionsDialog dialog;
    // Level 3 with an empty name and password would fail both checks, so zero boxes after Cancel
    // shows that none of them ran.
    dialog.setMinimumSecurityLevel(3);
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Ok runs the checks.
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(boxes.texts(), (QStringList{"Name is empty", "Password empty"}));
}

TEST(ExportOptionsDialog, FrameRateIsAPositiveCountPerSecondElseNull)
{
    // The whole text must be a number above zero: "25fps" is null rather than 25, and "0" and "-3"
    // are null too. A null frequency reports a count of -1, which the table uses as its marker.
    const struct {
        const char *text;
        int count; // -1: null
    } cases[] = {{"25", 25}, {"1", 1}, {"0", -1}, {"-3", -1}, {"abc", -1}, {"", -1}, {"25fps", -1}};
    for (const auto &c : cases) {
        QExportCreationOptionsDialog dialog;
        dialog.getFrameRateEdit()->setText(c.text);
        const TkCore::Frequency rate = dialog.getFrameRate();
        if (c.count < 0) {
            EXPECT_TRUE(rate.isNull()) << c.text;
            EXPECT_EQ(rate.count(), -1) << c.text;
        } else {
            EXPECT_FALSE(rate.isNull()) << c.text;
            EXPECT_EQ(rate.count(), c.count);
            // The rate is a count over a period of one second, so "25" means 25 per 1 s.
            EXPECT_EQ(rate.period().value(), 1);
            EXPECT_EQ(rate.unit(), TkCore::Period::UnitSecond);
        }
    }
}

TEST(ExportOptionsDialog, CompressionIsTheCurrentItemValueOrEmpty)
{
    QExportCreationOptionsDialog dialog;
    EXPECT_TRUE(dialog.getCompression().isEmpty());
    dialog.addCompression(QString(), "Automatic");
    dialog.addCompression("h264", "H.264");
    dialog.addCompression("mjpeg", "Motion JPEG");
    EXPECT_EQ(dialog.getCompressionBox()->itemText(1), "H.264");
    EXPECT_TRUE(dialog.getCompressionBox()->itemIcon(1).isNull());
    // The first item added to an empty combo box becomes current. Its value is a null string, so
    // "Automatic" reads the same as having no compression at all.
    EXPECT_TRUE(dialog.getCompression().isEmpty());
    // Index 2 is the third item added, whose value "mjpeg" is returned rather than its label
    // "Motion JPEG".
    dialog.getCompressionBox()->setCurrentIndex(2);
    EXPECT_EQ(dialog.getCompression(), "mjpeg");
    dialog.clearCompressions();
    EXPECT_EQ(dialog.getCompressionBox()->count(), 0);
    EXPECT_TRUE(dialog.getCompression().isEmpty());
}

TEST(ExportOptionsDialog, HiddenOptionsAreStillReturned)
{
    QExportCreationOptionsDialog dialog;
    dialog.addCompression(QString(), "Automatic");
    dialog.addCompression("h264", "H.264");
    // Hiding the options changes only what is shown; the getters go on reading the widgets, so the
    // defaults hold here.
    dialog.setAdvancedOptionsVisible(false);
    EXPECT_TRUE(dialog.getOptionsBox()->isHidden());
    EXPECT_TRUE(dialog.isTimecodeAdded());
    EXPECT_TRUE(dialog.isSoundAdded());
    EXPECT_FALSE(dialog.isLogoAdded());
    EXPECT_TRUE(dialog.getFrameRate().isNull());
    // Empty because "Automatic" is still the current item, not because the box is hidden.
    EXPECT_TRUE(dialog.getCompression().isEmpty());
    // Values set while the box is hidden count as well, so a caller can preset options the user
    // does not see.
    dialog.getLogoCheckBox()->setChecked(true);
    dialog.getFrameRateEdit()->setText("12");
    EXPECT_TRUE(dialog.isLogoAdded());
    EXPECT_EQ(dialog.getFrameRate().count(), 12);
    dialog.setAdvancedOptionsVisible(true);
    EXPECT_FALSE(dialog.getOptionsBox()->isHidden());
}

TEST(OpenFileTypeChoiceDialog, VideoExportIsTheDefaultAndTheChoicesExcludeEachOther)
{
    QOpenFileTypeChoiceDialog dialog;
    EXPECT_EQ(dialog.minimumWidth(), 400);
    EXPECT_TRUE(dialog.isVideoExportationFile());
    EXPECT_FALSE(dialog.isSearchEventHistoryFile());
    EXPECT_EQ(dialog.findChild<QGroupBox *>()->title(), "What type of file do you want to open ?");
    // One click is enough to switch: choosing the history file also clears the video choice, so
    // exactly one of the two getters is true before and after.
    dialog.getSearchEventHistoryButton()->click();
    EXPECT_TRUE(dialog.isSearchEventHistoryFile());
    EXPECT_FALSE(dialog.isVideoExportationFile());
}
