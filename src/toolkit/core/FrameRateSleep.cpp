#include "toolkit/core/FrameRateSleep.h"

#include <chrono>
#include <climits>
#include <ctime>
#include <thread>

namespace TkCore
{

FrameRateSleep::FrameRateSleep() = default;
FrameRateSleep::~FrameRateSleep() = default;

void FrameRateSleep::setFrameRate(int framesPerSecond)
{
    const int rate = framesPerSecond < 1 ? 1 : framesPerSecond;
    m_periodSeconds = 1 / rate;
    m_periodMicroseconds = static_cast<int32_t>((1 % rate) * 1000000LL / rate);
}

void FrameRateSleep::setPeriodMicroseconds(int64_t microseconds)
{
    const int64_t us = microseconds < 1000                    ? 1000
                       : microseconds > INT32_MAX * 1000000LL ? INT32_MAX * 1000000LL
                                                              : microseconds;
    m_periodSeconds = static_cast<int32_t>(us / 1000000);
    m_periodMicroseconds = static_cast<int32_t>(us % 1000000);
}

void FrameRateSleep::start()
{
    const int64_t us = now();
    m_startSeconds = static_cast<int32_t>(us / 1000000);
    m_startMicroseconds = static_cast<int32_t>(us % 1000000);
}

void FrameRateSleep::sleep()
{
    const int64_t us = now();
    int64_t elapsedSec = us / 1000000 - m_startSeconds;
    int64_t elapsedUsec = us % 1000000 - m_startMicroseconds;
    if (elapsedUsec < 0) {
        --elapsedSec;
        elapsedUsec += 1000000;
    }
    if (elapsedSec > m_periodSeconds || (elapsedSec == m_periodSeconds && elapsedUsec >= m_periodMicroseconds))
        return;
    int64_t remainSec = m_periodSeconds - elapsedSec;
    int64_t remainUsec = m_periodMicroseconds - elapsedUsec;
    if (remainUsec < 0) {
        --remainSec;
        remainUsec += 1000000;
    }
    // A start taken in the future (a clock that went back, or a start never
    // taken on this clock) must not make the loop sleep longer than a period.
    if (remainSec > m_periodSeconds || (remainSec == m_periodSeconds && remainUsec > m_periodMicroseconds)) {
        remainSec = m_periodSeconds;
        remainUsec = m_periodMicroseconds;
    }
    sleepMs(remainSec * 1000);
    sleepMs(remainUsec / 1000);
}

void FrameRateSleep::setClock(NowFunction now, SleepFunction sleepFor)
{
    m_now = std::move(now);
    m_sleep = std::move(sleepFor);
}

int64_t FrameRateSleep::now() const
{
    if (m_now)
        return m_now();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void FrameRateSleep::sleepMs(int64_t ms) const
{
    if (m_sleep) {
        m_sleep(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace TkCore
