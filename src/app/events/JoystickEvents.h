#pragma once
// A joystick's button press or axis movement, posted by the device manager
// thread to the joystick manager.

#include "support/QUserEvent.h"
#include "toolkit/core/String.h"

#include <cstdint>

class QJoystickEvent : public QUserEvent
{
public:
    enum Kind { Button = 1, Axis = 2 };

    QJoystickEvent() : QUserEvent(QUserEvent::Joystick) {}
    ~QJoystickEvent() override;

    int32_t kind = 0;
    // The axis moved (0 x, 1 y, 2 z), for an axis event.
    int32_t axis = 0;
    // The joystick's access input (its index for the joysticks found on this computer).
    TkCore::String text;
    int16_t button = -1;
    bool pressed = false;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    int32_t value = 0;
};
