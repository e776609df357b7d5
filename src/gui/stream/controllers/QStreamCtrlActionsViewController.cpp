#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"

#include "gui/stream/QSavePTZDialog.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "model/NamedStreamDevice.h"

#include <QMessageBox>

QStreamCtrlActionsViewPresenter::~QStreamCtrlActionsViewPresenter() = default;

void QStreamCtrlActionsViewPresenter::showCritical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

bool QStreamCtrlActionsViewPresenter::execSaveDialog(QSavePTZDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

QStreamCtrlActionsViewController::QStreamCtrlActionsViewController() = default;

QStreamCtrlActionsViewController::~QStreamCtrlActionsViewController() = default;

void QStreamCtrlActionsViewController::init(QStreamCtrlActionsView *view, QWidget *dialogParent)
{
    m_view = view;
    m_dialogParent = dialogParent;
}

void QStreamCtrlActionsViewController::setPresenter(QStreamCtrlActionsViewPresenter *presenter)
{
    m_presenter = presenter ? presenter : &m_defaultPresenter;
}

void QStreamCtrlActionsViewController::showJoystickControls() {}
void QStreamCtrlActionsViewController::showPadControls() {}
void QStreamCtrlActionsViewController::setUpdating(bool) {}
void QStreamCtrlActionsViewController::updatePTZLists(const QSharedPointer<NamedStreamDevice> &) {}
void QStreamCtrlActionsViewController::clearPTZLists() {}
void QStreamCtrlActionsViewController::setDigitalZoomEnabled(bool) {}

QString QStreamCtrlActionsViewController::checkPresetName(const QString &)
{
    return {};
}

void QStreamCtrlActionsViewController::moveJoystick(int, int, int) {}
void QStreamCtrlActionsViewController::moveSlider(int) {}
void QStreamCtrlActionsViewController::movePanLeft() {}
void QStreamCtrlActionsViewController::movePanRight() {}
void QStreamCtrlActionsViewController::moveTiltUp() {}
void QStreamCtrlActionsViewController::moveTiltDown() {}
void QStreamCtrlActionsViewController::moveZoomIn() {}
void QStreamCtrlActionsViewController::moveZoomOut() {}
void QStreamCtrlActionsViewController::moveHome() {}
void QStreamCtrlActionsViewController::movePreset(int) {}
void QStreamCtrlActionsViewController::savePreset() {}
void QStreamCtrlActionsViewController::deletePreset() {}
void QStreamCtrlActionsViewController::refreshPTZ() {}
void QStreamCtrlActionsViewController::startGuardTour() {}
void QStreamCtrlActionsViewController::stopGuardTour() {}
void QStreamCtrlActionsViewController::zoomMoveLeft() {}
void QStreamCtrlActionsViewController::zoomMoveRight() {}
void QStreamCtrlActionsViewController::zoomMoveUp() {}
void QStreamCtrlActionsViewController::zoomMoveDown() {}
void QStreamCtrlActionsViewController::zoomIn() {}
void QStreamCtrlActionsViewController::zoomOut() {}
void QStreamCtrlActionsViewController::showError(const QString &) {}
void QStreamCtrlActionsViewController::stopCycle() {}
