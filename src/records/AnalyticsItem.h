#pragma once
// One object found by a recording server's video analytics: a plain value
// holder with public members, filled by its reader in one step.

#include "toolkit/core/Timeval.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class AnalyticsItem
{
public:
    AnalyticsItem();
    virtual ~AnalyticsItem();

    // Newest first by start time; equal times are unordered, empty pointers go last.
    static bool greaterThan(const QSharedPointer<AnalyticsItem> &a, const QSharedPointer<AnalyticsItem> &b);

    int32_t deviceId = 0;
    uint32_t remoteStreamId = 0;
    QString type;
    TkCore::Timeval startTime;
    TkCore::Timeval endTime;
    QString data;
};

class AnalyticsItemList : public QList<QSharedPointer<AnalyticsItem>>
{
public:
    AnalyticsItemList() = default;
    virtual ~AnalyticsItemList();
    static QSharedPointer<AnalyticsItemList> create();
};
