/*
 * Drives a line edit with a trigger handler, the dialog built around it and a long message dialog
 * with simulated keys, and checks the handler call, the signal, the result code and the stored
 * text. Where a dialog runs modally, the key presses are queued with a zero timer before exec,
 * because exec blocks until the dialog closes. Every test builds its own widgets, so no state
 * passes between them.
 */
#include "gui/widgets/QLineEditDialogs.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace
{

class RecordingLineHandler : public QTriggerableLineEditHandler
{
public:
    void lineEditTriggered(const QString &text) override { texts << text; }
    QStringList texts;
};

TEST(TriggerableLineEdit, ReturnAndEnterTriggerBeforeTheLineEditHandlesTheKey)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Declared before the line edit that is given its address, so it is destroyed after the
        // line edit.
        RecordingLineHandler handler;
        QTriggerableLineEdit line(&handler);
        line.setText("abc");
        QSignalSpy returned(&line, &QLineEdit::returnPressed);
        // the handler sees the text before the line edit reacts
        QObject::connect(&line, &QLineEdit::returnPressed, [&] { EXPECT_EQ(handler.texts.size(), 1); });
        QTest::keyClick(&line, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(handler.texts, QStringList({"abc"}));
        EXPECT_EQ(returned.count(), 1);
        // An ordinary key reaches the text but not the handler: setText left the cursor at the
        // end, so "abc" becomes "abcx" while the handler's list stays at one entry.
        QTest::keyClick(&line, Qt::Key_X);
        EXPECT_EQ(handler.texts.size(), 1);
        EXPECT_EQ(line.text(), "abcx");
    }
}

TEST(LineEditDialog, ReturnEmitsTheTextAndClosesWithZero)
{
    QLineEditDialog dialog("Identifier call");
    EXPECT_EQ(dialog.windowTitle(), "Identifier call");
    QSignalSpy returned(&dialog, &QLineEditDialog::returnPressed);
    // Starts at -1 so that the 0 checked below can only come from exec.
    int result = -1;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.lineEdit(), "42");
        QTest::keyClick(dialog.lineEdit(), Qt::Key_Return);
    });
    result = dialog.exec();
    EXPECT_EQ(result, 0);
    ASSERT_EQ(returned.count(), 1);
    EXPECT_EQ(returned.at(0).at(0).toString(), "42");
    EXPECT_EQ(dialog.getText(), "42");
    EXPECT_FALSE(dialog.isVisible());
    // the old text is selected for the next run
    EXPECT_EQ(dialog.lineEdit()->selectedText(), "42");
    // getText survives clear
    dialog.clear();
    EXPECT_TRUE(dialog.lineEdit()->text().isEmpty());
    EXPECT_EQ(dialog.getText(), "42");
}

TEST(LineEditDialog, EscapeEmitsNothingAndKeepsTheLastText)
{
    QLineEditDialog dialog("title");
    // Stores a text without running the dialog. Typing "other" and pressing Escape must then leave
    // "first" in getText, so typing alone does not change the stored text.
    dialog.lineEditTriggered("first");
    QSignalSpy returned(&dialog, &QLineEditDialog::returnPressed);
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.lineEdit(), "other");
        QTest::keyClick(dialog.lineEdit(), Qt::Key_Escape);
    });
    dialog.exec();
    EXPECT_EQ(returned.count(), 0);
    EXPECT_EQ(dialog.getText(), "first");
}

TEST(LineEditDialog, EmptyLineStillTriggers)
{
    QLineEditDialog dialog("title");
    QSignalSpy returned(&dialog, &QLineEditDialog::returnPressed);
    // The key event goes straight to the line edit, so neither exec nor a visible window is
    // needed.
    QTest::keyClick(dialog.lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(returned.count(), 1);
    EXPECT_TRUE(returned.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(dialog.result(), 0);
}

TEST(LongMessageDialog, ShowsPlainReadOnlyText)
{
    // Read as rich text, the tags would be missing from toPlainText, so the comparison below holds
    // only if the text was set as plain text.
    const QString text = "<b>not bold</b>\nline two";
    QLongMessageDialog dialog(text);
    auto *edit = dialog.findChild<QTextEdit *>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->toPlainText(), text);
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
}

} // namespace
