#include "gui/main/QJoystickManager.h"

#include "app/events/JoystickEvents.h"
#include "gui/main/holders/IJoystickPTZTarget.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/widgets/QKeySequenceDetector.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"

#include <QApplication>

QJoystickManager::QJoystickManager(QObject *parent) : QObject(parent) {}

QJoystickManager::~QJoystickManager() = default;

void QJoystickManager::setWindowMain(QWindowMain *window)
{
    m_window = window;
}

void QJoystickManager::customEvent(QEvent *event)
{
    if (event->type() != QEvent::Type(QUserEvent::Joystick))
        return;
    takeHandedOverEvent(event);
    const auto *joystick = static_cast<const QJoystickEvent *>(event);
    // A modal dialog of the main window shares its activation, but it holds
    // the input: the joystick then counts as elsewhere.
    const bool active = m_window && m_window->isActiveWindow() && !QApplication::activeModalWidget();
    if (joystick->kind == QJoystickEvent::Axis) {
        // The centring passes even while another window is active: a dialog
        // that pops up during a continuous move must not leave the camera moving.
        const bool centred = joystick->x == 0 && joystick->y == 0 && joystick->z == 0;
        if ((active || centred) && m_ptzTarget)
            m_ptzTarget->moveByJoystick(joystick->x, joystick->y, joystick->z);
        return;
    }
    if (joystick->kind != QJoystickEvent::Button || !active)
        return;
    // A button acts when released; the handler only posts what it finds.
    if (joystick->pressed || !isDeviceActionsEnabled() || !m_handler)
        return;
    m_handler->keySequenceDetected(joystick->button, 0, 0, 0, false, joystick->deviceName.c_str());
}
