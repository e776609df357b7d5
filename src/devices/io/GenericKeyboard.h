#pragma once
// The keyboard as an input device; the default keyboard is always present.

#include "devices/model/DeviceKinds.h"

#include <array>

namespace TkDevice
{

// Bytes of a keyboard's name, the terminator included.
constexpr int KeyboardNameSize = 256;

class GenericKeyboard : public Keyboard
{
public:
    using Name = std::array<char, KeyboardNameSize>;

    explicit GenericKeyboard(bool defaultKeyboard = false) : m_defaultKeyboard(defaultKeyboard) {}
    GenericKeyboard(int keyboardId, bool defaultKeyboard) : Keyboard(keyboardId), m_defaultKeyboard(defaultKeyboard) {}
    GenericKeyboard(const GenericKeyboard &other) = default;
    ~GenericKeyboard() override = default;

    Device *clone() const override { return new GenericKeyboard(*this); }
    const char *brandName() const override { return m_defaultKeyboard ? "Default" : m_name.data(); }
    bool isPresent() override { return m_defaultKeyboard; }
    bool isDefaultKeyboard() const { return m_defaultKeyboard; }

    Name nameCopy() const { return m_name; }
    // Copies at most KeyboardNameSize - 1 bytes of name, up to its terminator; null empties it.
    void setName(const char *name);

private:
    Name m_name{};
    bool m_defaultKeyboard;
};

} // namespace TkDevice
