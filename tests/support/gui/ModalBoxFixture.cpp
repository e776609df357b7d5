/*
 * A repeating timer looks for the active modal widget, and as a Qt modal loop serves timers too,
 * the search goes on while the code under test is blocked in exec(). A box found by poll() is
 * marked as seen and passed to handle() through a zero timer; handle() stores a record first, then
 * lets applyAnswer() or applyDefault() act on the box and writes the outcome back. The event
 * filter drops the mark when the box hides. Answers are used up in the order boxes are handled, so
 * they have to be queued before a blocking call opens the box.
 */
#include "support/gui/ModalBoxFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

namespace TvTest
{

namespace
{

// A message box is asked directly; in other widgets the button boxes are searched at any depth.
// Push buttons placed outside a QDialogButtonBox are not listed, and a widget without either gives
// an empty list.
QStringList buttonTexts(QWidget *box)
{
    QStringList texts;
    if (auto *message = qobject_cast<QMessageBox *>(box)) {
        for (QAbstractButton *button : message->buttons())
            texts << button->text();
        return texts;
    }
    for (QDialogButtonBox *buttons : box->findChildren<QDialogButtonBox *>())
        for (QAbstractButton *button : buttons->buttons())
            texts << button->text();
    return texts;
}

QString labelTexts(QWidget *box)
{
    QStringList texts;
    for (QLabel *label : box->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

// Works by role, not by button identity, so Save, Ok and Retry (AcceptRole) count as well as Yes
// and Apply, while Discard (DestructiveRole) does not.
bool isAccepting(QMessageBox *box, QAbstractButton *button)
{
    const QMessageBox::ButtonRole role = box->buttonRole(button);
    return role == QMessageBox::AcceptRole || role == QMessageBox::YesRole || role == QMessageBox::ApplyRole;
}

// Mnemonic ampersands are left out when button texts are compared.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

ModalBoxFixture::ModalBoxFixture(int pollMsecs)
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    m_timer.setInterval(pollMsecs);
    // The connection uses a member pointer, so poll() needs no slot declaration and the class no
    // Q_OBJECT.
    connect(&m_timer, &QTimer::timeout, this, &ModalBoxFixture::poll);
    m_timer.start();
}

// The timer is a member, so polling ends with the fixture, and a handle() call still waiting is
// dropped because this object is its context.
ModalBoxFixture::~ModalBoxFixture() = default;

// Read when a box is answered, not when it is found, so it also applies to a box already waiting
// for its handle() call.
void ModalBoxFixture::setDefaultAnswer(DefaultAnswer answer)
{
    m_default = answer;
}

void ModalBoxFixture::answerNextWith(QMessageBox::StandardButton button)
{
    m_answers << Answer{Answer::Type::Button, button, {}, {}};
}

void ModalBoxFixture::answerNextWithButtonText(const QString &text)
{
    m_answers << Answer{Answer::Type::ButtonText, QMessageBox::NoButton, text, {}};
}

void ModalBoxFixture::answerNextWithAccept()
{
    m_answers << Answer{Answer::Type::Accept, QMessageBox::NoButton, {}, {}};
}

void ModalBoxFixture::answerNextWithReject()
{
    m_answers << Answer{Answer::Type::Reject, QMessageBox::NoButton, {}, {}};
}

void ModalBoxFixture::answerNextWithFile(const QString &path)
{
    // The path travels in the same text field that button texts use; the type tells applyAnswer()
    // how to read it.
    m_answers << Answer{Answer::Type::File, QMessageBox::NoButton, path, {}};
}

void ModalBoxFixture::answerNextWith(Handler handler)
{
    m_answers << Answer{Answer::Type::Handler, QMessageBox::NoButton, {}, std::move(handler)};
}

QStringList ModalBoxFixture::titles() const
{
    QStringList list;
    for (const ModalBoxRecord &record : m_records)
        list << record.title;
    return list;
}

QStringList ModalBoxFixture::texts() const
{
    QStringList list;
    for (const ModalBoxRecord &record : m_records)
        list << record.text;
    return list;
}

// Counts boxes since the last clear(), and a box counts from the moment it is recorded. With n of
// 0 it returns true without running any events.
bool ModalBoxFixture::waitForBoxes(int n, int timeoutMsecs)
{
    QDeadlineTimer deadline(timeoutMsecs);
    while (count() < n && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The short sleep keeps the loop from taking a whole core when no events are pending.
        QThread::msleep(2);
    }
    return count() >= n;
}

void ModalBoxFixture::poll()
{
    // Deleted and hidden boxes leave the list first, so what remains are boxes still on screen and
    // already dealt with.
    m_seen.removeIf([](const QPointer<QWidget> &box) { return box.isNull() || !box->isVisible(); });
    // Only the innermost modal box is looked at. An outer box becomes active again once the inner
    // one closes, and its entry in m_seen then keeps it from being answered twice.
    QWidget *box = QApplication::activeModalWidget();
    if (!box || !box->isVisible())
        return;
    // A progress window is no question: it closes itself, and rejecting it would cancel the work it shows.
    if (qobject_cast<QProgressDialog *>(box))
        return;
    for (const QPointer<QWidget> &seen : std::as_const(m_seen))
        if (seen == box)
            return;
    m_seen << box;
    box->installEventFilter(this);

    // QDialog has to be tested last: the three other classes derive from it and would be recorded
    // as plain dialogs.
    ModalBoxRecord::Kind kind = ModalBoxRecord::Kind::OtherWidget;
    if (qobject_cast<QMessageBox *>(box))
        kind = ModalBoxRecord::Kind::MessageBox;
    else if (qobject_cast<QFileDialog *>(box))
        kind = ModalBoxRecord::Kind::FileDialog;
    else if (qobject_cast<QInputDialog *>(box))
        kind = ModalBoxRecord::Kind::InputDialog;
    else if (qobject_cast<QDialog *>(box))
        kind = ModalBoxRecord::Kind::Dialog;

    // Answered from a call of its own: the box's loop is running by then, and a
    // box opened by the answer gets this timer again.
    QPointer<QWidget> guarded(box);
    // The guarded pointer turns null if the box is deleted before this call runs, and handle()
    // then returns without a record.
    QTimer::singleShot(0, this, [this, guarded, kind] { handle(guarded, kind); });
}

bool ModalBoxFixture::eventFilter(QObject *watched, QEvent *event)
{
    // A box hidden is forgotten at once, so a dialog shown again (even with no
    // loop run between) is answered again.
    if (event->type() == QEvent::Hide) {
        m_seen.removeIf([watched](const QPointer<QWidget> &box) { return box.isNull() || box == watched; });
        // The next poll() that finds the box shown installs the filter again.
        watched->removeEventFilter(this);
    }
    // The filter only observes; returning false lets the box receive its events as usual.
    return false;
}

void ModalBoxFixture::handle(QPointer<QWidget> box, ModalBoxRecord::Kind kind)
{
    if (!box)
        return;
    ModalBoxRecord record;
    record.kind = kind;
    // The meta object names the nearest class that has Q_OBJECT, so a QDialog subclass without
    // that macro is recorded as "QDialog".
    record.className = QString::fromLatin1(box->metaObject()->className());
    record.objectName = box->objectName();
    record.title = box->windowTitle();
    record.buttons = buttonTexts(box);
    switch (kind) {
    case ModalBoxRecord::Kind::MessageBox: {
        // The static casts in this switch rely on poll() having set kind from a qobject_cast of
        // the same box.
        auto *message = static_cast<QMessageBox *>(box.data());
        record.text = message->text();
        record.informativeText = message->informativeText();
        record.icon = int(message->icon());
        record.textFormat = int(message->textFormat());
        break;
    }
    case ModalBoxRecord::Kind::FileDialog:
        record.text = static_cast<QFileDialog *>(box.data())->directory().absolutePath();
        break;
    case ModalBoxRecord::Kind::InputDialog:
        record.text = static_cast<QInputDialog *>(box.data())->labelText();
        break;
    default:
        record.text = labelTexts(box);
        break;
    }
    m_records << record;
    // The record is kept by index, not by reference: a box opened during the answer appends to the
    // list and may move its elements.
    const qsizetype index = m_records.size() - 1;

    QString done;
    if (!m_answers.isEmpty()) {
        // Taken off the queue before it is applied, so a box opened by this answer gets the next
        // one and not the same again.
        const Answer answer = m_answers.takeFirst();
        done = applyAnswer(box, answer);
    } else {
        done = applyDefault(box);
    }
    // A handler may have called clear(), which leaves no entry at this index: with index 0 and an
    // empty list the outcome is dropped.
    if (index < m_records.size())
        m_records[index].answer = done;
}

// Returns what was done, for the record's answer field. A case that finds nothing to act on breaks
// out of the switch and ends in the default treatment, giving for example "unmatched:reject".
QString ModalBoxFixture::applyAnswer(QWidget *box, const Answer &answer)
{
    auto *message = qobject_cast<QMessageBox *>(box);
    auto *dialog = qobject_cast<QDialog *>(box);
    switch (answer.type) {
    case Answer::Type::Button:
        if (message) {
            if (QAbstractButton *button = message->button(answer.button)) {
                // The text is copied before the click, as the click may run code that destroys the
                // button.
                const QString text = button->text();
                button->click();
                return text;
            }
        }
        for (QDialogButtonBox *buttons : box->findChildren<QDialogButtonBox *>()) {
            // The cast works because both StandardButton enums use the same values for the same
            // buttons.
            if (QPushButton *button = buttons->button(static_cast<QDialogButtonBox::StandardButton>(answer.button))) {
                const QString text = button->text();
                button->click();
                return text;
            }
        }
        break;
    case Answer::Type::ButtonText: {
        QList<QAbstractButton *> candidates;
        if (message)
            candidates = message->buttons();
        else
            candidates = box->findChildren<QAbstractButton *>();
        // The first match wins, and hidden or disabled buttons are passed over. "&Retry" on the
        // button matches a queued "Retry"; case and spaces have to agree.
        for (QAbstractButton *button : candidates) {
            if (plain(button->text()) == plain(answer.text) && button->isVisible() && button->isEnabled()) {
                const QString text = button->text();
                button->click();
                return text;
            }
        }
        break;
    }
    case Answer::Type::Accept:
        if (dialog) {
            dialog->accept();
            return QStringLiteral("accept");
        }
        break;
    case Answer::Type::Reject:
        if (dialog) {
            dialog->reject();
            return QStringLiteral("reject");
        }
        break;
    case Answer::Type::File:
        if (auto *files = qobject_cast<QFileDialog *>(box)) {
            // "/tmp/picked.txt" is split into the folder "/tmp" and the name "picked.txt".
            const QFileInfo info(answer.text);
            files->setDirectory(info.absolutePath());
            files->selectFile(info.fileName());
            // The typed name is what the dialog reads back; selectFile alone
            // waits for the folder model to know the file.
            if (auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(info.fileName());
            // The dialog's own accept checks the selection against its mode;
            // the path is what the caller reads back.
            files->QDialog::accept();
            return QStringLiteral("file:") + answer.text;
        }
        break;
    case Answer::Type::Handler:
        answer.handler(box);
        return QStringLiteral("handler");
    }
    // The queued answer did not fit this box: it is closed as by default, and the record says so.
    return QStringLiteral("unmatched:") + applyDefault(box);
}

QString ModalBoxFixture::applyDefault(QWidget *box)
{
    // Nothing is closed here, so the box's modal loop goes on until other code ends it.
    if (m_default == DefaultAnswer::Leave)
        return QStringLiteral("none");
    if (auto *message = qobject_cast<QMessageBox *>(box)) {
        QAbstractButton *button = nullptr;
        if (m_default == DefaultAnswer::Reject) {
            button = message->escapeButton();
            // Runs through RejectRole first and NoRole second, and the check on button keeps the
            // first hit. An escape button found above is therefore left alone, and Cancel is
            // preferred to No.
            for (QMessageBox::ButtonRole role : {QMessageBox::RejectRole, QMessageBox::NoRole})
                for (QAbstractButton *candidate : message->buttons())
                    if (!button && message->buttonRole(candidate) == role)
                        button = candidate;
        }
        if (!button && m_default == DefaultAnswer::Accept) {
            for (QAbstractButton *candidate : message->buttons())
                if (isAccepting(message, candidate)) {
                    button = candidate;
                    break;
                }
        }
        // These fallbacks serve all the rules: whatever the chosen rule did not find is looked for
        // as default button, then escape button, then first button.
        if (!button)
            button = message->defaultButton();
        if (!button)
            button = message->escapeButton();
        if (!button && !message->buttons().isEmpty())
            button = message->buttons().first();
        if (button) {
            const QString text = button->text();
            button->click();
            return text;
        }
        // Without a button there is nothing to click, so the box is ended with result 0.
        message->done(0);
        return QStringLiteral("reject");
    }
    if (auto *dialog = qobject_cast<QDialog *>(box)) {
        if (m_default == DefaultAnswer::Accept) {
            dialog->accept();
            return QStringLiteral("accept");
        }
        // Reached for the DefaultButton rule as well as for Reject, since a plain dialog's default
        // button is not looked up.
        dialog->reject();
        return QStringLiteral("reject");
    }
    box->close();
    return QStringLiteral("close");
}

} // namespace TvTest
