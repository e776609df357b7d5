#pragma once
// Paces a polling loop to a fixed rate: start() at the top of each iteration,
// sleep() at its end sleeps what remains of the period. The clock is the
// monotonic one, so a wall-clock step never stretches or skips a period.

#include <cstdint>
#include <functional>

namespace TkCore
{

class FrameRateSleep
{
public:
    // Reads the clock in microseconds; sleeps the given milliseconds.
    using NowFunction = std::function<int64_t()>;
    using SleepFunction = std::function<void(int64_t)>;

    // 24 frames a second: 0 s and 41666 us.
    FrameRateSleep();
    virtual ~FrameRateSleep();

    // rate >= 1 (anything lower is taken as 1).
    void setFrameRate(int framesPerSecond);
    // A period of any length (below 1 ms taken as 1 ms), for loops slower than one a second.
    void setPeriodMicroseconds(int64_t microseconds);
    void start();
    // Sleeps the rest of the period since the last start, in whole
    // milliseconds (seconds first, then the truncated sub-second part); never
    // more than one period, nothing when the period is over.
    void sleep();

    int32_t periodSeconds() const { return m_periodSeconds; }
    int32_t periodMicroseconds() const { return m_periodMicroseconds; }

    // Replaces the clock and the sleep (tests); empty functions restore the real ones.
    void setClock(NowFunction now, SleepFunction sleepFor);

private:
    int64_t now() const;
    void sleepMs(int64_t ms) const;

    int32_t m_periodSeconds = 0;
    int32_t m_periodMicroseconds = 41666;
    int32_t m_startSeconds = 0;
    int32_t m_startMicroseconds = 0;
    NowFunction m_now;
    SleepFunction m_sleep;
};

} // namespace TkCore
