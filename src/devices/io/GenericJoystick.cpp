#include "devices/io/GenericJoystick.h"

#include "devices/io/JoystickBackend.h"
#include "devices/model/DeviceEvent.h"

#include <bit>
#include <cstring>

namespace TkDevice
{

namespace
{

constexpr const char *kJoystickModelKey = "device.global.product.model";

} // namespace

void GenericJoystick::copyName(char *target, const char *text)
{
    if (!target)
        return;
    size_t length = text ? strnlen(text, JoystickNameSize) : 0;
    if (length >= static_cast<size_t>(JoystickNameSize)) {
        length = JoystickNameSize - 1;
        // Back to the first byte of the character the cut falls in.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    if (length > 0)
        std::memcpy(target, text, length);
    target[length] = '\0';
}

void GenericJoystick::setProperty(const TkCore::String &key, const TkCore::String &value)
{
    if (key == kJoystickModelKey)
        copyName(m_name, value.isNull() ? "" : value.c_str());
    Device::setProperty(key, value);
}

bool GenericJoystick::isPresent()
{
    JoystickPosition position;
    return joystickBackend()->readPosition(joystickId(), &position);
}

bool GenericJoystick::hasJoystickFeature(int feature) const
{
    return feature == 1 || feature == 2 || feature == 4 || feature == 8;
}

DeviceProtocol *GenericJoystick::createProtocol()
{
    return new GenericJoystickProtocol(this);
}

bool GenericJoystick::readCapabilities(int flags)
{
    IJoystickBackend *backend = joystickBackend();
    JoystickCapabilities capabilities;
    int index = joystickId();
    if (!backend->capabilities(index, &capabilities)) {
        bool ok = false;
        index = accessInput().toInt(&ok);
        if (!ok || !backend->capabilities(index, &capabilities))
            return false;
    }
    if (flags & JoystickCapabilityName)
        copyName(m_name, capabilities.name.isNull() ? "" : capabilities.name.c_str());
    if (flags & JoystickCapabilityAxes)
        m_axisCount = capabilities.axisCount;
    if (flags & JoystickCapabilityButtons)
        m_buttonCount = capabilities.buttonCount;
    for (int i = 0; i < 3; ++i) {
        m_minimum[i] = capabilities.minimum[i];
        m_maximum[i] = capabilities.maximum[i];
    }
    JoystickPosition position;
    if (backend->readPosition(index, &position)) {
        for (int i = 0; i < 3; ++i) {
            m_axis[i] = 0;
            m_last[i] = 0;
        }
    }
    return true;
}

int GenericJoystick::applyDeadZone(int value, int deadZone)
{
    return (value > 100 - deadZone || value < deadZone - 100) ? value : 0;
}

int GenericJoystick::scaleAxis(int position, int minimum, int maximum)
{
    // 64 bits: position * 200 overflows 32 bits for large driver ranges.
    int64_t value = position;
    int64_t divisor = maximum;
    // A range centred on 0 (the kernel's) is moved to 0..2*maximum first.
    if (static_cast<int64_t>(minimum) + maximum == 0) {
        value += maximum;
        divisor *= 2;
    }
    // Ranges not read yet, or a driver reporting 0: the centre.
    if (divisor == 0)
        return 0;
    int64_t scaled = value * 200 / divisor - 100;
    if (scaled > INT32_MAX)
        scaled = INT32_MAX;
    else if (scaled < INT32_MIN)
        scaled = INT32_MIN;
    return applyDeadZone(static_cast<int>(scaled), 100 - JoystickDeadZone);
}

bool GenericJoystick::isSingleButton(uint32_t mask)
{
    return std::has_single_bit(mask);
}

int GenericJoystick::buttonNumber(uint32_t mask)
{
    return isSingleButton(mask) ? std::countr_zero(mask) + 1 : -1;
}

bool GenericJoystick::readJoystickEvent(JoystickEventRecord *record)
{
    JoystickPosition position;
    if (!record || !joystickBackend()->readPosition(joystickId(), &position))
        return false;
    record->reserved = 0;
    record->value = 0;
    record->kind = JoystickEventRecord::KindNone;
    record->index = 0;
    for (int i = 0; i < 3; ++i) {
        const int value = scaleAxis(position.axis[i], m_minimum[i], m_maximum[i]);
        if (value != m_last[i]) {
            m_last[i] = value;
            m_axis[i] = static_cast<int16_t>(value);
            record->kind = JoystickEventRecord::KindAxis;
            record->index = static_cast<int16_t>(i);
            record->value = static_cast<int16_t>(value);
            return true;
        }
    }
    const int pressed = std::popcount(position.buttons);
    if (pressed == m_lastButtonCount)
        return false;
    m_lastButtonCount = pressed;
    if (pressed == 1 && isSingleButton(position.buttons)) {
        record->kind = JoystickEventRecord::KindButton;
        record->index = static_cast<int16_t>(buttonNumber(position.buttons));
    }
    return true;
}

bool GenericJoystickProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!m_joystick)
        return true;
    if (!m_joystick->readCapabilities(JoystickCapabilityName | JoystickCapabilityAxes | JoystickCapabilityButtons))
        return false;
    if (properties)
        properties->setString(kJoystickModelKey, m_joystick->brandName());
    return true;
}

} // namespace TkDevice
