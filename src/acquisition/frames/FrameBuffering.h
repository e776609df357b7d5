#pragma once
// Timing between the stream handlers that produce frames and the listeners:
// FrameBuffering admits and thins a handler's queue by group of pictures and
// computes each frame's wait under a buffering delay; FrameSynchronisation
// paces replayed frames by their time stamps. No lock: the owner serialises.
// "Now" is the monotonic clock, so a wall-clock step never stretches a wait.

#include "acquisition/frames/Frame.h"
#include "toolkit/core/Timeval.h"

#include <deque>

#include <atomic>
#include <cstdint>
#include <functional>

namespace AcquisitionTiming
{
// A frame whose due time is further than this from now (beyond the delay)
// re-anchors the origins: the source's clock jumped.
constexpr int64_t ClockJumpMs = 10000;
// Longest single replay wait; a larger gap re-anchors the origins.
constexpr int64_t MaxReplayWaitMs = 5000;
// Sleeps are taken in slices of at most this, testing the stop flag between.
constexpr int64_t SleepSliceMs = 50;

// Monotonic time as a Timeval.
TkCore::Timeval monotonicNow();
} // namespace AcquisitionTiming

class FrameBuffering
{
public:
    FrameBuffering() = default;
    virtual ~FrameBuffering() = default;

    void setDelay(int32_t ms) { m_delay = ms; }
    int32_t delay() const { return m_delay; }
    // Everything back to the initial values, the delay included.
    void reset();

    bool push(const Frame *frame, int32_t maxKeyFrames);
    bool pushAt(const Frame *frame, const TkCore::Timeval &now, int32_t maxKeyFrames);
    bool take(const Frame *frame, int32_t *waitMs);
    bool takeAt(const Frame *frame, const TkCore::Timeval &now, int32_t *waitMs);

    int32_t keyFrameCount() const { return m_keyFrameCount; }
    const TkCore::Timeval &streamOrigin() const { return m_streamOrigin; }
    const TkCore::Timeval &wallOrigin() const { return m_wallOrigin; }

private:
    TkCore::Timeval dueTime(const TkCore::Timeval &frameTime) const;
    void reanchorOnJump(const TkCore::Timeval &frameTime, const TkCore::Timeval &now);

    TkCore::Timeval m_streamOrigin;
    int32_t m_keyFrameCount = 0;
    bool m_queueDrop = true;
    bool m_takeSkip = true;
    int32_t m_delay = 0;
    TkCore::Timeval m_wallOrigin;
    // Frame time and buffer time stamp of each queued key frame, oldest first.
    struct KeyFrameTimes {
        TkCore::Timeval frameTime;
        TkCore::Timeval bufferTime;
    };
    std::deque<KeyFrameTimes> m_keyFrameTimes;
};

class FrameSynchronisation
{
public:
    using NowFunction = std::function<TkCore::Timeval()>;
    using SleepFunction = std::function<void(int64_t ms)>;

    FrameSynchronisation();
    virtual ~FrameSynchronisation() = default;

    void reset() { m_first = true; }
    void setReverse(bool reverse) { m_reverse = reverse; }
    void setSpeed(int32_t speed) { m_speed = speed; }
    // Tests replace the clock and the sleep.
    void setClock(NowFunction now, SleepFunction sleep);
    // Cuts a running wait short (tested between sleep slices).
    void setStopFlag(const std::atomic<bool> *stop) { m_stop = stop; }

    void synchronise(const TkCore::Timeval &frameTime, bool bypass);

private:
    void sleepMs(int64_t ms);

    bool m_first = true;
    TkCore::Timeval m_wallOrigin;
    TkCore::Timeval m_streamOrigin;
    bool m_reverse = false;
    int32_t m_speed = 0;
    NowFunction m_now;
    SleepFunction m_sleep;
    const std::atomic<bool> *m_stop = nullptr;
};
