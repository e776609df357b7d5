#include "toolkit/core/Period.h"
#include "toolkit/core/Frequency.h"
#include "toolkit/core/TextFunctions.h"

#include <strings.h>

namespace TkCore
{

namespace
{

struct UnitRow {
    const char *suffix;
    int64_t secs;
};
// Indexed by unit - 1; the order is also the order in which suffixes are tried.
constexpr UnitRow Units[] = {{"ms", 0}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}, {"w", 604800}};

} // namespace

int64_t Period::unitSecs(int unit)
{
    return (unit >= 2 && unit <= 6) ? Units[unit - 1].secs : 0;
}

int64_t Period::unitMsecs(int unit)
{
    if (unit == UnitMillisecond)
        return 1;
    return unitSecs(unit) * 1000;
}

const char *Period::unitSuffix(int unit)
{
    return (unit >= 1 && unit <= 6) ? Units[unit - 1].suffix : nullptr;
}

int Period::unitFromSuffix(const char *text)
{
    if (!text)
        return 0;
    for (int i = 0; i < 6; ++i)
        if (strcasecmp(text, Units[i].suffix) == 0)
            return i + 1;
    return 0;
}

int64_t Period::toSecs() const
{
    return m_value < 0 ? 0 : int64_t(m_value) * unitSecs(m_unit);
}

int64_t Period::toMsecs() const
{
    return m_value < 0 ? 0 : int64_t(m_value) * unitMsecs(m_unit);
}

bool Period::operator<(const Period &o) const
{
    if (o.m_value < 0)
        return false;
    if (m_unit == UnitMillisecond || o.m_unit == UnitMillisecond)
        return uint64_t(toMsecs()) < uint64_t(o.toMsecs());
    return uint64_t(toSecs()) < uint64_t(o.toSecs());
}

String Period::toString() const
{
    const char *suffix = unitSuffix(m_unit);
    if (!suffix)
        return String();
    return String::number(m_value) + suffix;
}

int32_t Period::readNumber(const char *text, const char **rest)
{
    const char *p = text;
    while (asciiSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9') {
        *rest = text;
        return 0;
    }
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (v <= int64_t(INT32_MAX) + 1)
            v = v * 10 + (*p - '0');
    *rest = p;
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return int32_t(v);
}

Period Period::parse(const char *text)
{
    if (!text)
        return Period();
    const char *rest = nullptr;
    const int32_t value = readNumber(text, &rest);
    const int unit = unitFromSuffix(rest);
    return unit ? Period(value, unit) : Period();
}

// ---- Frequency

float Frequency::perSecond() const
{
    if (m_count <= 0)
        return 0.0f;
    const float count = float(m_count);
    switch (m_period.unit()) {
    case Period::UnitSecond:
        return count;
    case Period::UnitMillisecond:
        return count * float(m_period.toMsecs()) * 1000.0f;
    default: {
        const float secs = float(m_period.toSecs());
        return secs == 0.0f ? 0.0f : count / secs;
    }
    }
}

float Frequency::intervalSecs() const
{
    if (m_count <= 0)
        return 0.0f;
    const float perEvent = 1.0f / float(m_count);
    switch (m_period.unit()) {
    case Period::UnitSecond:
        return perEvent;
    case Period::UnitMillisecond:
        return perEvent / 1000.0f;
    default:
        return perEvent * float(m_period.toSecs());
    }
}

uint64_t Frequency::intervalMsecs() const
{
    if (m_count <= 0)
        return 0;
    return uint64_t(float(m_period.toMsecs()) / float(m_count));
}

String Frequency::toString() const
{
    const char *suffix = Period::unitSuffix(m_period.unit());
    if (!suffix)
        return String();
    return String::number(m_count) + "/" + suffix;
}

Frequency Frequency::parse(const char *text)
{
    if (!text)
        return Frequency();
    const char *rest = nullptr;
    const int32_t count = Period::readNumber(text, &rest);
    // The separator must be there: a text ending at the number has no unit.
    if (*rest == '\0')
        return Frequency();
    const int unit = Period::unitFromSuffix(rest + 1);
    return unit ? Frequency(count, unit) : Frequency();
}

} // namespace TkCore
