// Small dialogs of the controllers: picking items from a list, a message box
// that counts down and accepts itself, and a progress dialog bound to the stop
// notifications of a long job.
#pragma once

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVariant>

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
    ~QTimedMessageBox() override;

    int remainingSeconds() const { return m_remaining; }
    QTimer *tickTimer() { return &m_timer; }

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void tick();

private:
    QString m_template;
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

private:
    QPointer<QProgressDialog> m_dialog;
};
