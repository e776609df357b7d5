#include "gui/config/QConfigDevicesController.h"

#include "support/QError.h"

#include <QEvent>

// Joysticks: the discovered list, the button hot keys and their capture.

bool QConfigDevicesController::eventFilter(QObject *watched, QEvent *event)
{
    return QObject::eventFilter(watched, event);
}

void QConfigDevicesController::discoveredJoystickSelected(const QModelIndex &, const QModelIndex &) {}
void QConfigDevicesController::updateJoystickList() {}
void QConfigDevicesController::selectDiscoveredJoystick(const QSharedPointer<NamedDevice> &) {}
void QConfigDevicesController::addJoystickHotKey() {}
void QConfigDevicesController::removeJoystickHotKey() {}
void QConfigDevicesController::joystickHotKeyTreeViewClicked(const QModelIndex &) {}
void QConfigDevicesController::saveJoystickForm(bool) {}
void QConfigDevicesController::saveJoystickForm()
{
    saveJoystickForm(true);
}
