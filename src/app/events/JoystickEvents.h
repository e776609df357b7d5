#pragma once
// A joystick's button press or axis movement, posted by the device manager
// thread to the joystick manager.

#include "support/QUserEvent.h"
#include "toolkit/core/String.h"

#include <cstdint>

namespace TkDevice
{
class JoystickEventRecord;
}

class QJoystickEvent : public QUserEvent
{
public:
    enum Kind { Button = 1, Axis = 2 };

    // Reads a raw input record whose kind is exactly button or axis. The
    // poster then names the joystick and, for an axis, fills the three positions.
    explicit QJoystickEvent(const TkDevice::JoystickEventRecord &record);
    ~QJoystickEvent() override;

    int32_t kind = 0;
    // The axis moved (0 x, 1 y, 2 z); -1 for an axis record with a negative
    // number, which matches no axis.
    int32_t axis = 0;
    // The joystick's access input (its index for the joysticks found on this computer).
    TkCore::String deviceName;
    int16_t button = -1;
    bool pressed = false;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    // The record's time.
    int32_t time = 0;
};
