/*
 * Builds failure texts from system error numbers and supplies trace operators that drop their
 * input but return the environment, so chained output still works.
 */
#include "media/access/rtsp/UsageEnvironment.h"

#include <cerrno>
#include <cstring>

namespace TvRtsp
{

void UsageEnvironment::setResultErrMsg(const std::string &text, int err)
{
    if (err == 0)
        err = errno;
    char buffer[256];
    // The GNU form may return text that lies outside buffer, so the returned pointer is used.
    const char *reason = strerror_r(err, buffer, sizeof buffer);
    m_result = text + ": " + reason;
}

UsageEnvironment &UsageEnvironment::operator<<(const char *)
{
    return *this;
}
UsageEnvironment &UsageEnvironment::operator<<(int)
{
    return *this;
}
UsageEnvironment &UsageEnvironment::operator<<(unsigned)
{
    return *this;
}
UsageEnvironment &UsageEnvironment::operator<<(double)
{
    return *this;
}
UsageEnvironment &UsageEnvironment::operator<<(const void *)
{
    return *this;
}

} // namespace TvRtsp
