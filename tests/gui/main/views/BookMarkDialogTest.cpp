// The bookmark form: its rows and buttons, acceptance without checks, and the
// message kept by a rejected dialog.
#include "gui/main/views/QBookMarkDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

TEST(BookMarkDialog, RowsButtonsAndStartValues)
{
    QBookMarkDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New book mark"));
    EXPECT_GE(dialog.minimumWidth(), 400);
    // Found by type, without an object name, so a further form layout in the dialog could make
    // this search ambiguous.
    auto *form = dialog.findChild<QFormLayout *>();
    ASSERT_NE(form, nullptr);
    // Three rows are required before the loop, which dereferences the label item of each row
    // without a null check.
    ASSERT_EQ(form->rowCount(), 3);
    QStringList labels;
    for (int row = 0; row < 3; ++row)
        labels << qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
    EXPECT_EQ(labels, (QStringList{"Date:", "Selection:", "Category:"}));
    EXPECT_EQ(form->itemAt(0, QFormLayout::FieldRole)->widget(), dialog.getDateLabel());
    EXPECT_EQ(form->itemAt(1, QFormLayout::FieldRole)->widget(), dialog.getSelectionComboBox());
    // The third field is a nested layout, not a widget, because it holds the combo box together
    // with its two buttons; widget() on this item would be null.
    QLayout *category = form->itemAt(2, QFormLayout::FieldRole)->layout();
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(category->count(), 3);
    EXPECT_EQ(category->itemAt(0)->widget(), dialog.getCategoryComboBox());
    EXPECT_EQ(category->itemAt(1)->widget(), dialog.getAddButton());
    EXPECT_EQ(category->itemAt(2)->widget(), dialog.getDeleteButton());
    // stretch() belongs to QBoxLayout and not to QLayout. The cast is unchecked, so the category
    // row has to stay a box layout.
    EXPECT_EQ(static_cast<QBoxLayout *>(category)->stretch(0), 2);

    EXPECT_TRUE(dialog.getDateLabel()->text().isEmpty());
    ASSERT_EQ(dialog.getSelectionComboBox()->count(), 1);
    EXPECT_EQ(dialog.getSelectionComboBox()->itemText(0), QStringLiteral("-- Select --"));
    // The placeholder carries no data, which distinguishes it from an entry that has a value
    // attached.
    EXPECT_FALSE(dialog.getSelectionComboBox()->itemData(0).isValid());
    EXPECT_EQ(dialog.getCategoryComboBox()->count(), 0);
    EXPECT_EQ(dialog.getAddButton()->text(), QStringLiteral("Add"));
    EXPECT_EQ(dialog.getDeleteButton()->text(), QStringLiteral("Delete"));
    EXPECT_TRUE(dialog.getMessageTextEdit()->toPlainText().isEmpty());
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons->orientation(), Qt::Horizontal);
    // The message label is not one of the three form rows, so it is searched by its text among all
    // labels below the dialog.
    bool messageLabel = false;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        messageLabel = messageLabel || label->text() == QStringLiteral("Message:");
    EXPECT_TRUE(messageLabel);

    dialog.setDateText(QStringLiteral("01/02/2026 - 10:11:12"));
    EXPECT_EQ(dialog.getDateLabel()->text(), QStringLiteral("01/02/2026 - 10:11:12"));
}

TEST(BookMarkDialog, OkAcceptsWhateverIsSelectedAndCancelKeepsTheMessage)
{
    QBookMarkDialog dialog;
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // open() shows the dialog and returns at once, so the test can go on to click; exec() would
    // block in its own event loop.
    dialog.open();
    // Nothing has been filled in: the selection has just its placeholder and the category list is
    // empty, yet Ok must still accept.
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.open();
    dialog.getMessageTextEdit()->setPlainText(QStringLiteral("Door left open"));
    buttons->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.open();
    // Escape is the second way to reject. The text was typed before the Cancel click, so it has to
    // survive both rejections and another opening.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.getMessageTextEdit()->toPlainText(), QStringLiteral("Door left open"));
    // Still the single acceptance from the first part: neither Cancel nor Escape may add one.
    EXPECT_EQ(accepted.count(), 1);
}
