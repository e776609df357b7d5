#pragma once
// Runs a test body under a fixed time zone (TZ) and puts back the previous
// one, an unset TZ included.

#include <cstdlib>
#include <ctime>
#include <string>

namespace TvTest
{

class ZoneGuard
{
public:
    explicit ZoneGuard(const char *zone)
    {
        const char *old = getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard &) = delete;
    ZoneGuard &operator=(const ZoneGuard &) = delete;

private:
    bool m_had = false;
    std::string m_old;
};

} // namespace TvTest
