// The lock prompt: which typed texts unlock a stored digest, what a wrong one
// shows, and the three ways to abort.
#include "gui/main/views/QPasswordDialog.h"

#include "model/Preferences.h"
#include "support/gui/ModalBoxFixture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// The digest as the preferences give it from their hexadecimal text.
QByteArray storedDigest(const QByteArray &hexadecimal)
{
    // The text takes the way through the preferences, key and getter included, so the dialog is
    // tested with the bytes the program itself would read back from a stored setting.
    Preferences preferences;
    preferences.setValue(Preferences::getPasswordKey(Preferences::PasswordStartup), QString::fromLatin1(hexadecimal));
    return preferences.getPasswordHash(Preferences::PasswordStartup);
}

// The hash runs over the UTF-8 bytes, in which "ä" takes two. The 20 byte digest comes back as 40
// hexadecimal digits in lower case.
QByteArray sha1Hex(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
}

// One row of the digest table: the typed text, the letter case of the stored hexadecimal text and
// the expected outcome. The stored password is the same for all rows.
struct DigestCase {
    const char *typed; // UTF-8
    bool upperCaseHex;
    bool unlocks;
};

} // namespace

TEST(PasswordDialog, LayoutTitleAndButtons)
{
    QPasswordDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Application locked"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.getPasswordLineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.getPasswordLineEdit()->text().isEmpty());
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    ASSERT_NE(grid, nullptr);
    auto *label = qobject_cast<QLabel *>(grid->itemAtPosition(0, 0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Password:"));
    // The buddy link lets the label's shortcut and assistive tools lead to the edit.
    EXPECT_EQ(label->buddy(), dialog.getPasswordLineEdit());
    EXPECT_EQ(grid->itemAtPosition(0, 1)->widget(), dialog.getPasswordLineEdit());
    auto *buttons = qobject_cast<QDialogButtonBox *>(grid->itemAtPosition(1, 0)->widget());
    ASSERT_NE(buttons, nullptr);
    // The same widget is found in both columns of the second row, so the button box spans the
    // whole width.
    EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), buttons);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok), dialog.getUnlockButton());
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel), dialog.getAbortButton());
    EXPECT_EQ(dialog.getUnlockButton()->text(), QStringLiteral("Unlock"));
    EXPECT_EQ(dialog.getAbortButton()->text(), QStringLiteral("Abort"));
}

TEST(PasswordDialog, DigestTable)
{
    const QString password = QString::fromUtf8("pässwörd");
    // The letter case of the stored digest must not matter, while the typed text must match
    // exactly: another case, a missing accent, a trailing space and an empty text all fail.
    const DigestCase cases[] = {
        {"pässwörd", false, true},  {"pässwörd", true, true}, {"Pässwörd", false, false},  {"PÄSSWÖRD", true, false},
        {"passwörd", false, false}, {"", false, false},       {"pässwörd ", false, false},
    };
    for (const DigestCase &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.upperCaseHex ? " upper" : " lower"));
        QByteArray hex = sha1Hex(password);
        hex = c.upperCaseHex ? hex.toUpper() : hex.toLower();
        TvTest::ModalBoxFixture boxes;
        QPasswordDialog dialog;
        dialog.setPasswordHash(storedDigest(hex), QCryptographicHash::Sha1);
        bool stayedOpen = false;
        QString textAfter;
        // exec blocks in its own event loop, so the steps are handed over beforehand and run once
        // the dialog is up.
        boxes.answerNextWith([&](QWidget *) {
            dialog.getPasswordLineEdit()->setText(QString::fromUtf8(c.typed));
            dialog.getUnlockButton()->click();
            // The right text closes the dialog within the click, so its visibility straight
            // afterwards tells the two outcomes apart.
            stayedOpen = dialog.isVisible();
            textAfter = dialog.getPasswordLineEdit()->text();
            // After a wrong text the dialog would wait for ever; aborting it lets exec return.
            if (stayedOpen)
                dialog.getAbortButton()->click();
        });
        const int result = dialog.exec();
        EXPECT_EQ(result == QDialog::Accepted, c.unlocks);
        EXPECT_EQ(stayedOpen, !c.unlocks);
        if (c.unlocks) {
            // The lock dialog is modal and counts as a box itself, so 1 means that no error was
            // shown.
            EXPECT_EQ(boxes.count(), 1);
            continue;
        }
        EXPECT_EQ(textAfter, QString::fromUtf8(c.typed)) << "a wrong text stays as typed";
        ASSERT_EQ(boxes.count(), 2);
        // Record 0 is the lock dialog, record 1 the error box on top of it.
        const TvTest::ModalBoxRecord box = boxes.records().at(1);
        EXPECT_EQ(box.className, QStringLiteral("QMessageBox"));
        EXPECT_EQ(box.title, QStringLiteral("Application locked"));
        EXPECT_EQ(box.text, QStringLiteral("The entered password is not valid!"));
        EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    }
}

