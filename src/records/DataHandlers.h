#pragma once
// Interfaces through which the search-answer parsers hand over records while
// the answer is still arriving. A handler is never owned by a parser.

#include <QSharedPointer>

#include <cstdint>

class RecordingEvent;
class CashEvent;
class AnalyticsItem;

class IDataHandler
{
public:
    virtual ~IDataHandler() = default;
};

class IProgressHandler
{
public:
    virtual ~IProgressHandler() = default;
    virtual void onProgress(unsigned min, unsigned max, unsigned value) = 0;
};

// The number of records delivered since the last reset; kept by the handler
// so a caller can log how many results a request brought.
class ICountedHandler
{
public:
    int getCount() const { return count; }
    void resetCount() { count = 0; }

protected:
    void increment() { ++count; }

private:
    int32_t count = 0;
};

class IRecordingEventHandler : public ICountedHandler
{
public:
    virtual ~IRecordingEventHandler() = default;
    virtual void onRecordingEvent(const QSharedPointer<RecordingEvent> &event) = 0;
    IRecordingEventHandler *incrementCount()
    {
        increment();
        return this;
    }
};

class ICashEventHandler : public ICountedHandler
{
public:
    virtual ~ICashEventHandler() = default;
    virtual void onCashEvent(const QSharedPointer<CashEvent> &event) = 0;
    ICashEventHandler *incrementCount()
    {
        increment();
        return this;
    }
};

class IAnalyticsItemHandler : public ICountedHandler
{
public:
    virtual ~IAnalyticsItemHandler() = default;
    virtual void onAnalyticsItem(const QSharedPointer<AnalyticsItem> &item) = 0;
    IAnalyticsItemHandler *incrementCount()
    {
        increment();
        return this;
    }
};
