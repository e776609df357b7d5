#pragma once
// A duration as a whole number of one time unit, with the short text form
// "10s", "250ms", "2m"... Units: 1 ms, 2 s, 3 min, 4 h, 5 days, 6 weeks; any
// other unit number is carried but has no length and no text.

#include "toolkit/core/String.h"

#include <cstdint>

namespace TkCore
{

class Period
{
public:
    static constexpr int UnitMillisecond = 1;
    static constexpr int UnitSecond = 2;
    static constexpr int UnitMinute = 3;
    static constexpr int UnitHour = 4;
    static constexpr int UnitDay = 5;
    static constexpr int UnitWeek = 6;

    Period() = default;
    Period(int value, int unit) : m_value(value), m_unit(unit) {}
    Period(const Period &) = default;
    Period &operator=(const Period &) = default;
    Period &operator=(int value)
    {
        m_value = value;
        return *this;
    }
    virtual ~Period() = default;

    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    int unit() const { return m_unit; }

    // 0 for a negative (unset) value or a unit without a length in seconds.
    int64_t toSecs() const;
    int64_t toMsecs() const;
    static int64_t unitSecs(int unit);
    static int64_t unitMsecs(int unit);
    // The unit's suffix ("ms", "s", ...), null for a unit outside 1..6.
    static const char *unitSuffix(int unit);
    // 1..6 for a whole suffix matched ignoring case, else 0.
    static int unitFromSuffix(const char *text);

    bool operator==(const Period &o) const { return m_value == o.m_value && m_unit == o.m_unit; }
    bool operator!=(const Period &o) const { return !(*this == o); }
    // Compared on one scale (seconds, or milliseconds when either side is in ms);
    // nothing is below an unset Period, and an unset one is below any positive one.
    bool operator<(const Period &o) const;
    bool operator>(const Period &o) const { return o < *this; }
    bool operator>=(const Period &o) const { return !(*this < o); }
    bool operator<=(const Period &o) const { return !(o < *this); }

    String toString() const;
    // The unset Period (-1 s) when the text is not a number followed by a unit suffix.
    static Period parse(const char *text);
    void fromString(const char *text) { *this = parse(text); }

    // Reads a signed decimal number as strtol does (C locale, clamped to 32 bits);
    // *rest points after it, or at the text when there are no digits.
    static int32_t readNumber(const char *text, const char **rest);

private:
    int32_t m_value = -1;
    int32_t m_unit = UnitSecond;
};

} // namespace TkCore
