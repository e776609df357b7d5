/*
 * Keeps a list of frame listeners and passes each frame to them in the order they were added. A
 * listener leaves the list by a direct call, or by carrying a removal mark that the next frame
 * delivery acts on. One mutex guards the list together with a running count of the entries that
 * keep the stream alive, so both change in the same locked section. The listener base supplies
 * default hooks and an interval test.
 */
#include "acquisition/frames/FrameListener.h"

#include <QMutexLocker>

#include <algorithm>

FrameListener::FrameListener(const QString &name) : m_name(name) {}

FrameListener::~FrameListener() = default;

void FrameListener::resetBeforePlay()
{
    // A mark left from earlier use would make notify drop this listener at the next frame instead
    // of serving it.
    clearRemovalMark();
}

void FrameListener::releaseItem() {}

void FrameListener::resetDecoder()
{
    clearRemovalMark();
}

void FrameListener::streamStopped() {}

bool FrameListener::keepsStreamAlive()
{
    return true;
}

bool FrameListener::isIntervalElapsed(const TkCore::Timeval &last, const TkCore::Timeval &now, int64_t intervalMs)
{
    // Lets a frame that comes slightly early still count: an interval of 100 ms passes after 90,
    // one of 1000 ms after 985, since the allowance stops at 15 ms.
    const int64_t tolerance = std::min<int64_t>(intervalMs / 10, 15);
    return last.isElapsed(now, intervalMs - tolerance);
}

FrameNotifier::~FrameNotifier() = default;

void FrameNotifier::addListener(const QSharedPointer<FrameListener> &listener)
{
    if (!listener)
        return;
    QMutexLocker locker(&m_mutex);
    // Duplicates are not filtered: a listener added twice gets each frame twice and counts twice,
    // and removal takes out both entries.
    m_listeners.append(listener);
    if (listener->keepsStreamAlive())
        ++m_keepAliveCount;
}

void FrameNotifier::removeListener(const QSharedPointer<FrameListener> &listener)
{
    QMutexLocker locker(&m_mutex);
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        if (it->data() == listener.data()) {
            // The answer must match the one given when the listener was added, or the count
            // drifts.
            if ((*it)->keepsStreamAlive())
                --m_keepAliveCount;
            it = m_listeners.erase(it);
        } else {
            ++it;
        }
    }
}

void FrameNotifier::removeListener(const QString &name)
{
    QMutexLocker locker(&m_mutex);
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        if ((*it)->name() == name) {
            if ((*it)->keepsStreamAlive())
                --m_keepAliveCount;
            it = m_listeners.erase(it);
        } else {
            ++it;
        }
    }
}

QSharedPointer<FrameListener> FrameNotifier::listener(const QString &name)
{
    QMutexLocker locker(&m_mutex);
    for (const auto &entry : m_listeners) {
        if (entry->name() == name)
            return entry;
    }
    return {};
}

void FrameNotifier::clearListeners()
{
    QList<QSharedPointer<FrameListener>> dropped;
    {
        QMutexLocker locker(&m_mutex);
        dropped.swap(m_listeners);
        m_keepAliveCount = 0;
    }
    // Listeners may be destroyed here, outside the mutex.
}

void FrameNotifier::notifyListenersStopped()
{
    QMutexLocker locker(&m_mutex);
    for (const auto &entry : m_listeners)
        entry->streamStopped();
}

void FrameNotifier::notifyAwaitingKeyFrame(int64_t waitedMs)
{
    QMutexLocker locker(&m_mutex);
    // Marked listeners are skipped here but stay listed until notify erases them.
    for (const auto &entry : m_listeners)
        if (!entry->hasRemovalMark())
            entry->awaitingKeyFrame(waitedMs);
}

void FrameNotifier::notify(StreamInfos *infos, QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *timer)
{
    QMutexLocker locker(&m_mutex);
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        // Checked before delivery, so a mark set during onFrame takes effect at the following
        // frame.
        if ((*it)->hasRemovalMark()) {
            if ((*it)->keepsStreamAlive())
                --m_keepAliveCount;
            it = m_listeners.erase(it);
            continue;
        }
        (*it)->onFrame(infos, frame, timer);
        ++it;
    }
}

int FrameNotifier::listenerCount()
{
    QMutexLocker locker(&m_mutex);
    return m_listeners.size();
}

bool FrameNotifier::hasPictureDecoder()
{
    QMutexLocker locker(&m_mutex);
    for (const auto &listener : m_listeners)
        if (listener && listener->decodesPictures())
            return true;
    return false;
}

int FrameNotifier::keepAliveCount()
{
    QMutexLocker locker(&m_mutex);
    return m_keepAliveCount;
}
