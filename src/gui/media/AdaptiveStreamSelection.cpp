/*
 * Remembers what playing a stream variant taught (size, key interval, failures) and feeds it into
 * the policy's choice for a cell. A listener on the playing stream turns frames into events and
 * posts them through a receiver guarded by a mutex, which can be detached while listeners still
 * hold it. LearnedStreamSizes keeps the results per device, channel and selector, and
 * chooseCellStream() merges them with the device's variants before asking the policy. Times are
 * passed in as milliseconds, and callers have to use one clock throughout, since marks are stored
 * as end times.
 */
#include "gui/media/AdaptiveStreamSelection.h"

#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "toolkit/core/DateTime.h"
#include "toolkit/core/Log.h"

#include <QCoreApplication>
#include <QHashFunctions>

#include <algorithm>
#include <utility>

namespace
{

QString toQString(const TkCore::String &text)
{
    return text.isNull() ? QString() : QString::fromUtf8(text.c_str());
}

// The first picture of a variant whose stream never shows one: past this
// many frames without a size the listener leaves.
constexpr int MaxFramesWithoutSize = 500;

} // namespace

size_t qHash(const LearnedStreamKey &key, size_t seed)
{
    return qHashMulti(seed, key.deviceId, key.channel, key.selector);
}

void LearnedStreamSizes::learn(const LearnedStreamKey &key, const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // A size read from the parameter sets says nothing of whether the pictures decode: a mark holds.
    m_entries[key].size = size;
}

// Ends the mark but keeps its length, so the next failure still doubles it; unmarkFailed() takes
// the length back as well.
void LearnedStreamSizes::liftMark(const LearnedStreamKey &key)
{
    const auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        it->failedUntilMs = 0;
        it->retryPending = false;
    }
}

// Keeps the longest interval reported: 2000 ms after 4000 ms changes nothing.
void LearnedStreamSizes::learnKeyInterval(const LearnedStreamKey &key, int64_t ms)
{
    if (ms > 0) {
        int64_t &longest = m_entries[key].keyIntervalMs;
        longest = std::max(longest, ms);
    }
}

// Returns the length of the new mark, or 0 when one is already running, so several reports of the
// same failure count once. Marks in a run last one, two, then four times FailedVariantMs, up to
// FailedVariantMaxMs.
int64_t LearnedStreamSizes::markFailed(const LearnedStreamKey &key, int64_t nowMs)
{
    Entry &entry = m_entries[key];
    if (entry.isFailedAt(nowMs))
        return 0;
    // A variant that fails again each time its mark ends would hold a picture (or show black) every
    // few minutes for as long as the wall plays: each new failure in the run doubles its mark.
    entry.markedBeforeMs = entry.markedForMs;
    entry.markedForMs = entry.markedForMs > 0 ? std::min(entry.markedForMs * 2, AdaptiveStream::FailedVariantMaxMs)
                                              : AdaptiveStream::FailedVariantMs;
    entry.failedUntilMs = nowMs + entry.markedForMs;
    // Outlives the mark's end, so that chooseCellStream() can still hold the variant back from
    // callers that avoid retries.
    entry.retryPending = true;
    // Never 0, the value of a variant that did not fail.
    if (entry.failedUntilMs == 0)
        entry.failedUntilMs = 1;
    return entry.markedForMs;
}

// Takes the latest mark back as if that failure had not happened, even when its time has already
// run out. After marks of one and two units the length returns to one, so the next failure gets
// two again. Only one step is remembered: a second call does nothing.
void LearnedStreamSizes::unmarkFailed(const LearnedStreamKey &key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end() || it->failedUntilMs == 0)
        return;
    it->failedUntilMs = 0;
    it->retryPending = false;
    it->markedForMs = std::exchange(it->markedBeforeMs, 0);
}

// True only for the call that sets the flag, so a caller can react once.
bool LearnedStreamSizes::markAspectDiffers(const LearnedStreamKey &key)
{
    return !std::exchange(m_entries[key].aspectDiffers, true);
}

// Not a failure: the mark and its length stay as they are. The variant is kept out for as long as
// was just waited, and the next wait for its key picture doubles, within the limits; a wait
// shorter than SwitchTimeoutMinMs counts as that minimum before doubling.
void LearnedStreamSizes::waitLonger(const LearnedStreamKey &key, int64_t nowMs, int64_t waitedMs)
{
    Entry &entry = m_entries[key];
    entry.keyWaitMs =
        std::min(2 * std::max(waitedMs, AdaptiveStream::SwitchTimeoutMinMs), AdaptiveStream::SwitchTimeoutMaxMs);
    entry.keptOutUntilMs = nowMs + std::max<int64_t>(waitedMs, 1);
    entry.retryPending = true;
}

