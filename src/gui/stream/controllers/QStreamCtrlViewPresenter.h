#pragma once
// Every message box, input dialog, selection dialog and URL opening of the
// stream control bar's controllers goes through this, so tests answer them.
// The default runs the real dialogs on the given parent.

#include <QString>

class QDialog;
class QItemSelectionDialog;
class QUrl;
class QWidget;

class QStreamCtrlViewPresenter
{
public:
    virtual ~QStreamCtrlViewPresenter();

    // A critical box with one OK button.
    virtual void showCritical(QWidget *parent, const QString &title, const QString &text);
    // An information box with one OK button.
    virtual void showInformation(QWidget *parent, const QString &title, const QString &text);
    // An information box with Yes and No; true for Yes.
    virtual bool askQuestion(QWidget *parent, const QString &title, const QString &text);
    // Runs the dialog modally; true when it was accepted.
    virtual bool execSelection(QItemSelectionDialog &dialog);
    // Runs any other dialog modally (the export options); true when accepted.
    virtual bool execDialog(QDialog &dialog);
    // A one-line text input; false when cancelled.
    virtual bool getText(QWidget *parent, const QString &title, const QString &label, QString *text);
    // Hands the URL to the desktop's handler.
    virtual bool openUrl(const QUrl &url);
};
