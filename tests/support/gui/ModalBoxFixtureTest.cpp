/*
 * These tests open real modal boxes and let the fixture close them, checking both what the
 * blocking call returns and what was recorded. Answers and rules are set before each box opens,
 * because exec() and the static box functions return only after the box is closed. An answer that
 * never came would therefore show as a test that hangs, not as a failed check. The last test uses
 * open() instead, which does not block, and so needs waitForBoxes() to run the events.
 */
#include "support/gui/ModalBoxFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

using TvTest::ModalBoxFixture;
using TvTest::ModalBoxRecord;

// A dialog of our own with a text field that only accepts "right".
class CheckingDialog : public QDialog
{
public:
    // Ok leads to the check and not straight to accept(), so a wrong word leaves the dialog open
    // and only raises tries. Cancel rejects without any check.
    CheckingDialog()
    {
        setWindowTitle(QStringLiteral("Checking"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Type the word"), this));
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            ++tries;
            if (edit->text() == QStringLiteral("right"))
                accept();
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QLineEdit *edit = nullptr;
    int tries = 0;
};

// The queued No differs from the box's default Yes, so the first result can only come from the
// queue. The two answers are used by the first two boxes, which leaves the third to the default
// rule.
TEST(ModalBoxFixture, MessageBoxesAreRecordedAndAnsweredWithTheChosenButton)
{
    ModalBoxFixture boxes;
    boxes.answerNextWith(QMessageBox::No);
    boxes.answerNextWithButtonText(QStringLiteral("Retry"));
    const auto first = QMessageBox::question(nullptr, QStringLiteral("Question"), QStringLiteral("Go on?"),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    EXPECT_EQ(first, QMessageBox::No);

    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), QStringLiteral("Disk full"),
                    QMessageBox::Retry | QMessageBox::Abort);
    box.setInformativeText(QStringLiteral("Free some space"));
    EXPECT_EQ(box.exec(), QMessageBox::Retry);

    // Nothing queued: the default button of the box is clicked.
    EXPECT_EQ(QMessageBox::critical(nullptr, QStringLiteral("Error dialog"), QString()), QMessageBox::Ok);

    // An assertion that stops the test, since the lines below index three records.
    ASSERT_EQ(boxes.count(), 3);
    const QList<ModalBoxRecord> records = boxes.records();
    EXPECT_EQ(records[0].kind, ModalBoxRecord::Kind::MessageBox);
    EXPECT_EQ(records[0].text, QStringLiteral("Go on?"));
    EXPECT_EQ(records[0].buttons.size(), 2);
    EXPECT_EQ(records[1].informativeText, QStringLiteral("Free some space"));
    EXPECT_EQ(boxes.titles(),
              (QStringList{QStringLiteral("Question"), QStringLiteral("Warning"), QStringLiteral("Error dialog")}));
    EXPECT_EQ(records[2].text, QString());
    EXPECT_EQ(boxes.pendingAnswers(), 0);
}

TEST(ModalBoxFixture, DefaultAnswersFollowTheChosenRule)
{
    struct Case {
        ModalBoxFixture::DefaultAnswer rule;
        QMessageBox::StandardButton expected;
    };
    // Save is the default button and also the one with an accepting role, so two rules lead to it.
    // Under Reject the choice is Cancel, which has RejectRole; Discard has DestructiveRole and is
    // not considered.
    const Case cases[] = {
        {ModalBoxFixture::DefaultAnswer::DefaultButton, QMessageBox::Save},
        {ModalBoxFixture::DefaultAnswer::Reject, QMessageBox::Cancel},
        {ModalBoxFixture::DefaultAnswer::Accept, QMessageBox::Save},
    };
    for (const Case &c : cases) {
        // A new fixture for each case starts with no records, so the count is 1 each time.
        ModalBoxFixture boxes;
        boxes.setDefaultAnswer(c.rule);
        const auto answer =
            QMessageBox::warning(nullptr, QStringLiteral("Save"), QStringLiteral("Save changes?"),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // The rule's number is printed on failure to tell which case went wrong.
        EXPECT_EQ(answer, c.expected) << static_cast<int>(c.rule);
        EXPECT_EQ(boxes.count(), 1);
    }
}

// The first dialog finds an empty queue and is rejected by the default rule. The second is driven
// by the handler: "wrong" raises tries to 1 and leaves it open, "right" raises it to 2 and
// accepts.
TEST(ModalBoxFixture, DialogsAreRejectedByDefaultAndAHandlerCanDriveThem)
{
    ModalBoxFixture boxes;
    {
        CheckingDialog dialog;
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    }
    {
        CheckingDialog dialog;
        // Capturing the dialog by reference works because the handler runs inside dialog.exec(),
        // while the dialog is alive.
        boxes.answerNextWith([&dialog](QWidget *box) {
            EXPECT_EQ(box, &dialog);
            dialog.edit->setText(QStringLiteral("wrong"));
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            EXPECT_TRUE(dialog.isVisible());
            dialog.edit->setText(QStringLiteral("right"));
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.tries, 2);
    }
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records()[0].kind, ModalBoxRecord::Kind::Dialog);
    EXPECT_EQ(boxes.records()[0].title, QStringLiteral("Checking"));
    EXPECT_EQ(boxes.records()[0].text, QStringLiteral("Type the word"));
    EXPECT_EQ(boxes.records()[0].answer, QStringLiteral("reject"));
    EXPECT_EQ(boxes.records()[1].answer, QStringLiteral("handler"));
}

// The same object is run twice with no event loop between, so the second round depends on the
// event filter having forgotten the box when it hid. The first answer calls reject() directly, the
// second finds the Cancel button by its text.
TEST(ModalBoxFixture, ADialogShownAgainIsAnsweredAgain)
{
    ModalBoxFixture boxes;
    CheckingDialog dialog;
    boxes.answerNextWithReject();
    boxes.answerNextWithButtonText(QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(boxes.count(), 2);
}

TEST(ModalBoxFixture, FileAndInputDialogsAreAnswered)
{
    ModalBoxFixture boxes;
    boxes.answerNextWithFile(QStringLiteral("/tmp/picked.txt"));
    // Qt's own dialog is asked for because the fixture works on its widgets, the file name field
    // among them. The file need not exist, as this is a save dialog.
    const QString file = QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save as"), QStringLiteral("/tmp"),
                                                      QString(), nullptr, QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(file, QStringLiteral("/tmp/picked.txt"));

    // Starts as true so that the false below shows that the call wrote it. No answer is queued, so
    // the default rule rejects the dialog.
    bool ok = true;
    QInputDialog::getText(nullptr, QStringLiteral("Name"), QStringLiteral("Enter a name"), QLineEdit::Normal, QString(),
                          &ok);
    EXPECT_FALSE(ok);

    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records()[0].kind, ModalBoxRecord::Kind::FileDialog);
    EXPECT_EQ(boxes.records()[0].title, QStringLiteral("Save as"));
    EXPECT_EQ(boxes.records()[1].kind, ModalBoxRecord::Kind::InputDialog);
    EXPECT_EQ(boxes.records()[1].text, QStringLiteral("Enter a name"));
}

TEST(ModalBoxFixture, ABoxOpenedByAnAnswerIsAnsweredToo)
{
    ModalBoxFixture boxes;
    CheckingDialog dialog;
    // The handler blocks in the inner box while handle() for the outer dialog is still running.
    // The inner box is found by the fixture's timer, recorded at index 1 and closed by the default
    // rule; only then does the handler go on to reject the outer dialog.
    boxes.answerNextWith([&dialog](QWidget *) {
        QMessageBox::information(&dialog, QStringLiteral("Inner"), QStringLiteral("Nested box"));
        dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records()[1].title, QStringLiteral("Inner"));
}

TEST(ModalBoxFixture, WaitForBoxesSeesABoxOpenedFromTheEventLoop)
{
    ModalBoxFixture boxes;
    QMessageBox *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Late"), QStringLiteral("Later"));
    // The box is on the heap and deletes itself once the fixture has closed it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box is the timer's context, so the call is dropped if the box is gone by then.
    QTimer::singleShot(10, box, [box] { box->open(); });
    EXPECT_TRUE(boxes.waitForBoxes(1, 5000));
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Late")});
    // No second box comes, so this wait runs its full 50 ms and returns false with the count still
    // at 1.
    EXPECT_FALSE(boxes.waitForBoxes(2, 50));
}

} // namespace
