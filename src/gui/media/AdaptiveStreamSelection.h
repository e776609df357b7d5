#pragma once
// Around the adaptive stream policy: the variants of a cell's stream with the
// sizes learned in earlier plays, the choice for one cell, and the listener
// that learns a variant's size from the first pictures of a play.

#include "acquisition/frames/FrameListener.h"
#include "gui/media/AdaptiveStreamPolicy.h"

#include <QEvent>
#include <QHash>
#include <QMutex>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <cstdint>

class NamedStreamDevice;
class QObject;

// One variant of one channel of one device.
struct LearnedStreamKey {
    uint32_t deviceId = 0;
    QString channel;
    // Empty for the driver's default selector.
    QString selector;

    bool operator==(const LearnedStreamKey &other) const
    {
        return deviceId == other.deviceId && channel == other.channel && selector == other.selector;
    }
};
size_t qHash(const LearnedStreamKey &key, size_t seed = 0);

// What plays learned of the variants during this run. GUI thread only.
class LearnedStreamSizes
{
public:
    struct Entry {
        QSize size;
        bool failed = false;
    };
    void learn(const LearnedStreamKey &key, const QSize &size);
    void markFailed(const LearnedStreamKey &key);
    // The device's properties were read again: what was learned may be stale.
    void forgetDevice(uint32_t deviceId);
    // An empty entry when nothing was learned.
    Entry find(const LearnedStreamKey &key) const;
    int count() const { return int(m_entries.size()); }

private:
    QHash<LearnedStreamKey, Entry> m_entries;
};

// Posted from an acquisition thread: the size of the first picture of a
// variant (or that it failed before any picture).
class LearnedStreamSizeEvent : public QEvent
{
public:
    LearnedStreamSizeEvent(const LearnedStreamKey &key, const QSize &size, bool failed)
        : QEvent(eventType()), key(key), size(size), failed(failed)
    {
    }
    static QEvent::Type eventType();

    const LearnedStreamKey key;
    const QSize size;
    const bool failed;
};

// Where acquisition threads post what they learn; cut off when the receiver
// goes, so a late picture posts nothing.
class LearnedStreamSizeReceiver
{
public:
    explicit LearnedStreamSizeReceiver(QObject *receiver) : m_receiver(receiver) {}
    void post(QEvent *event);
    void detach();

private:
    QMutex m_mutex;
    QObject *m_receiver;
};

// Added beside a cell to the acquisition of a stream: posts the size of the
// first picture the stream's StreamInfos report, then leaves.
class LearnedStreamSizeListener : public FrameListener
{
public:
    LearnedStreamSizeListener(const LearnedStreamKey &key, const QSharedPointer<LearnedStreamSizeReceiver> &receiver);
    void onFrame(StreamInfos *infos, QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *timer) override;
    // It only watches: a stream is kept alive by its cells alone.
    bool keepsStreamAlive() override { return false; }

private:
    const LearnedStreamKey m_key;
    const QSharedPointer<LearnedStreamSizeReceiver> m_receiver;
    bool m_done = false;
    int m_framesWithoutSize = 0;
};

// What a cell plays.
struct CellStreamChoice {
    // The policy ran (the preference is on and the stream is a camera's).
    bool decided = false;
    // A variant other than the configured stream.
    bool adapted = false;
    TkDevice::StreamVariant variant;
    AdaptiveStream::Choice choice;
    // Where a play of it learns its size.
    LearnedStreamKey key;
};

namespace AdaptiveStreamSelection
{
// The key of a stream's variant with that selector.
LearnedStreamKey keyOf(const QSharedPointer<NamedStreamDevice> &stream, const TkCore::String &selector);

// Chooses what the cell at cellIndex plays: asks the stream's device for its
// variants (under the device's lock, so never with the acquisition pool's
// lock held), gives them the sizes learned in earlier plays, runs the policy
// and logs the choice. inputs hold everything but the variants and the
// current index; current is what the cell plays now (null for nothing).
CellStreamChoice chooseCellStream(const QSharedPointer<NamedStreamDevice> &stream, AdaptiveStream::Inputs inputs,
                                  const LearnedStreamSizes &learned, const TkDevice::StreamVariant *current);
} // namespace AdaptiveStreamSelection
