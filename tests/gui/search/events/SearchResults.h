/*
 * Builds search results from plain numbers and captures what is posted to a QObject. The builders
 * fill a new record and wrap it in a SearchEvent, and listOf gathers such results in a new shared
 * list that can be posted or delivered. PostedSearchEvents copies the values of each custom event
 * into an Entry, because Qt deletes a posted event once it is delivered. Its entries grow as
 * events arrive and are handed over and cleared by take().
 */
#pragma once
// Small builders of search results and a receiver that keeps what the
// search-event handler posts.

#include "app/events/SearchEvents.h"
#include "records/CashEvent.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"
#include "support/QUserEvent.h"

#include <QEvent>
#include <QList>
#include <QObject>

namespace SearchTest
{

inline QSharedPointer<SearchEvent> recording(uint32_t id, int64_t beginSec, int64_t beginUsec, int64_t endSec,
                                             int64_t endUsec, int type = RecordingEvent::TypeMotion, int device = 1)
{
    auto event = RecordingEvent::create(device);
    event->setId(id);
    event->setType(type);
    event->setFirstFrameTime(TkCore::Timeval(beginSec, beginUsec));
    event->setLastFrameTime(TkCore::Timeval(endSec, endUsec));
    return SearchEvent::create(event);
}

// Whole seconds: the zero microseconds make this a five-argument call, which picks the overload
// above instead of recursing.
inline QSharedPointer<SearchEvent> recording(uint32_t id, int64_t begin, int64_t end)
{
    return recording(id, begin, 0, end, 0);
}

// A drawer opening (type 2), or a seller change (type 1).
inline QSharedPointer<SearchEvent> cash(int id, int64_t at, bool drawer = true)
{
    QSharedPointer<CashEvent> event;
    if (drawer)
        event = CashDrawerOpen::create();
    else
        event = CashSellerChange::create();
    event->setId(id);
    event->setTimeEvent(timeval{time_t(at), 0});
    return SearchEvent::create(event);
}

// A null item is appended like the others, so a list with a gap can be built too.
inline SearchEventSharedList listOf(const QList<QSharedPointer<SearchEvent>> &items)
{
    SearchEventSharedList list = SearchEvent::createList();
    list->append(items);
    return list;
}

// What reached the receiver, in order.
class PostedSearchEvents : public QObject
{
public:
    // Fields that the event's kind does not carry keep these defaults, so a list entry has min,
    // max and value 0.
    struct Entry {
        int type = 0;
        int state = 0;
        uint32_t min = 0, max = 0, value = 0;
        SearchEventSharedList list;
        bool final = false;
    };
    QList<Entry> entries;
    // Delivers what is still queued for this object first, so it must run in the object's thread.
    // A second call returns just what came since the first.
    QList<Entry> take()
    {
        QCoreApplication::sendPostedEvents(this);
        QList<Entry> result = entries;
        entries.clear();
        return result;
    }

protected:
    void customEvent(QEvent *event) override
    {
        Entry e;
        e.type = int(event->type());
        if (e.type == QUserEvent::SearchEventProgress) {
            auto *p = static_cast<QSearchEventProgressEvent *>(event);
            e.state = p->state;
            e.min = uint32_t(p->begin);
            e.max = uint32_t(p->end);
            e.value = uint32_t(p->current);
        } else if (e.type == QUserEvent::SearchEventList) {
            auto *l = static_cast<QSearchEventListEvent *>(event);
            e.list = l->getList();
            e.final = l->isFinished();
        }
        // An event of another kind is kept as well, with its type alone, so an unexpected one
        // still shows.
        entries << e;
    }
};

} // namespace SearchTest
