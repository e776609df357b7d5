#pragma once
// A joystick of the operating system, by its joystick index.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class GenericJoystick : public Joystick
{
public:
    // No joystick index.
    GenericJoystick() = default;
    explicit GenericJoystick(int joystickIndex) : Joystick(joystickIndex) {}
    GenericJoystick(const GenericJoystick &other) = default;
    ~GenericJoystick() override = default;

    Device *clone() const override { return new GenericJoystick(*this); }
    const char *brandName() const override { return "Generic Joystick"; }
};

} // namespace TkDevice