TEST(PasswordDialog, EveryWrongAttemptShowsTheBoxAgainAndTheRightOneStillUnlocks)
{
    TvTest::ModalBoxFixture boxes;
    QPasswordDialog dialog;
    // The digest is given as raw bytes here, without the hexadecimal text and the preferences in
    // between.
    dialog.setPasswordHash(QCryptographicHash::hash("secret", QCryptographicHash::Sha1), QCryptographicHash::Sha1);
    boxes.answerNextWith([&](QWidget *) {
        for (int i = 0; i < 3; ++i) {
            dialog.getPasswordLineEdit()->setText(QStringLiteral("wrong"));
            dialog.getUnlockButton()->click();
        }
        dialog.getPasswordLineEdit()->setText(QStringLiteral("secret"));
        // Enter in the edit presses Unlock.
        QTest::keyClick(dialog.getPasswordLineEdit(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The dialog itself and one error box for each of the three wrong attempts.
    EXPECT_EQ(boxes.count(), 4);
}

TEST(PasswordDialog, NoStoredDigestOrAnUnknownAlgorithmNeverUnlocks)
{
    // The edit stays empty in these cases, and the last two digests are the SHA-1 of an empty
    // text. Falling back to SHA-1 for the unknown numbers 99 and -1 would therefore unlock and
    // fail the test.
    const struct {
        QByteArray digest;
        int algorithm;
    } cases[] = {
        {QByteArray(), QCryptographicHash::Sha1},
        {QCryptographicHash::hash("", QCryptographicHash::Sha1), 99},
        {QCryptographicHash::hash("", QCryptographicHash::Sha1), -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.algorithm);
        TvTest::ModalBoxFixture boxes;
        QPasswordDialog dialog;
        dialog.setPasswordHash(c.digest, c.algorithm);
        boxes.answerNextWith([&](QWidget *) {
            dialog.getUnlockButton()->click();
            // The refused click leaves the dialog open, so it is rejected by hand to end exec.
            dialog.reject();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        // The dialog and one error box: a refusal for want of a usable digest is shown like a
        // wrong password.
        EXPECT_EQ(boxes.count(), 2);
    }
}

TEST(PasswordDialog, AbortEscapeAndTheCloseButtonReject)
{
    // The ways out are the Abort button, Escape pressed in the edit and closing the window, each
    // run on a fresh dialog.
    const std::function<void(QPasswordDialog &)> ways[] = {
        [](QPasswordDialog &d) { d.getAbortButton()->click(); },
        [](QPasswordDialog &d) { QTest::keyClick(d.getPasswordLineEdit(), Qt::Key_Escape); },
        [](QPasswordDialog &d) { d.close(); },
    };
    int way = 0;
    for (const auto &abort : ways) {
        SCOPED_TRACE(way++);
        TvTest::ModalBoxFixture boxes;
        QPasswordDialog dialog;
        dialog.setPasswordHash(QCryptographicHash::hash("x", QCryptographicHash::Sha1), QCryptographicHash::Sha1);
        boxes.answerNextWith([&](QWidget *) {
            // The right password is typed in, so a way out that went through the unlock check
            // would end in Accepted.
            dialog.getPasswordLineEdit()->setText(QStringLiteral("x"));
            abort(dialog);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(boxes.count(), 1) << "no error box on the way out";
    }
}
