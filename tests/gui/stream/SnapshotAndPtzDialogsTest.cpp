// The snapshot dialog and the PTZ position dialog, run modally as their
// callers run them.
#include "gui/stream/QImageCaptureDialog.h"
#include "gui/stream/QSavePTZDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace
{

// Takes the place of the directory prompt so that no window waits for a user. It records the
// parent and start directory of each call and returns whatever `answer` holds at that moment.
class ScriptedChooser : public QDirectoryChooser
{
public:
    QString chooseDirectory(QWidget *parent, const QString &start) override
    {
        parents << parent;
        starts << start;
        return answer;
    }
    // Null until a test sets it, which the dialog treats as a cancelled choice.
    QString answer;
    QList<QWidget *> parents;
    QStringList starts;
};

// Runs the dialog modally and does `act` inside its loop.
int runWith(QDialog &dialog, const std::function<void()> &act)
{
    // The action is queued before exec() because exec() blocks until the dialog closes; the zero
    // timer fires once the dialog's own loop runs. `act` has to close the dialog, or exec() never
    // returns.
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}

// The match is on the exact text, so a mnemonic or a changed caption makes this return nullptr;
// callers that check the result first fail cleanly instead of crashing.
QPushButton *buttonWithText(QWidget &parent, const QString &text)
{
    for (QPushButton *button : parent.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Finds the edit in rows whose field is a nested layout with the edit as its first item. A row
// whose field is a plain widget, such as the check box in row 2, gives nullptr.
QLineEdit *editAtRow(QFormLayout *form, int row)
{
    QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
    return field && field->layout() ? qobject_cast<QLineEdit *>(field->layout()->itemAt(0)->widget()) : nullptr;
}

TEST(SnapshotDialog, Construction)
{
    QImageCaptureDialog dialog;
    // Showing the dialog runs its layout, which the button positions at the end depend on. It also
    // gives meaning to the isVisible() checks, since children of an unshown window are never
    // visible.
    dialog.show();
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_TRUE(dialog.windowTitle().isEmpty() || dialog.windowTitle() == QCoreApplication::applicationName());
    auto *group = dialog.findChild<QGroupBox *>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Image capture parameters");
    auto *form = qobject_cast<QFormLayout *>(group->layout());
    ASSERT_NE(form, nullptr);
    // Asserted rather than expected, because the loop and the lookups below take items from rows 0
    // to 2 without a null check.
    ASSERT_EQ(form->rowCount(), 3);
    const char *labels[] = {"Export directory : ", "Filename : ", "Encrust timestamp : "};
    for (int r = 0; r < 3; ++r) {
        auto *label = qobject_cast<QLabel *>(form->itemAt(r, QFormLayout::LabelRole)->widget());
        ASSERT_NE(label, nullptr) << r;
        EXPECT_EQ(label->text(), labels[r]);
    }
    QLineEdit *directory = editAtRow(form, 0);
    QLineEdit *fileName = editAtRow(form, 1);
    ASSERT_TRUE(directory && fileName);
    EXPECT_EQ(directory->minimumWidth(), 300);
    EXPECT_EQ(fileName->minimumWidth(), 100);
    EXPECT_TRUE(directory->text().isEmpty());
    auto *suffix = qobject_cast<QLabel *>(form->itemAt(1, QFormLayout::FieldRole)->layout()->itemAt(1)->widget());
    ASSERT_NE(suffix, nullptr);
    EXPECT_EQ(suffix->text(), "_{StreamName}.jpg");
    EXPECT_TRUE(suffix->font().italic());
    auto *timestamp = qobject_cast<QCheckBox *>(form->itemAt(2, QFormLayout::FieldRole)->widget());
    ASSERT_NE(timestamp, nullptr);
    EXPECT_TRUE(timestamp->text().isEmpty());
    EXPECT_TRUE(timestamp->isChecked());
    EXPECT_TRUE(dialog.isTimestampEncrusted());

    auto *slider = dialog.findChild<QSlider *>();
    ASSERT_NE(slider, nullptr);
    // The slider is hidden on purpose while the dialog itself is visible; it still holds the
    // quality, from 20 to 100.
    EXPECT_FALSE(slider->isVisible());
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->minimum(), 20);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->value(), 100);
    // The quality label is recognised by its starting text, so this search depends on the initial
    // value being 100.
    QLabel *quality = nullptr;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("100%"))
            quality = label;
    }
    ASSERT_NE(quality, nullptr);
    EXPECT_FALSE(quality->isVisible());
    EXPECT_EQ(quality->contentsMargins(), QMargins(10, 0, 10, 0));
    EXPECT_EQ(dialog.getQuality(), 100);

    QPushButton *save = buttonWithText(dialog, QStringLiteral("Save"));
    QPushButton *cancel = buttonWithText(dialog, QStringLiteral("Cancel"));
    ASSERT_TRUE(save && cancel && buttonWithText(dialog, QStringLiteral("Browse...")));
    // Both x values are relative to the parent widget, so the comparison puts Cancel to the left
    // of Save.
    EXPECT_LT(cancel->geometry().x(), save->geometry().x());
}

