#pragma once
// How the dialog controller hands each page to that page's controller and
// enables it. Without one given, the dialog controller does both itself; one
// given in its place decides around the dialog controller's own steps
// (QConfigDialogController::wirePage and enablePage), which it calls.

class QConfigDialogController;

class IConfigPageWiring
{
public:
    virtual ~IConfigPageWiring() = default;

    // page: a QConfigDialog::Page.
    virtual void setView(QConfigDialogController &dialog, int page) = 0;
    virtual void setViewEnabled(QConfigDialogController &dialog, int page, bool enabled) = 0;
};
