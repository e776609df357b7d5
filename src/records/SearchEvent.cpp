/*
 * Wraps one record in a common result and answers questions about it by testing the three record
 * pointers in turn: recording event, analytics item, cash event. A result is made through a create
 * overload, which fills just one pointer, and no setter changes it later. The two id texts and the
 * sort predicates build on the same getters and records.
 */
#include "records/SearchEvent.h"

#include "records/RecordText.h"
#include "records/RecordTimes.h"

SearchEvent::~SearchEvent() = default;

// The overloads don't check their argument. A null one gives a result that wraps nothing, whose
// getters then fall through to 0 or a default Timeval.
QSharedPointer<SearchEvent> SearchEvent::create(const QSharedPointer<RecordingEvent> &event)
{
    QSharedPointer<SearchEvent> result(new SearchEvent());
    result->recordingEvent = event;
    return result;
}

QSharedPointer<SearchEvent> SearchEvent::create(const QSharedPointer<AnalyticsItem> &item)
{
    QSharedPointer<SearchEvent> result(new SearchEvent());
    result->analyticsItem = item;
    return result;
}

QSharedPointer<SearchEvent> SearchEvent::create(const QSharedPointer<CashEvent> &event)
{
    QSharedPointer<SearchEvent> result(new SearchEvent());
    result->cashEvent = event;
    return result;
}

// The list starts empty but is never null, so a caller can append at once.
QSharedPointer<QList<QSharedPointer<SearchEvent>>> SearchEvent::createList()
{
    return QSharedPointer<QList<QSharedPointer<SearchEvent>>>(new QList<QSharedPointer<SearchEvent>>());
}

int SearchEvent::getDeviceId() const
{
    if (recordingEvent)
        return recordingEvent->getDeviceId();
    if (analyticsItem)
        return analyticsItem->deviceId;
    if (cashEvent)
        return cashEvent->getDeviceId();
    return 0;
}

uint32_t SearchEvent::getRemoteStreamId() const
{
    if (recordingEvent)
        return recordingEvent->getRemoteStreamId();
    if (analyticsItem)
        return analyticsItem->remoteStreamId;
    // A cash event can belong to several streams. The first one stands for them all, and an empty
    // list gives 0, the same value as a result without a record.
    if (cashEvent) {
        const QList<int> ids = cashEvent->getRemoteStreamIds();
        return ids.isEmpty() ? 0 : static_cast<uint32_t>(ids.first());
    }
    return 0;
}

uint32_t SearchEvent::getImageStreamId() const
{
    // An overview stream id of 0 counts as none. With overview stream 7 and remote stream 3 the
    // picture comes from 7; with overview 0 it comes from 3. Other kinds of record use their
    // remote stream directly.
    if (recordingEvent && recordingEvent->getOverviewStreamId() != 0)
        return recordingEvent->getOverviewStreamId();
    return getRemoteStreamId();
}

TkCore::Timeval SearchEvent::getBeginTime() const
{
    if (recordingEvent)
        return recordingEvent->getFirstFrameTime();
    if (analyticsItem)
        return analyticsItem->startTime;
    if (cashEvent) {
        const timeval time = cashEvent->getTimeEvent();
        return TkCore::Timeval(time.tv_sec, time.tv_usec);
    }
    return TkCore::Timeval();
}

TkCore::Timeval SearchEvent::getEndTime() const
{
    if (recordingEvent)
        return recordingEvent->getLastFrameTime();
    // An analytics item and a cash event are single instants.
    return getBeginTime();
}

// Milliseconds between first and last frame. The other kinds give 0, in keeping with getEndTime,
// which returns their begin time.
int64_t SearchEvent::getDuration() const
{
    if (recordingEvent)
        return TkCore::Timeval::diffMsecs(recordingEvent->getLastFrameTime(), recordingEvent->getFirstFrameTime());
    return 0;
}

int SearchEvent::getBeginOffset() const
{
    // The two negated tests keep the precedence of the other getters, so the offset applies only
    // where getBeginTime also reads the cash event.
    if (!recordingEvent && !analyticsItem && cashEvent && cashEvent->getType() == CashEvent::TypeTicket)
        return TicketBeginOffset;
    return 0;
}

