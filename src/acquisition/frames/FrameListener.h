#pragma once
// The observer pair through which frames reach their consumers. A notifier
// (each acquisition thread) calls onFrame of every listener under its mutex,
// in the acquisition thread; listeners must not block there on the GUI thread
// and never call back into the same notifier (leave with markForRemoval).

#include "acquisition/frames/Frame.h"
#include "acquisition/frames/StreamInfos.h"
#include "toolkit/core/Timeval.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QString>

#include <atomic>

namespace TkCore
{
class PerfMeasure;
}

class FrameListener
{
public:
    explicit FrameListener(const QString &name = QString());
    FrameListener(const FrameListener &) = delete;
    FrameListener &operator=(const FrameListener &) = delete;
    virtual ~FrameListener();

    virtual void resetBeforePlay();
    virtual void releaseItem();
    virtual void resetDecoder();
    virtual void streamStopped();
    virtual void onFrame(StreamInfos *infos, QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *timer) = 0;
    virtual bool keepsStreamAlive();
    // Whether this consumer decodes the video frames it gets (a cell does): only a stream watched by one can be
    // found to deliver nothing that decodes.
    virtual bool decodesPictures() const { return false; }
    // The acquisition's data comes and no key frame yet, for waitedMs since its first data (the acquisition
    // thread, about once a second): the frames before the first key frame reach no listener.
    virtual void awaitingKeyFrame(int64_t /*waitedMs*/) {}

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const QString &name() const { return m_name; }
    // Takes no lock: callable from inside onFrame.
    void markForRemoval() { m_removalMark = true; }
    bool hasRemovalMark() const { return m_removalMark; }
    int32_t priority() const { return m_priority; }
    void setPriority(int32_t priority) { m_priority = priority; }
    static bool higherPriority(const FrameListener *a, const FrameListener *b) { return a->m_priority > b->m_priority; }
    // The interval less a tenth of it (at most 15 ms), whole milliseconds.
    static bool isIntervalElapsed(const TkCore::Timeval &last, const TkCore::Timeval &now, int64_t intervalMs);

protected:
    void clearRemovalMark() { m_removalMark = false; }

private:
    bool m_enabled = true;
    QString m_name;
    std::atomic<bool> m_removalMark{false};
    int32_t m_priority = 1000;
};

class FrameNotifier
{
public:
    FrameNotifier() = default;
    FrameNotifier(const FrameNotifier &) = delete;
    FrameNotifier &operator=(const FrameNotifier &) = delete;
    virtual ~FrameNotifier();

    void addListener(const QSharedPointer<FrameListener> &listener);
    void removeListener(const QSharedPointer<FrameListener> &listener);
    void removeListener(const QString &name);
    QSharedPointer<FrameListener> listener(const QString &name);
    void clearListeners();
    void notifyListenersStopped();
    void notifyAwaitingKeyFrame(int64_t waitedMs);
    // Holds the mutex during every onFrame; drops marked listeners on the way.
    virtual void notify(StreamInfos *infos, QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *timer);
    int listenerCount();
    int keepAliveCount();
    bool hasPictureDecoder();

private:
    QList<QSharedPointer<FrameListener>> m_listeners;
    QMutex m_mutex;
    int32_t m_keepAliveCount = 0;
};
