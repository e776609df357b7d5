#pragma once
// Around the adaptive stream policy: the variants of a cell's stream with the
// sizes learned in earlier plays, the choice for one cell, and the listener
// that learns a variant's size from the first pictures of a play.

#include "acquisition/frames/FrameListener.h"
#include "gui/media/AdaptiveStreamPolicy.h"
#include "gui/stream/controllers/KeyPictureWait.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cstdint>

class NamedStreamDevice;
class QObject;

// One variant of one channel of one device.
struct LearnedStreamKey {
    uint32_t deviceId = 0;
    QString channel;
    // The variant's whole identity: its selector (empty for the driver's
    // default one) and, where the request names a size beside it, that size.
    QString selector;

    bool operator==(const LearnedStreamKey &other) const
    {
        return deviceId == other.deviceId && channel == other.channel && selector == other.selector;
    }
};
size_t qHash(const LearnedStreamKey &key, size_t seed = 0);

// The clock of the stream switches: the damping of automatic triggers, a
// switch's time-out and how long a failed variant stays out. A test replaces it.
class AdaptiveSwitchClock
{
public:
    virtual ~AdaptiveSwitchClock() = default;
    // Milliseconds on a steady scale.
    virtual int64_t nowMs() const = 0;
    // The steady clock of the process.
    static QSharedPointer<AdaptiveSwitchClock> steady();
};

namespace AdaptiveStream
{
// A variant that failed is not chosen again for this long; each new failure in the run doubles it, up to the
// longest.
constexpr int64_t FailedVariantMs = 5 * 60 * 1000;
constexpr int64_t FailedVariantMaxMs = 60 * 60 * 1000;
} // namespace AdaptiveStream

// What plays learned of the variants during this run. GUI thread only.
class LearnedStreamSizes
{
public:
    struct Entry {
        QSize size;
        // Out of the choice until then (on the switch clock); 0 when it never failed.
        int64_t failedUntilMs = 0;
        // The length of its last mark, 0 when it never failed, and of the one before.
        int64_t markedForMs = 0;
        int64_t markedBeforeMs = 0;
        // Its pictures' aspect is not the configured stream's: out for the run.
        bool aspectDiffers = false;
        // The longest seen between two key pictures, 0 when unknown.
        int64_t keyIntervalMs = 0;
        // Its data came without a key picture in the switch's wait: the next play waits this long (0: the
        // default), and it stays out of the choice until then, unmarked.
        int64_t keyWaitMs = 0;
        int64_t keptOutUntilMs = 0;
        // It failed (marked, or kept out for a longer wait) and showed no picture since: a cell that holds a
        // picture it would stand still on through a switch does not try it again.
        bool retryPending = false;
        bool isFailedAt(int64_t nowMs) const { return failedUntilMs > 0 && nowMs < failedUntilMs; }
        bool isKeptOutAt(int64_t nowMs) const { return isFailedAt(nowMs) || nowMs < keptOutUntilMs; }
        // How long a switch to it waits for its first key picture.
        int64_t switchWaitMs() const { return std::max(AdaptiveStream::switchTimeoutMs(keyIntervalMs), keyWaitMs); }
    };
    // A mark holds: only a picture shown from the variant lifts it (liftMark), or its end.
    void learn(const LearnedStreamKey &key, const QSize &size);
    // A picture of the variant was shown: its mark goes; the next failure's is still twice the last one.
    void liftMark(const LearnedStreamKey &key);
    // Keeps the longest interval seen.
    void learnKeyInterval(const LearnedStreamKey &key, int64_t ms);
    // The new mark's length; 0 when the variant was already marked and its mark still holds.
    int64_t markFailed(const LearnedStreamKey &key, int64_t nowMs);
    // The last mark was no failure of the variant's own (its camera went down): it goes, and the next
    // failure's mark is as long as if it had not been given.
    void unmarkFailed(const LearnedStreamKey &key);
    // False when it was already marked.
    bool markAspectDiffers(const LearnedStreamKey &key);
    // Its data came and showed no key picture within waitedMs: it is not marked, its next play waits twice as
    // long (up to the longest switch wait), and the choice leaves it out for as long as it was waited for.
    void waitLonger(const LearnedStreamKey &key, int64_t nowMs, int64_t waitedMs);
    // An empty entry when nothing was learned.
    Entry find(const LearnedStreamKey &key) const;
    // The earliest end of a failure mark after nowMs, 0 for none.
    int64_t nextMarkEndAfter(int64_t nowMs) const;
    // The marks that ended in (fromMs, toMs].
    QList<LearnedStreamKey> marksEndedBetween(int64_t fromMs, int64_t toMs) const;
    int count() const { return int(m_entries.size()); }

private:
    QHash<LearnedStreamKey, Entry> m_entries;
};

