#pragma once
// The keyboard as an input device; the default keyboard is always present.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class GenericKeyboard : public Keyboard
{
public:
    explicit GenericKeyboard(bool defaultKeyboard = false) : m_defaultKeyboard(defaultKeyboard) {}
    GenericKeyboard(const GenericKeyboard &other) = default;
    ~GenericKeyboard() override = default;

    Device *clone() const override { return new GenericKeyboard(*this); }
    const char *brandName() const override { return m_defaultKeyboard ? "Default" : "Keyboard"; }
    bool isPresent() override { return m_defaultKeyboard; }
    bool isDefaultKeyboard() const { return m_defaultKeyboard; }

private:
    bool m_defaultKeyboard;
};

} // namespace TkDevice
