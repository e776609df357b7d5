#pragma once
// One search result, whatever record it wraps (a recording event, an
// analytics item or a cash-register event): the questions every user of a
// result asks, answered the same way for each kind. Shared, never copied.

#include "records/AnalyticsItem.h"
#include "records/CashEvent.h"
#include "records/RecordingEvent.h"

#include "toolkit/core/Timeval.h"

#include <QList>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <cstdint>

class SearchEvent
{
public:
    // Seconds the time bar adds to the begin of a cash ticket's range.
    static constexpr int TicketBeginOffset = 15;

    virtual ~SearchEvent();

    static QSharedPointer<SearchEvent> create(const QSharedPointer<RecordingEvent> &event);
    static QSharedPointer<SearchEvent> create(const QSharedPointer<AnalyticsItem> &item);
    static QSharedPointer<SearchEvent> create(const QSharedPointer<CashEvent> &event);
    static QSharedPointer<QList<QSharedPointer<SearchEvent>>> createList();

    const QSharedPointer<RecordingEvent> &getRecordingEvent() const { return recordingEvent; }
    const QSharedPointer<AnalyticsItem> &getAnalyticsItem() const { return analyticsItem; }
    const QSharedPointer<CashEvent> &getCashEvent() const { return cashEvent; }

    int getDeviceId() const;
    uint32_t getRemoteStreamId() const;
    // The stream whose recorded picture illustrates the result.
    uint32_t getImageStreamId() const;
    TkCore::Timeval getBeginTime() const;
    TkCore::Timeval getEndTime() const;
    int64_t getDuration() const;
    int getBeginOffset() const;

    // The thumbnail cache's key; the size joins it only when both sides are 0 or more.
    QString getPictureKey(const QSize &size) const;
    // Equal texts are the same event when result lists are merged.
    QString getIdText() const;

    // By begin time; empty pointers go last in both orders.
    static bool earlierThan(const QSharedPointer<SearchEvent> &a, const QSharedPointer<SearchEvent> &b);
    static bool laterThan(const QSharedPointer<SearchEvent> &a, const QSharedPointer<SearchEvent> &b);

private:
    SearchEvent() = default;
    SearchEvent(const SearchEvent &) = delete;
    SearchEvent &operator=(const SearchEvent &) = delete;

    QSharedPointer<RecordingEvent> recordingEvent;
    QSharedPointer<AnalyticsItem> analyticsItem;
    QSharedPointer<CashEvent> cashEvent;
};

using SearchEventList = QList<QSharedPointer<SearchEvent>>;
