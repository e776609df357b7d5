/*
 * Funnels the three kinds of search result into one path: each callback wraps its record in a
 * SearchEvent, and offer passes it to onSearchEvent if the filter agrees. Null records are dropped
 * before wrapping, because SearchEvent::create would turn them into a non-null result without a
 * record.
 */
#include "records/SearchEventHandler.h"

#include "model/NamedStreamDevice.h"
#include "records/SearchEvent.h"

ISearchEventHandler::ISearchEventHandler() = default;

ISearchEventHandler::~ISearchEventHandler() = default;

void ISearchEventHandler::setStreams(const QSharedPointer<NamedStreamDeviceList> &list)
{
    streams = list;
}

bool ISearchEventHandler::acceptSearchEvent(const QSharedPointer<SearchEvent> &)
{
    return true;
}

void ISearchEventHandler::offer(const QSharedPointer<SearchEvent> &event)
{
    if (event && acceptSearchEvent(event))
        onSearchEvent(event);
}

void ISearchEventHandler::onRecordingEvent(const QSharedPointer<RecordingEvent> &event)
{
    if (event)
        offer(SearchEvent::create(event));
}

void ISearchEventHandler::onCashEvent(const QSharedPointer<CashEvent> &event)
{
    if (event)
        offer(SearchEvent::create(event));
}

void ISearchEventHandler::onAnalyticsItem(const QSharedPointer<AnalyticsItem> &item)
{
    if (item)
        offer(SearchEvent::create(item));
}
