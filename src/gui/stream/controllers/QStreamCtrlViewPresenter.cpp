/*
 * Runs the real dialogs behind the presenter's virtual methods and hands URLs to the desktop. The
 * message methods share execBox, which blocks until the box is answered. Nothing is kept between
 * calls, so each answer goes straight back to its caller.
 */
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"

#include "gui/widgets/QDialogFitting.h"
#include "gui/widgets/QSelectionDialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace
{
// The boxes are as wide as their titles: a short text (a count of saved pictures) would cut a longer title.
int execBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // Has to come before exec, which returns only once the box is closed.
    TvDialogs::fitTitle(box);
    return box.exec();
}
} // namespace

QStreamCtrlViewPresenter::~QStreamCtrlViewPresenter() = default;

void QStreamCtrlViewPresenter::showCritical(QWidget *parent, const QString &title, const QString &text)
{
    execBox(QMessageBox::Critical, parent, title, text, QMessageBox::Ok);
}

void QStreamCtrlViewPresenter::showInformation(QWidget *parent, const QString &title, const QString &text)
{
    execBox(QMessageBox::Information, parent, title, text, QMessageBox::Ok);
}

bool QStreamCtrlViewPresenter::askQuestion(QWidget *parent, const QString &title, const QString &text)
{
    // An answer other than Yes, closing the box included, counts as no.
    return execBox(QMessageBox::Information, parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool QStreamCtrlViewPresenter::execSelection(QItemSelectionDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

bool QStreamCtrlViewPresenter::execDialog(QDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

bool QStreamCtrlViewPresenter::getText(QWidget *parent, const QString &title, const QString &label, QString *text)
{
    bool ok = false;
    const QString value = QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), &ok);
    // After a cancel the caller's text is left untouched, so the return value must be checked
    // first. An empty entry confirmed with OK still returns true.
    if (ok && text)
        *text = value;
    return ok;
}

bool QStreamCtrlViewPresenter::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
