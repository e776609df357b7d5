#include "app/events/JoystickEvents.h"

#include "devices/model/DeviceEvent.h"

QJoystickEvent::QJoystickEvent(const TkDevice::JoystickEventRecord &record)
    : QUserEvent(QUserEvent::Joystick), time(record.reserved)
{
    if (record.kind & TkDevice::JoystickEventRecord::KindAxis) {
        kind = Axis;
        axis = record.index >= 0 ? record.index % 3 : -1;
    } else if (record.kind & TkDevice::JoystickEventRecord::KindButton) {
        kind = Button;
        pressed = record.value != 0;
        button = record.index;
    }
}

QJoystickEvent::~QJoystickEvent() = default;