// Posted from an acquisition thread: the size of the first picture of a
// variant (or that it failed before any picture), and how its play goes on.
class LearnedStreamSizeEvent : public QEvent
{
public:
    enum Kind {
        // The first picture's size (size) or the key interval (keyIntervalMs).
        Learned,
        // The play failed before its first picture.
        Failed,
        // The play's first key picture.
        KeyPicture,
        // Pictures keep coming without a key picture.
        Pictures,
        // The session started (its PLAY was answered).
        Started,
        // The stream was lost after its pictures: the acquisition retries after its pause.
        Lost,
    };
    // Why a play failed before its first picture.
    enum Reason {
        // The camera answered and the variant failed (refused by name, no pictures).
        VariantFailed,
        // No answer at all (refused connection, unreachable, no answer to a request): the camera's failure.
        NoAnswer,
    };
    LearnedStreamSizeEvent(const LearnedStreamKey &key, const QSize &size, bool failed, int64_t keyIntervalMs = 0,
                           uint64_t play = 0)
        : QEvent(eventType()), key(key), size(size), failed(failed), keyIntervalMs(keyIntervalMs), play(play),
          kind(failed ? Failed : Learned)
    {
    }
    LearnedStreamSizeEvent(const LearnedStreamKey &key, Kind kind, uint64_t play, Reason reason = VariantFailed)
        : QEvent(eventType()), key(key), failed(kind == Failed), keyIntervalMs(0), play(play), kind(kind),
          reason(reason)
    {
    }
    static QEvent::Type eventType();

    const LearnedStreamKey key;
    const QSize size;
    const bool failed;
    // Between the first two key pictures; 0 for a first picture or a failure.
    const int64_t keyIntervalMs;
    // The play it reports on (0: none named).
    const uint64_t play;
    const Kind kind;
    // For Failed.
    const Reason reason = VariantFailed;
};

// Where acquisition threads post what they learn; cut off when the receiver
// goes, so a late picture posts nothing.
class LearnedStreamSizeReceiver
{
public:
    explicit LearnedStreamSizeReceiver(QObject *receiver) : m_receiver(receiver) {}
    void post(QEvent *event);
    void detach();
    // Called by the receiver before it reads an event posted here: the
    // event's fields were written before its post, under this lock, and the
    // lock orders them before the reading for every checker of threads
    // (Qt's own queue lock is out of their sight).
    void received() const;

private:
    mutable QMutex m_mutex;
    QObject *m_receiver;
};

// Added beside a cell to the acquisition of a stream: posts the size of the
// first picture the stream's StreamInfos report and, for as long as the stream
// plays, each longer time between two key pictures than it posted; or that the
// stream failed before its first picture, and why (an error after pictures is
// a lost stream, no failure of the variant, posted as Lost at each of its
// errors for as long as the acquisition retries).
// Until the first key picture it also posts, for the play it was given, that
// the session started, that pictures come (at most every PicturesEveryMs) and
// the first key picture (received, which is not yet shown).
class LearnedStreamSizeListener : public FrameListener
{
public:
    static constexpr int64_t PicturesEveryMs = 500;
    LearnedStreamSizeListener(const LearnedStreamKey &key, const QSharedPointer<LearnedStreamSizeReceiver> &receiver,
                              uint64_t play = 0);
    void onFrame(StreamInfos *infos, QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *timer) override;
    // Data without a key frame is pictures that come.
    void awaitingKeyFrame(int64_t waitedMs) override;
    // It only watches: a stream is kept alive by its cells alone.
    bool keepsStreamAlive() override { return false; }

private:
    const LearnedStreamKey m_key;
    const QSharedPointer<LearnedStreamSizeReceiver> m_receiver;
    const uint64_t m_play;
    bool m_done = false;
    bool m_keySeen = false;
    bool m_startPosted = false;
    // On the steady clock, of the last Pictures post; -1 before it.
    int64_t m_picturesPostedMs = -1;
    void postPictures();
    bool m_sizePosted = false;
    int m_framesWithoutSize = 0;
    // Of the last key picture, on its frame time; -1 before it.
    int64_t m_lastKeyMs = -1;
    int64_t m_longestPostedMs = 0;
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
    // The configured stream's size (learned or listed; empty when unknown).
    QSize configuredSize;
    // How many variants the stream's device lists (the configured one included).
    int variantCount = 0;
};

namespace AdaptiveStreamSelection
{
// The key of a stream's variant with that selector (and no size of its own).
LearnedStreamKey keyOf(const QSharedPointer<NamedStreamDevice> &stream, const TkCore::String &selector);
// The key of a stream's variant, by its whole identity.
LearnedStreamKey keyOf(const QSharedPointer<NamedStreamDevice> &stream, const TkDevice::StreamVariant &variant);
// Two variants are the same stream: the same selector and the same size asked beside it.
bool sameVariant(const TkDevice::StreamVariant &a, const TkDevice::StreamVariant &b);

// Chooses what the cell at cellIndex plays: asks the stream's device for its
// variants (under the device's lock, so never with the acquisition pool's
// lock held), gives them the sizes learned in earlier plays and runs the policy. inputs hold everything but the
// variants and the current index; current is what the cell plays now (null for nothing).
// avoidRetry: the cell holds a picture (a restore's replay of a hidden cell, a
// cell shown again): a variant whose mark ended is not tried again over it.
CellStreamChoice chooseCellStream(const QSharedPointer<NamedStreamDevice> &stream, AdaptiveStream::Inputs inputs,
                                  const LearnedStreamSizes &learned, const TkDevice::StreamVariant *current,
                                  int64_t nowMs, bool avoidRetry = false);
// The debug line of a choice for a cell of that size in the screen's pixels.
void logChoice(const QSharedPointer<NamedStreamDevice> &stream, const CellStreamChoice &choice, int tileWidth,
               int tileHeight);
} // namespace AdaptiveStreamSelection
