/*
 * Decides which queued frames to admit, deliver or skip, and how long each should wait. The push
 * side fixes a pair of origins, one in stream time and one in monotonic time, and counts queued
 * key frames; the take side uses both to compute waits and to skip a late group. Frames must be
 * taken in the order they were pushed, because key frame times are matched first in, first out.
 * Replay pacing keeps its own origins and sleeps itself instead of returning a wait.
 */
#include "acquisition/frames/FrameBuffering.h"

#include <QDebug>

#include <QThread>

#include <algorithm>
#include <ctime>

namespace
{
int64_t toMs(const TkCore::Timeval &t)
{
    return t.toMsecs();
}
} // namespace

TkCore::Timeval AcquisitionTiming::monotonicNow()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return TkCore::Timeval(ts.tv_sec, ts.tv_nsec / 1000);
}

void FrameBuffering::reset()
{
    // A null origin means "not set yet", so the next pushed frame anchors both time lines again.
    // With both flags true, video stays shut until a key frame arrives.
    m_streamOrigin = TkCore::Timeval();
    m_keyFrameCount = 0;
    m_queueDrop = true;
    m_takeSkip = true;
    m_delay = 0;
    m_wallOrigin = TkCore::Timeval();
    m_keyFrameTimes.clear();
}

TkCore::Timeval FrameBuffering::dueTime(const TkCore::Timeval &frameTime) const
{
    // With a wall origin of 100 s, a stream origin of 20 s and a delay of 500 ms, a frame stamped
    // 21 s is due at 101.5 s.
    TkCore::Timeval due = m_wallOrigin;
    due += frameTime - m_streamOrigin;
    due.addMsecs(m_delay);
    return due;
}

void FrameBuffering::reanchorOnJump(const TkCore::Timeval &frameTime, const TkCore::Timeval &now)
{
    if (m_streamOrigin.isNull() || m_wallOrigin.isNull())
        return;
    // The delay is taken out so that a long one is not mistaken for a jump: due 13000 ms ahead
    // with a delay of 2000 gives 11000, which re-anchors; exactly 10000 does not.
    const int64_t offset = toMs(dueTime(frameTime) - now) - m_delay;
    if (offset > AcquisitionTiming::ClockJumpMs || offset < -AcquisitionTiming::ClockJumpMs) {
        qWarning("[Acquisition] Frame time jumped by %lld ms: buffering origin re-anchored",
                 static_cast<long long>(offset));
        // Frames queued before the jump come out late and are not waited for.
        m_streamOrigin = frameTime;
        m_wallOrigin = now;
    }
}

bool FrameBuffering::push(const Frame *frame, int32_t maxKeyFrames)
{
    return pushAt(frame, AcquisitionTiming::monotonicNow(), maxKeyFrames);
}

bool FrameBuffering::pushAt(const Frame *frame, const TkCore::Timeval &now, int32_t maxKeyFrames)
{
    if (!frame)
        return false;
    if (m_wallOrigin.isNull())
        m_wallOrigin = now;
    if (m_streamOrigin.isNull())
        m_streamOrigin = frame->frameTime();
    reanchorOnJump(frame->frameTime(), now);
    if (!frame->isVideo())
        return true;
    if (frame->isKeyFrame()) {
        // The limit holds only without a delay, and zero or less means no limit. With a limit of 2
        // and two key frames queued, a third is refused and its group with it, until a later key
        // frame is admitted.
        if (m_delay == 0 && maxKeyFrames > 0 && m_keyFrameCount >= maxKeyFrames) {
            m_queueDrop = true;
            return false;
        }
        m_queueDrop = false;
        ++m_keyFrameCount;
        m_keyFrameTimes.push_back({frame->frameTime(), frame->packetTime()});
        return true;
    }
    return !m_queueDrop;
}

bool FrameBuffering::take(const Frame *frame, int32_t *waitMs)
{
    return takeAt(frame, AcquisitionTiming::monotonicNow(), waitMs);
}