// The proposed file name shows whole in its field, not scrolled past its start; a short one keeps the field's
// least width.
TEST(SnapshotDialog, ProposedFileNameShowsWhole)
{
    // A one-letter name tests the least width, the second a name of ordinary length, and the third
    // adds twenty wide letters to force the field to grow.
    const QString names[] = {QStringLiteral("a"), QStringLiteral("PIC_2026-12-30-20h33m50s_1798662830630"),
                             QStringLiteral("PIC_2026-12-30-20h33m50s_1798662830630_WWWWWWWWWWWWWWWWWWWW")};
    // A line edit paints its text 2 px inside either side and its cursor after it.
    constexpr int textRoom = 2 * 2 + 1;
    for (const QString &name : names) {
        // A new dialog for each name keeps the width reached for one name from helping the next.
        QImageCaptureDialog dialog;
        dialog.setDirectory(QStringLiteral("/tmp"));
        dialog.setFileName(name);
        dialog.show();
        // The field gets its final width from the layout of the shown window, so measuring earlier
        // could read a stale size.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << name.toStdString();
        auto *form = qobject_cast<QFormLayout *>(dialog.findChild<QGroupBox *>()->layout());
        QLineEdit *field = editAtRow(form, 1);
        ASSERT_NE(field, nullptr);
        // QLineEdit keeps its own style option protected, so an equal one is built here.
        // initFrom() fills the general parts but not the frame width, which has to be fetched from
        // the style for the contents rectangle to leave out the frame.
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        const int room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).width();
        // The text width is rounded up before the 5 px of room are added: an advance of 250.3
        // becomes 251 and needs a contents width of at least 256.
        EXPECT_LE(int(std::ceil(QFontMetricsF(field->font()).horizontalAdvance(name))) + textRoom, room)
            << name.toStdString();
        EXPECT_GE(field->width(), 100) << name.toStdString();
    }
}

TEST(SnapshotDialog, QualityFollowsTheHiddenSlider)
{
    QImageCaptureDialog dialog;
    // The slot is called by name through the meta-object, so renaming it or changing its argument
    // type still compiles but fails here at run time.
    ASSERT_TRUE(QMetaObject::invokeMethod(&dialog, "qualityChanged", Q_ARG(int, 55)));
    EXPECT_EQ(dialog.getQuality(), 55);
    bool labelled = false;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labelled = labelled || label->text() == QLatin1String("55%");
    EXPECT_TRUE(labelled);
    // Moving the slider, hidden or not, has to reach getQuality() just as the direct slot call
    // did.
    dialog.findChild<QSlider *>()->setValue(70);
    EXPECT_EQ(dialog.getQuality(), 70);
}

TEST(SnapshotDialog, BrowseKeepsTheDirectoryWhenCancelled)
{
    QImageCaptureDialog dialog;
    ScriptedChooser chooser;
    // The chooser has to be in place before the first click, since the click handler asks it for
    // the directory.
    dialog.setDirectoryChooser(&chooser);
    dialog.setDirectory(QStringLiteral("/srv/snapshots"));
    QPushButton *browse = buttonWithText(dialog, QStringLiteral("Browse..."));
    ASSERT_NE(browse, nullptr);

    // `answer` is still null, so this click counts as cancelled and must leave the directory as it
    // was.
    browse->click();
    EXPECT_EQ(dialog.getDirectory(), "/srv/snapshots");
    chooser.answer = QStringLiteral("/home/operator/pictures");
    browse->click();
    EXPECT_EQ(dialog.getDirectory(), "/home/operator/pictures");
    ASSERT_EQ(chooser.starts.size(), 2);
    EXPECT_EQ(chooser.starts[0], "/srv/snapshots");
    EXPECT_EQ(chooser.parents[0], &dialog);
    // An emptied directory is handed on as an empty start; neither the last choice nor the earlier
    // path is used in its stead.
    dialog.setDirectory(QString());
    browse->click();
    EXPECT_TRUE(chooser.starts[2].isEmpty());
}

