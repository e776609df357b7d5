#pragma once
// A yes/no value that can also be unset (null). Text form "true"/"false",
// exact case; a null Boolean writes an empty text.

#include "toolkit/core/String.h"

namespace TkCore
{

class Boolean
{
public:
    Boolean() = default;
    Boolean(bool value) : m_isNull(false), m_value(value) {}
    Boolean(const Boolean &other) = default;
    Boolean &operator=(const Boolean &other) = default;
    virtual ~Boolean() = default;

    bool isNull() const { return m_isNull; }
    bool value() const { return m_value; }
    bool isTrue() const { return !m_isNull && m_value; }
    bool isFalse() const { return !m_isNull && !m_value; }

    void setValue(bool value)
    {
        m_isNull = false;
        m_value = value;
    }
    Boolean &operator=(bool value)
    {
        setValue(value);
        return *this;
    }

    bool operator==(const Boolean &other) const { return m_isNull == other.m_isNull && m_value == other.m_value; }
    bool operator!=(const Boolean &other) const { return !(*this == other); }
    bool operator==(bool value) const { return !m_isNull && m_value == value; }
    bool operator!=(bool value) const { return m_isNull || m_value != value; }

    String toString() const;
    // "true" or "false" set the value; anything else, null included, makes it null.
    void fromString(const String &text);

private:
    bool m_isNull = true;
    bool m_value = false;
};

} // namespace TkCore
