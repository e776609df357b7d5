#pragma once
// A joystick of the operating system, by its joystick index, and its
// protocol object, whose only work is loading the joystick's properties.

#include "devices/model/DeviceKinds.h"
#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/String.h"

#include <cstdint>

namespace TkDevice
{

// readCapabilities flags.
constexpr int JoystickCapabilityName = 0x1;
constexpr int JoystickCapabilityAxes = 0x2;
constexpr int JoystickCapabilityButtons = 0x4;
// Scaled axis values within this distance of the centre read as 0.
constexpr int JoystickDeadZone = 10;
// Bytes of a joystick's name, the terminator included.
constexpr int JoystickNameSize = 256;

class GenericJoystick : public Joystick
{
public:
    // No joystick index.
    GenericJoystick() = default;
    explicit GenericJoystick(int joystickIndex) : Joystick(joystickIndex) {}
    GenericJoystick(const GenericJoystick &other) = default;
    ~GenericJoystick() override = default;

    Device *clone() const override { return new GenericJoystick(*this); }
    // The product name; empty until read or set.
    const char *brandName() const override { return m_name; }
    // The model key also names the joystick.
    void setProperty(const TkCore::String &key, const TkCore::String &value) override;
    TkCore::String brand() const override { return TkCore::String(m_name); }
    // Whether the stick answers a position read.
    bool isPresent() override;
    bool hasJoystickFeature(int feature) const override;
    // At most one change per call: an axis (X, Y, Z in turn), else the
    // pressed buttons; false when nothing changed or nothing can be read.
    bool readJoystickEvent(JoystickEventRecord *record) override;
    int joystickButtonCount() const override { return m_buttonCount; }
    int joystickAxisCount() const override { return m_axisCount; }
    int joystickAxisX() const override { return static_cast<uint16_t>(m_axis[0]); }
    int joystickAxisY() const override { return static_cast<uint16_t>(m_axis[1]); }
    int joystickAxisZ() const override { return static_cast<uint16_t>(m_axis[2]); }
    DeviceProtocol *createProtocol() override;

    // Reads name, counts (by the flags) and axis bounds from the joystick
    // back end, by the joystick index or else the index in the access input;
    // false when neither answers, and nothing changes then.
    bool readCapabilities(int flags);
    TkCore::String oemName() const { return TkCore::String(m_name); }

    // position * 200 / range - 100 with the dead zone: -100..100 inside the range.
    static int scaleAxis(int position, int minimum, int maximum);
    static int applyDeadZone(int value, int deadZone);
    static bool isSingleButton(uint32_t mask);
    // 1-based number of the single set bit; -1 for none or several.
    static int buttonNumber(uint32_t mask);
    // Copies text into a name buffer, cut at JoystickNameSize - 1 bytes without
    // splitting a UTF-8 character, and terminated.
    static void copyName(char *target, const char *text);

private:
    char m_name[JoystickNameSize] = {};
    int m_axisCount = 0;
    int m_buttonCount = 0;
    // Last reported value of X, Y, Z, and the value at the previous poll.
    int16_t m_axis[3] = {0, 0, 0};
    int m_last[3] = {0, 0, 0};
    int m_minimum[3] = {0, 0, 0};
    int m_maximum[3] = {0, 0, 0};
    int m_lastButtonCount = 0;
};

class GenericJoystickProtocol : public DeviceProtocol
{
public:
    // joystick is not owned: the joystick owns its protocol object.
    explicit GenericJoystickProtocol(GenericJoystick *joystick) : m_joystick(joystick) {}
    ~GenericJoystickProtocol() override = default;

    // The joystick's name as its model; false when its capabilities cannot be read.
    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;

private:
    GenericJoystick *m_joystick;
};

} // namespace TkDevice