// Joins device, stream and begin time with dashes. The kind of record is not part of the key, so
// two results that agree in these three share one picture.
QString SearchEvent::getPictureKey(const QSize &size) const
{
    QString key;
    key.reserve(48);
    RecordText::appendUnsigned(key, static_cast<uint32_t>(getDeviceId()));
    key.append(QLatin1Char('-'));
    RecordText::appendUnsigned(key, getRemoteStreamId());
    key.append(QLatin1Char('-'));
    RecordText::appendTime(key, getBeginTime());
    // A default QSize is -1 x -1 and adds nothing, which leaves the key of the unscaled picture. A
    // size of 160 x 90 adds "-160x90", and 0 x 0 still adds "-0x0".
    if (size.width() >= 0 && size.height() >= 0) {
        key.append(QLatin1Char('-'));
        RecordText::appendSigned(key, size.width());
        key.append(QLatin1Char('x'));
        RecordText::appendSigned(key, size.height());
    }
    return key;
}

// The prefix RE, AI or CE keeps records of different kinds apart even when their numbers agree.
// Any field left out here, such as a recording event's data, does not tell two results apart in a
// merge. A result that wraps nothing gives an empty text.
QString SearchEvent::getIdText() const
{
    QString text;
    const QLatin1Char dash('-');
    if (recordingEvent) {
        const RecordingEvent &e = *recordingEvent;
        text.reserve(96 + e.getSource().size());
        text.append(QLatin1StringView("RE-"));
        RecordText::appendUnsigned(text, static_cast<uint32_t>(e.getDeviceId()));
        text.append(dash);
        RecordText::appendUnsigned(text, e.getId());
        text.append(dash);
        RecordText::appendSigned(text, e.getType());
        text.append(dash);
        RecordText::appendSigned(text, e.getSubtype());
        text.append(dash);
        RecordText::appendUnsigned(text, e.getRemoteStreamId());
        text.append(dash);
        RecordText::appendSigned(text, e.getProviderType());
        text.append(dash);
        RecordText::appendUnsigned(text, e.getOriginStreamId());
        text.append(dash);
        RecordText::appendTime(text, e.getFirstFrameTime());
        text.append(dash);
        // Events without a server id are told apart by their end as well.
        if (e.getId() == 0) {
            RecordText::appendTime(text, e.getLastFrameTime());
            text.append(dash);
        }
        // The source is free text and may hold dashes itself; in last place it cannot be taken for
        // one of the fields before it.
        text.append(e.getSource());
    } else if (analyticsItem) {
        const AnalyticsItem &item = *analyticsItem;
        text.reserve(80 + item.type.size());
        text.append(QLatin1StringView("AI-"));
        RecordText::appendUnsigned(text, static_cast<uint32_t>(item.deviceId));
        text.append(dash);
        RecordText::appendUnsigned(text, item.remoteStreamId);
        text.append(dash);
        text.append(item.type);
        text.append(dash);
        RecordText::appendTime(text, item.startTime);
        text.append(dash);
        RecordText::appendTime(text, item.endTime);
    } else if (cashEvent) {
        const CashEvent &e = *cashEvent;
        text.reserve(64);
        text.append(QLatin1StringView("CE-"));
        RecordText::appendUnsigned(text, static_cast<uint32_t>(e.getDeviceId()));
        text.append(dash);
        RecordText::appendSigned(text, e.getType());
        text.append(dash);
        const QList<int> ids = e.getRemoteStreamIds();
        // Without streams the field stays empty but its dashes remain, so device 3 with type 1
        // starts "CE-3-1--" and the time keeps its position.
        if (!ids.isEmpty())
            RecordText::appendUnsigned(text, static_cast<uint32_t>(ids.first()));
        text.append(dash);
        const timeval time = e.getTimeEvent();
        RecordText::appendSigned(text, time.tv_sec);
        text.append(QLatin1Char(','));
        RecordText::appendSigned(text, time.tv_usec);
    }
    return text;
}

bool SearchEvent::earlierThan(const QSharedPointer<SearchEvent> &a, const QSharedPointer<SearchEvent> &b)
{
    // Testing a first makes two empty pointers compare as false, which the strict ordering of a
    // sort requires. Equal begin times give false both ways, so only a stable sort keeps their
    // former order.
    if (!a)
        return false;
    if (!b)
        return true;
    return RecordTimes::compare(a->getBeginTime(), b->getBeginTime()) < 0;
}

bool SearchEvent::laterThan(const QSharedPointer<SearchEvent> &a, const QSharedPointer<SearchEvent> &b)
{
    // Not the same as earlierThan with its arguments swapped: that would move the empty pointers
    // to the front.
    if (!a)
        return false;
    if (!b)
        return true;
    return RecordTimes::compare(a->getBeginTime(), b->getBeginTime()) > 0;
}
