// Small dialogs of the controllers: picking items from a list, a message box
// that counts down and accepts itself, a progress dialog bound to the stop
// notifications of a long job, and the input gate of a box waited behind.
#pragma once

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <functional>

#include "support/QStoppable.h"

class QLabel;
class QListWidget;
class QProgressDialog;

namespace TvDialogs
{
constexpr int kTickMsecs = 1000;
} // namespace TvDialogs

class QItemSelectionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QItemSelectionDialog(QWidget *parent = nullptr);
    ~QItemSelectionDialog() override;

    // The mode of the entries added afterwards and of the result.
    void setCheckable(bool checkable);
    void setText(const QString &text);
    void addItem(const QString &text, const QVariant &value);
    // The values of the ticked (or selected) entries, in list order.
    QList<QVariant> selectedValues() const;

    QListWidget *listWidget() const { return m_list; }
    QLabel *label() const { return m_label; }

private:
    QListWidget *m_list;
    QLabel *m_label;
    bool m_checkable = true;
};

class QTimedMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    // The text carries one place marker ("%1") for the remaining seconds.
    QTimedMessageBox(int seconds, QMessageBox::Icon icon, const QString &title, const QString &text,
                     QMessageBox::StandardButtons buttons = QMessageBox::NoButton, QWidget *parent = nullptr);
    // The text for each count of remaining seconds (a translated plural text).
    using SecondsText = std::function<QString(int seconds)>;
    QTimedMessageBox(int seconds, QMessageBox::Icon icon, const QString &title, const SecondsText &text,
                     QMessageBox::StandardButtons buttons = QMessageBox::NoButton, QWidget *parent = nullptr);
    ~QTimedMessageBox() override;

    int remainingSeconds() const { return m_remaining; }
    QTimer *tickTimer() { return &m_timer; }

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void tick();

private:
    SecondsText m_text;
    int m_remaining;
    QTimer m_timer;
};

class QProgressDialogStoppableNotifier : public QStoppableNotifier
{
    Q_OBJECT

public:
    // Cancelling or closing the dialog asks the job to stop (the notifier's
    // aboutToStop(), possibly twice); the dialog is not owned.
    QProgressDialogStoppableNotifier(QProgressDialog *dialog, QObject *parent = nullptr);
    ~QProgressDialogStoppableNotifier() override;

    void setValue(int value);
    // The operator cancelled or closed the dialog (a later job must not start).
    bool wasCanceled() const;

private:
    QPointer<QProgressDialog> m_dialog;
    bool m_canceled = false;
};

// While it lives, the operator's input reaches only the box and what it holds:
// a wait that must let the box's Cancel through runs with user input, and the
// clicks, keys, shortcuts, drops and close requests of every other window are
// dropped, so that none of their slots runs in the middle of the wait. A modal
// window opened meanwhile (and what it opens) takes input too: it runs a loop
// of its own, which the wait cannot end before the window is answered.
class QBoxInputGate : public QObject
{
public:
    explicit QBoxInputGate(QWidget *box);
    ~QBoxInputGate() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool insideBox(const QObject *object) const;

    QPointer<QWidget> m_box;
    QList<QPointer<QWidget>> m_opened;
};