bool FrameBuffering::takeAt(const Frame *frame, const TkCore::Timeval &now, int32_t *waitMs)
{
    if (!frame) {
        if (waitMs)
            *waitMs = 0;
        return true;
    }
    const bool video = frame->isVideo();
    if (video && frame->isKeyFrame()) {
        m_takeSkip = false;
        // Removed before the lateness test below, so the front entry is then the next key frame
        // still queued.
        if (!m_keyFrameTimes.empty())
            m_keyFrameTimes.pop_front();
        --m_keyFrameCount;
    } else if (video && m_takeSkip) {
        if (waitMs)
            *waitMs = 0;
        return false;
    }
    const int64_t wait64 =
        m_wallOrigin.isNull() || m_streamOrigin.isNull() ? 0 : toMs(dueTime(frame->frameTime()) - now);
    const int32_t wait = static_cast<int32_t>(std::clamp<int64_t>(wait64, INT32_MIN, INT32_MAX));
    bool deliver = true;
    if (wait < 0 && video && m_keyFrameCount > 0 && !m_streamOrigin.isNull() && !m_keyFrameTimes.empty()) {
        // The picture before a key picture often arrives in one burst with it (a sender's coalesced
        // writes), so both are late together although nothing is behind: the group is skipped only
        // when the key frame is later than the time between this frame and it. Where frame times
        // are arrival times (live RTSP) a burst leaves none between them; the buffers' own time
        // stamps, the sender's, still hold it. Times going down (reverse replay) keep the plain test.
        const KeyFrameTimes &key = m_keyFrameTimes.front();
        TkCore::Timeval between(0, 0);
        if (key.frameTime > frame->frameTime())
            between = key.frameTime - frame->frameTime();
        const TkCore::Timeval bufferTime = frame->packetTime();
        if (!bufferTime.isNull() && key.bufferTime > bufferTime && key.bufferTime - bufferTime > between)
            between = key.bufferTime - bufferTime;
        // If this frame is stamped 40 ms before a key frame due at 50.04 s, the group is skipped
        // only once now is past 50.08 s.
        TkCore::Timeval skipAfter = dueTime(key.frameTime);
        skipAfter += between;
        if (skipAfter < now) {
            m_takeSkip = true;
            deliver = false;
        }
    }
    if (waitMs)
        *waitMs = wait;
    return deliver;
}

FrameSynchronisation::FrameSynchronisation()
    : m_now(&AcquisitionTiming::monotonicNow),
      m_sleep([](int64_t ms) { QThread::msleep(static_cast<unsigned long>(ms)); })
{
}

void FrameSynchronisation::setClock(NowFunction now, SleepFunction sleep)
{
    m_now = std::move(now);
    m_sleep = std::move(sleep);
}

void FrameSynchronisation::sleepMs(int64_t ms)
{
    // A wait of 120 ms is slept as 50, 50 and 20.
    while (ms > 0) {
        if (m_stop && m_stop->load())
            return;
        const int64_t slice = std::min(ms, AcquisitionTiming::SleepSliceMs);
        m_sleep(slice);
        ms -= slice;
    }
}

void FrameSynchronisation::synchronise(const TkCore::Timeval &frameTime, bool bypass)
{
    if (bypass)
        return;
    const TkCore::Timeval now = m_now();
    if (m_first) {
        m_wallOrigin = now;
        m_streamOrigin = frameTime;
        m_first = false;
    }
    TkCore::Timeval wallElapsed = now - m_wallOrigin;
    const TkCore::Timeval streamElapsed = m_reverse ? m_streamOrigin - frameTime : frameTime - m_streamOrigin;
    // Elapsed wall time is turned into stream time: at speed 4, one second counts as four; at -4,
    // as 250 ms.
    if (m_speed > 1)
        wallElapsed *= m_speed;
    else if (m_speed < -1)
        wallElapsed /= -m_speed;
    if (!(streamElapsed >= wallElapsed))
        return;
    TkCore::Timeval wait = streamElapsed - wallElapsed;
    // Back from stream time to wall time: 400 ms of stream is a 100 ms wait at speed 4, and 1600
    // ms at -4.
    if (m_speed != 0 && wait > TkCore::Timeval(0, 0)) {
        if (m_speed > 0)
            wait /= m_speed;
        else if (m_speed < -1)
            wait *= -m_speed;
    }
    if (!(wait > TkCore::Timeval(0, 0)))
        return;
    const int64_t waitMs = wait.toMsecs();
    if (waitMs > AcquisitionTiming::MaxReplayWaitMs) {
        // A gap in the recording or a time jump: start pacing afresh here.
        qDebug("[Acquisition] Replay gap of %lld ms: synchronisation re-anchored", static_cast<long long>(waitMs));
        m_wallOrigin = now;
        m_streamOrigin = frameTime;
        return;
    }
    sleepMs(waitMs);
}
