/*
 * Compares analytics results for a newest-first sort and creates shared lists of them.
 */
#include "records/AnalyticsItem.h"

#include "records/RecordTimes.h"

AnalyticsItem::AnalyticsItem() = default;

AnalyticsItem::~AnalyticsItem() = default;

bool AnalyticsItem::greaterThan(const QSharedPointer<AnalyticsItem> &a, const QSharedPointer<AnalyticsItem> &b)
{
    // Testing a first makes two empty pointers compare false both ways, as a sort's strict
    // ordering requires.
    if (!a)
        return false;
    if (!b)
        return true;
    return RecordTimes::compare(a->startTime, b->startTime) > 0;
}

AnalyticsItemList::~AnalyticsItemList() = default;

QSharedPointer<AnalyticsItemList> AnalyticsItemList::create()
{
    return QSharedPointer<AnalyticsItemList>(new AnalyticsItemList());
}