// Returns a copy, with default values for an unknown key, and adds no entry.
LearnedStreamSizes::Entry LearnedStreamSizes::find(const LearnedStreamKey &key) const
{
    return m_entries.value(key);
}

// The earliest mark end strictly later than nowMs, or 0 when no mark is running; a caller can time
// its next look by it.
int64_t LearnedStreamSizes::nextMarkEndAfter(int64_t nowMs) const
{
    int64_t next = 0;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it->failedUntilMs > nowMs && (next == 0 || it->failedUntilMs < next))
            next = it->failedUntilMs;
    return next;
}

// The start is excluded and the end included, so calls that pass the last toMs as the next fromMs
// report an end once. Entries without a mark hold 0 and stay out as long as fromMs is not
// negative.
QList<LearnedStreamKey> LearnedStreamSizes::marksEndedBetween(int64_t fromMs, int64_t toMs) const
{
    QList<LearnedStreamKey> keys;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it->failedUntilMs > fromMs && it->failedUntilMs <= toMs)
            keys.append(it.key());
    return keys;
}

namespace
{
class SteadySwitchClock : public AdaptiveSwitchClock
{
public:
    int64_t nowMs() const override { return TkCore::monotonicMsecs(); }
};
} // namespace

QSharedPointer<AdaptiveSwitchClock> AdaptiveSwitchClock::steady()
{
    return QSharedPointer<SteadySwitchClock>::create();
}

