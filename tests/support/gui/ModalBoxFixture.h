#pragma once
// Answers the modal boxes and dialogs a test's code opens: message boxes,
// file dialogs and any other QDialog, including those run before a main loop
// exists (their own modal loop runs the fixture's timer). Each box shown is
// recorded (kind, title, text, buttons) and answered with the next queued
// answer, else with the default one. Make it in the GUI thread, with a
// QApplication alive.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;
class QWidget;

namespace TvTest
{

struct ModalBoxRecord {
    enum class Kind { MessageBox, FileDialog, InputDialog, Dialog, OtherWidget };
    Kind kind = Kind::OtherWidget;
    QString className; // the box's most derived class, e.g. "QMessageBox", "QPasswordDialog"
    QString objectName;
    QString title;
    // Message box: its text; input dialog: its label; file dialog: its folder;
    // other dialogs: the texts of their labels, one a line.
    QString text;
    QString informativeText; // message boxes only
    int icon = 0;            // message boxes only: their QMessageBox::Icon
    int textFormat = -1;     // message boxes only: their Qt::TextFormat
    QStringList buttons;     // texts of the message box's or dialog button box's buttons
    QString answer; // what the fixture did: the button text, "accept", "reject", "file:<path>", "handler", "none"
};

class ModalBoxFixture : public QObject
{
public:
    // What is done with a box for which no answer is queued.
    enum class DefaultAnswer {
        DefaultButton, // message box: its default button (else its escape button, else its first); dialog: reject
        Reject,        // message box: its escape button (else the default one); dialog: reject
        Accept,        // message box: an accepting button (Ok, Yes...), else the default; dialog: accept
        Leave          // record only; the test closes it
    };
    // A handler gets the box; it may type, click and close it itself.
    using Handler = std::function<void(QWidget *box)>;

    explicit ModalBoxFixture(int pollMsecs = 10);
    ~ModalBoxFixture() override;

    void setDefaultAnswer(DefaultAnswer answer);

    // Answers for the next boxes, in the order the boxes come.
    void answerNextWith(QMessageBox::StandardButton button);
    void answerNextWithButtonText(const QString &text);
    void answerNextWithAccept();
    void answerNextWithReject();
    // File dialogs: selects the path (a file or a folder) and accepts.
    void answerNextWithFile(const QString &path);
    void answerNextWith(Handler handler);
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }

    QList<ModalBoxRecord> records() const { return m_records; }
    int count() const { return static_cast<int>(m_records.size()); }
    QStringList titles() const;
    QStringList texts() const;
    void clear() { m_records.clear(); }

    // Runs the event loop until count() reaches n or the time is up.
    bool waitForBoxes(int n, int timeoutMsecs = 5000);

    // Looks at the active modal widget once (the timer does it on its own).
    void poll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Answer {
        enum class Type { Button, ButtonText, Accept, Reject, File, Handler } type;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        QString text;
        Handler handler;
    };

    void handle(QPointer<QWidget> box, ModalBoxRecord::Kind kind);
    QString applyAnswer(QWidget *box, const Answer &answer);
    QString applyDefault(QWidget *box);

    QTimer m_timer;
    DefaultAnswer m_default = DefaultAnswer::DefaultButton;
    QList<Answer> m_answers;
    QList<ModalBoxRecord> m_records;
    QList<QPointer<QWidget>> m_seen; // boxes recorded while they are shown
};

} // namespace TvTest
