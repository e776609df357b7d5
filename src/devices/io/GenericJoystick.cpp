#include "devices/io/GenericJoystick.h"

#include "devices/io/JoystickBackend.h"
#include "devices/model/DeviceEvent.h"

#include <bit>

namespace TkDevice
{

int GenericJoystick::backendIndex() const
{
    return joystickId();
}

int GenericJoystick::readCapabilities(int flags)
{
    IJoystickBackend *backend = joystickBackend();
    JoystickCapabilities capabilities;
    int index = joystickId();
    if (!backend->capabilities(index, &capabilities)) {
        bool ok = false;
        index = accessInput().toInt(&ok);
        if (!ok || !backend->capabilities(index, &capabilities))
            return 0;
    }
    if (flags & JoystickCapabilityName)
        m_oemName = capabilities.name;
    if (flags & JoystickCapabilityAxes)
        m_axisCount = capabilities.axisCount;
    if (flags & JoystickCapabilityButtons)
        m_buttonCount = capabilities.buttonCount;
    for (int i = 0; i < 3; ++i) {
        m_minimum[i] = capabilities.minimum[i];
        m_maximum[i] = capabilities.maximum[i];
    }
    JoystickPosition position;
    if (backend->readPosition(index, &position))
        m_current[0] = m_current[1] = m_current[2] = 0;
    return 1;
}

int GenericJoystick::scaleAxis(int position, int minimum, int maximum)
{
    int64_t value = position;
    int64_t range = maximum;
    // A range centred on 0 is moved to 0..2*maximum first.
    if (minimum == -maximum) {
        value += maximum;
        range *= 2;
    }
    if (range <= 0)
        return 0;
    const int64_t scaled = value * 200 / range;
    if (scaled >= 100 - JoystickDeadZone && scaled <= 100 + JoystickDeadZone)
        return 0;
    return static_cast<int>(scaled - 100);
}

bool GenericJoystick::readJoystickEvent(JoystickEventRecord *record)
{
    JoystickPosition position;
    if (!record || !joystickBackend()->readPosition(backendIndex(), &position))
        return false;
    for (int i = 0; i < 3; ++i) {
        const int value = scaleAxis(position.axis[i], m_minimum[i], m_maximum[i]);
        if (value != m_current[i]) {
            m_current[i] = value;
            record->kind = JoystickEventRecord::KindAxis;
            record->index = static_cast<int16_t>(i);
            record->value = static_cast<int16_t>(value);
            return true;
        }
    }
    const int pressed = std::popcount(position.buttons);
    if (pressed == m_pressedCount)
        return false;
    m_pressedCount = pressed;
    record->index = 0;
    if (pressed == 1) {
        record->kind = JoystickEventRecord::KindButton;
        record->value = static_cast<int16_t>(std::countr_zero(position.buttons) + 1);
    } else {
        record->kind = JoystickEventRecord::KindNone;
        record->value = 0;
    }
    return true;
}

} // namespace TkDevice