TEST(SnapshotDialog, SaveAcceptsAsTypedAndCancelRejects)
{
    QImageCaptureDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Snapshot"));
    // Empty fields do not hold back Save: the dialog accepts and returns them empty, so checking
    // them is left to the caller.
    EXPECT_EQ(runWith(dialog, [&] { buttonWithText(dialog, QStringLiteral("Save"))->click(); }), QDialog::Accepted);
    EXPECT_TRUE(dialog.getDirectory().isEmpty());
    EXPECT_TRUE(dialog.getFileName().isEmpty());

    dialog.setDirectory(QStringLiteral("/tmp/x"));
    // The blanks on both sides show that the name comes back untrimmed.
    dialog.setFileName(QStringLiteral(" shot "));
    EXPECT_EQ(runWith(dialog, [&] { buttonWithText(dialog, QStringLiteral("Save"))->click(); }), QDialog::Accepted);
    EXPECT_EQ(dialog.getDirectory(), "/tmp/x");
    EXPECT_EQ(dialog.getFileName(), " shot ");
    EXPECT_EQ(runWith(dialog, [&] { buttonWithText(dialog, QStringLiteral("Cancel"))->click(); }), QDialog::Rejected);
    // Closing the window ends exec() with the same result as Cancel, so callers need to test for
    // Accepted alone. This is also the fourth run of one dialog object, which shows it can be
    // reused.
    EXPECT_EQ(runWith(dialog, [&] { dialog.close(); }), QDialog::Rejected);
}

QRadioButton *radio(QDialog &dialog, const char *text)
{
    for (QRadioButton *button : dialog.findChildren<QRadioButton *>()) {
        if (button->text() == QLatin1String(text))
            return button;
    }
    return nullptr;
}

// Looks the button up by its standard role, so the caption given by the style or a translation
// does not matter. The result is nullptr if there is no button box or the box lacks that button.
QPushButton *standardButton(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog.findChild<QDialogButtonBox *>();
    return box ? box->button(which) : nullptr;
}

TEST(PtzPositionDialog, Construction)
{
    // The owner must be declared before the dialog. Locals are destroyed in reverse order, so the
    // dialog leaves its parent first; the other way round, the owner would delete a child that
    // lives on the stack.
    QWidget owner;
    QSavePTZDialog dialog(&owner);
    EXPECT_EQ(dialog.parentWidget(), &owner);
    EXPECT_EQ(dialog.windowTitle(), "Recording the position");
    auto *group = dialog.findChild<QGroupBox *>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Recording as:");
    ASSERT_TRUE(radio(dialog, "Preset") && radio(dialog, "Home position"));
    EXPECT_TRUE(radio(dialog, "Preset")->isChecked());
    EXPECT_FALSE(radio(dialog, "Home position")->isChecked());
    auto *box = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->standardButtons(), QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(box->orientation(), Qt::Horizontal);
}

TEST(PtzPositionDialog, AcceptedAtOnceGivesAnEmptyPreset)
{
    QSavePTZDialog dialog;
    EXPECT_EQ(runWith(dialog, [&] { standardButton(dialog, QDialogButtonBox::Save)->click(); }), QDialog::Accepted);
    EXPECT_TRUE(dialog.isPresetChecked());
    EXPECT_TRUE(dialog.getPresetName().isEmpty());
}

TEST(PtzPositionDialog, HomePositionWhateverTheName)
{
    QSavePTZDialog dialog;
    auto *name = dialog.findChild<QLineEdit *>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(runWith(dialog,
                      [&] {
                          // The name is typed before the choice is changed, so the checks show
                          // that choosing the home position neither disables the field nor clears
                          // it. The blanks show that the name is not trimmed.
                          QTest::keyClicks(name, QStringLiteral(" gate "));
                          radio(dialog, "Home position")->click();
                          EXPECT_TRUE(name->isEnabled());
                          standardButton(dialog, QDialogButtonBox::Save)->click();
                      }),
              QDialog::Accepted);
    EXPECT_FALSE(dialog.isPresetChecked());
    // The name is still returned for a home position, so a caller has to ask isPresetChecked()
    // before using it.
    EXPECT_EQ(dialog.getPresetName(), " gate ");

    // The caller runs it again: the choice and the text are still there.
    EXPECT_EQ(runWith(dialog,
                      [&] {
                          // These checks run inside the second exec(), so they would catch a
                          // dialog that resets itself when it is shown again.
                          EXPECT_TRUE(radio(dialog, "Home position")->isChecked());
                          EXPECT_EQ(name->text(), " gate ");
                          radio(dialog, "Preset")->click();
                          standardButton(dialog, QDialogButtonBox::Save)->click();
                      }),
              QDialog::Accepted);
    EXPECT_TRUE(dialog.isPresetChecked());
    EXPECT_EQ(dialog.getPresetName(), " gate ");
}

TEST(PtzPositionDialog, CancelCloseAndEscapeReject)
{
    QSavePTZDialog dialog;
    // The three ways out run one after another on the same dialog, each ending its own exec()
    // call. The lambdas hold the dialog by reference and so must not outlive it.
    const std::function<void()> rejections[] = {
        [&] { standardButton(dialog, QDialogButtonBox::Cancel)->click(); },
        [&] { dialog.close(); },
        [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const auto &reject : rejections)
        EXPECT_EQ(runWith(dialog, reject), QDialog::Rejected);
}

} // namespace
