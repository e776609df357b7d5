#pragma once
// A joystick of the operating system, by its joystick index.

#include "devices/model/DeviceKinds.h"
#include "toolkit/core/String.h"

namespace TkDevice
{

// readCapabilities flags.
constexpr int JoystickCapabilityName = 0x1;
constexpr int JoystickCapabilityAxes = 0x2;
constexpr int JoystickCapabilityButtons = 0x4;
// Scaled axis values within this distance of the centre read as 0.
constexpr int JoystickDeadZone = 10;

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

    // Reads name, counts (by the flags) and axis bounds from the joystick
    // back end, by the joystick index or else the index in the access input;
    // 0 when neither answers, 1 otherwise.
    int readCapabilities(int flags);
    // At most one change per call: an axis (X, Y, Z in turn), else the
    // pressed buttons; false when nothing changed or nothing can be read.
    bool readJoystickEvent(JoystickEventRecord *record) override;

    const TkCore::String &oemName() const { return m_oemName; }
    int joystickButtonCount() const override { return m_buttonCount; }
    int joystickAxisCount() const override { return m_axisCount; }
    int joystickAxisX() const override { return m_current[0]; }
    int joystickAxisY() const override { return m_current[1]; }
    int joystickAxisZ() const override { return m_current[2]; }

    // position * 200 / range with the dead zone: -100..100.
    static int scaleAxis(int position, int minimum, int maximum);

private:
    int backendIndex() const;

    TkCore::String m_oemName;
    int m_axisCount = 0;
    int m_buttonCount = 0;
    int m_minimum[3] = {0, 0, 0};
    int m_maximum[3] = {0, 0, 0};
    int m_current[3] = {0, 0, 0};
    int m_pressedCount = 0;
};

} // namespace TkDevice