QEvent::Type LearnedStreamSizeEvent::eventType()
{
    // registerEventType() hands out a new number on each call, so the one value is kept for
    // posting and for comparing.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Takes ownership of the event: Qt's queue gets it, or it is deleted here. The lock is held across
// postEvent() so that detach() cannot return between the test and the posting.
void LearnedStreamSizeReceiver::post(QEvent *event)
{
    QMutexLocker locker(&m_mutex);
    if (m_receiver)
        QCoreApplication::postEvent(m_receiver, event);
    else
        delete event;
}

// Changes nothing: taking the lock waits until a post() that holds it has finished.
void LearnedStreamSizeReceiver::received() const
{
    QMutexLocker locker(&m_mutex);
}

// Once this returns, no later post() reaches the receiver. Events already queued are not
// withdrawn.
void LearnedStreamSizeReceiver::detach()
{
    QMutexLocker locker(&m_mutex);
    m_receiver = nullptr;
}

// Until the first key picture, this counts as a sign that pictures arrive, like the frames before
// it in onFrame().
void LearnedStreamSizeListener::awaitingKeyFrame(int64_t)
{
    if (!m_done && !m_keySeen)
        postPictures();
}

// Throttled to one event per PicturesEveryMs, since it may be called for each frame; a negative
// time means none was posted yet.
void LearnedStreamSizeListener::postPictures()
{
    const int64_t now = TkCore::monotonicMsecs();
    if (m_picturesPostedMs < 0 || now - m_picturesPostedMs >= PicturesEveryMs) {
        m_picturesPostedMs = now;
        m_receiver->post(new LearnedStreamSizeEvent(m_key, LearnedStreamSizeEvent::Pictures, m_play));
    }
}

LearnedStreamSizeListener::LearnedStreamSizeListener(const LearnedStreamKey &key,
                                                     const QSharedPointer<LearnedStreamSizeReceiver> &receiver,
                                                     uint64_t play)
    : FrameListener(QStringLiteral("stream size")), m_key(key), m_receiver(receiver), m_play(play)
{
    // After the cells: it never holds a picture up.
    setPriority(0);
}

// Errors and status frames are dealt with first because they carry no picture. Video frames then
// pass two stages: until a size is known they are searched for one, and afterwards only key
// pictures matter, for their interval. Every event carries m_play, so the receiver can tell which
// play it belongs to.
void LearnedStreamSizeListener::onFrame(StreamInfos *infos, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *)
{
    if (m_done)
        return;
    const QSharedPointer<Frame> frame = object ? object->frame() : QSharedPointer<Frame>();
    if (!frame)
        return;
    if (frame->isError()) {
        // After pictures it is a lost stream, retried after the acquisition's pause: the variant did not fail.
        // Whoever plays the cell may play it anew then; the key interval is measured within one attempt.
        if (m_sizePosted || m_framesWithoutSize > 0 || m_keySeen) {
            m_lastKeyMs = -1;
            m_receiver->post(new LearnedStreamSizeEvent(m_key, LearnedStreamSizeEvent::Lost, m_play));
            return;
        }
        // An error before any picture is final for this listener. The flag makes onFrame() ignore
        // frames that still arrive after the removal was asked for.
        m_done = true;
        m_receiver->post(new LearnedStreamSizeEvent(m_key, LearnedStreamSizeEvent::Failed, m_play,
                                                    frame->isNoAnswer() ? LearnedStreamSizeEvent::NoAnswer
                                                                        : LearnedStreamSizeEvent::VariantFailed));
        markForRemoval();
        return;
    }
    if (frame->isStatusTwo()) {
        // The session started: the wait for its first key picture counts from here.
        if (!std::exchange(m_startPosted, true))
            m_receiver->post(new LearnedStreamSizeEvent(m_key, LearnedStreamSizeEvent::Started, m_play));
        return;
    }
    if (!frame->isVideo())
        return;
    // Independent of the size: the first key picture is posted even if no size is known yet, and
    // non-key pictures before it only show that the stream is alive.
    if (!m_keySeen) {
        if (frame->isKeyFrame()) {
            m_keySeen = true;
            m_receiver->post(new LearnedStreamSizeEvent(m_key, LearnedStreamSizeEvent::KeyPicture, m_play));
        } else {
            postPictures();
        }
    }
    if (m_sizePosted) {
        // The key interval, measured across key pictures for as long as the stream plays: a smart codec's
        // comes once in a minute. Only a longer one than any posted is posted.
        if (!frame->isKeyFrame())
            return;
        const int64_t at = frame->frameTime().toMsecs();
        // With nothing posted so far, key pictures at 0, 2000, 4000 and 64000 ms post 2000 and
        // then 60000. After a loss m_lastKeyMs is -1, so the outage is not taken for an interval.
        if (m_lastKeyMs >= 0 && at - m_lastKeyMs > m_longestPostedMs) {
            m_longestPostedMs = at - m_lastKeyMs;
            m_receiver->post(new LearnedStreamSizeEvent(m_key, QSize(), false, m_longestPostedMs, m_play));
        }
        m_lastKeyMs = at;
        return;
    }
    TkCore::Size size;
    if (infos)
        if (const QSharedPointer<StreamProfile> profile = infos->profile(frame->streamIdentifier()))
            size = profile->size();
    // The size comes from the stream's profile, not from the frame. If this frame is a key
    // picture, it is also the start of the first interval.
    if (size.width > 0 && size.height > 0) {
        m_sizePosted = true;
        m_receiver->post(new LearnedStreamSizeEvent(m_key, QSize(size.width, size.height), false, 0, m_play));
        if (frame->isKeyFrame())
            m_lastKeyMs = frame->frameTime().toMsecs();
    } else if (++m_framesWithoutSize > MaxFramesWithoutSize) {
        // No event is posted here: the size stays unknown, and the variant is not reported as
        // failed.
        m_done = true;
        markForRemoval();
    }
}

// Parts that cannot be found keep their defaults, so a null stream gives a default key.
LearnedStreamKey AdaptiveStreamSelection::keyOf(const QSharedPointer<NamedStreamDevice> &stream,
                                                const TkCore::String &selector)
{
    LearnedStreamKey key;
    if (!stream)
        return key;
    if (const QSharedPointer<NamedDevice> &device = stream->getNamedDevice())
        key.deviceId = device->getId();
    if (const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext())
        key.channel = toQString(context->channelId());
    key.selector = selector.isNull() ? QString() : QString::fromUtf8(selector.c_str());
    return key;
}

LearnedStreamKey AdaptiveStreamSelection::keyOf(const QSharedPointer<NamedStreamDevice> &stream,
                                                const TkDevice::StreamVariant &variant)
{
    LearnedStreamKey key = keyOf(stream, variant.selector);
    // Variants of one selector told apart by the size the request names (an Axis camera's).
    if (!variant.resolution.isEmpty())
        key.selector += QLatin1Char('@') + toQString(variant.resolution);
    return key;
}

// Width and height are left out because learned sizes overwrite them in the candidates; comparing
// them would lose track of the playing variant.
bool AdaptiveStreamSelection::sameVariant(const TkDevice::StreamVariant &a, const TkDevice::StreamVariant &b)
{
    return a.selector == b.selector && a.resolution == b.resolution;
}

// Works on its own copy of the inputs and replaces their variants and current index, so what the
// caller put there is ignored. The result stays undecided when the preference is off or the stream
// or its context is missing. Otherwise it names a stream to play, even when the device lists no
// variants.
CellStreamChoice AdaptiveStreamSelection::chooseCellStream(const QSharedPointer<NamedStreamDevice> &stream,
                                                           AdaptiveStream::Inputs inputs,
                                                           const LearnedStreamSizes &learned,
                                                           const TkDevice::StreamVariant *current, int64_t nowMs,
                                                           bool avoidRetry)
{
    CellStreamChoice result;
    if (!inputs.preference || !stream)
        return result;
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    if (!context)
        return result;
    result.decided = true;
    // The fallback when no variants are listed: the context's codec() serves as both selector and
    // name.
    result.variant.selector = context->codec();
    result.variant.name = context->codec();
    TkDevice::StreamVariant configured;
    configured.selector = context->codec();
    result.key = keyOf(stream, configured);
    // Only a camera's variants are asked for: the pinned cases need none.
    TkDevice::StreamVariantList variants;
    const QSharedPointer<NamedDevice> &named = stream->getNamedDevice();
    if (inputs.source == AdaptiveStream::Source::Camera && named)
        if (const QSharedPointer<TkDevice::Device> device = named->getDevice())
            variants = device->streamVariants(context.data());
    inputs.variants.clear();
    inputs.current = -1;
    // The order is kept as the device gives it, because the policy takes the first entry for the
    // configured stream and the rest as descending in size.
    for (const TkDevice::StreamVariant &variant : variants) {
        AdaptiveStream::Candidate candidate;
        candidate.variant = variant;
        const LearnedStreamSizes::Entry entry = learned.find(keyOf(stream, variant));
        if (entry.size.isValid() && !entry.size.isEmpty()) {
            // A learned size is what the stream really sends: it wins over the loaded one.
            candidate.variant.width = entry.size.width();
            candidate.variant.height = entry.size.height();
        }
        // avoidRetry also holds back a variant whose mark has ended but which has not yet proved
        // itself since.
        candidate.failed = entry.isKeptOutAt(nowMs) || (avoidRetry && entry.retryPending);
        // The first entry is the reference for the aspect, so the flag is not applied to it.
        candidate.aspectDiffers = entry.aspectDiffers && !inputs.variants.empty();
        // The index is taken before the push, so it is the position this candidate is about to
        // get; the first match wins.
        if (current && inputs.current < 0 && sameVariant(*current, variant))
            inputs.current = int(inputs.variants.size());
        inputs.variants.push_back(candidate);
    }
    result.choice = AdaptiveStreamPolicy::choose(inputs);
    result.variantCount = int(inputs.variants.size());
    if (!inputs.variants.empty())
        result.configuredSize = QSize(inputs.variants.front().variant.width, inputs.variants.front().variant.height);
    // Only an index above 0 counts as adapted. Otherwise the listed configured variant replaces
    // the fallback, bringing its size and a key that includes its resolution.
    if (result.choice.index > 0 && size_t(result.choice.index) < inputs.variants.size()) {
        result.adapted = true;
        result.variant = inputs.variants[size_t(result.choice.index)].variant;
        result.key = keyOf(stream, result.variant);
    } else if (!inputs.variants.empty()) {
        result.variant = inputs.variants.front().variant;
        result.key = keyOf(stream, result.variant);
    }
    return result;
}

void AdaptiveStreamSelection::logChoice(const QSharedPointer<NamedStreamDevice> &stream, const CellStreamChoice &choice,
                                        int tileWidth, int tileHeight)
{
    if (!stream || !choice.decided)
        return;
    // Prefers the name and falls back to the selector; if both are empty the log says "default".
    const TkCore::String &shown = !choice.variant.name.isEmpty() ? choice.variant.name : choice.variant.selector;
    TkCore::logDebug("[GUI] Stream #%d: profile %s (%dx%d) for a %dx%d cell", int(stream->getId()),
                     shown.isEmpty() ? "default" : shown.c_str(), choice.variant.width, choice.variant.height,
                     tileWidth, tileHeight);
}
