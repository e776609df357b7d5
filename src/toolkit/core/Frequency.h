#pragma once
// A count of events per one time unit, text form "25/s". Null while the count
// or the period's value is negative.

#include "toolkit/core/Period.h"

namespace TkCore
{

class Frequency
{
public:
    Frequency() = default;
    Frequency(int count, int unit) : m_count(count), m_period(1, unit) {}
    Frequency(const Frequency &) = default;
    Frequency &operator=(const Frequency &) = default;
    virtual ~Frequency() = default;

    bool isNull() const { return m_count < 0 || m_period.value() < 0; }
    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    int unit() const { return m_period.unit(); }
    void setUnit(int unit) { m_period = Period(1, unit); }
    const Period &period() const { return m_period; }

    float perSecond() const;
    float intervalSecs() const;
    uint64_t intervalMsecs() const;

    bool operator==(const Frequency &o) const { return m_count == o.m_count && m_period == o.m_period; }
    bool operator!=(const Frequency &o) const { return !(*this == o); }

    String toString() const;
    // One character (the '/') is skipped after the number; the null Frequency
    // when the text ends there or no unit suffix follows.
    static Frequency parse(const char *text);
    void fromString(const char *text) { *this = parse(text); }

private:
    int32_t m_count = -1;
    Period m_period;
};

} // namespace TkCore
