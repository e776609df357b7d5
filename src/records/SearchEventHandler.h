#pragma once
// The one receiver of an event search: progress and the three kinds of
// result that the answer parsers and the file analysis report. Every result
// is wrapped into a SearchEvent, offered to acceptSearchEvent and, when
// accepted, handed to onSearchEvent. The search workers drive it from their
// own thread: setStreams, onSearchStarted, results and progress, then
// onSearchFinished.

#include "records/DataHandlers.h"

#include <QSharedPointer>

#include <atomic>

class NamedStreamDeviceList;
class SearchEvent;

class ISearchEventHandler : public IProgressHandler,
                            public IRecordingEventHandler,
                            public ICashEventHandler,
                            public IAnalyticsItemHandler
{
public:
    ISearchEventHandler();
    ~ISearchEventHandler() override;
    ISearchEventHandler(const ISearchEventHandler &) = delete;
    ISearchEventHandler &operator=(const ISearchEventHandler &) = delete;

    // The streams of the search in progress; the former list is released.
    void setStreams(const QSharedPointer<NamedStreamDeviceList> &list);
    const QSharedPointer<NamedStreamDeviceList> &getStreams() const { return streams; }

    virtual void onSearchStarted() = 0;
    virtual void onSearchFinished() = 0;
    virtual void onSearchEvent(const QSharedPointer<SearchEvent> &event) = 0;
    // Every result is accepted unless an implementation filters.
    virtual bool acceptSearchEvent(const QSharedPointer<SearchEvent> &event);
    virtual void clearSearchEvents() = 0;

    // Set by the search when an answer was stopped at its cap: the results
    // handed over are not the whole answer. Cleared by the caller before a search.
    void setPartial(bool value) { partial = value; }
    bool isPartial() const { return partial; }

    void onRecordingEvent(const QSharedPointer<RecordingEvent> &event) override;
    void onCashEvent(const QSharedPointer<CashEvent> &event) override;
    void onAnalyticsItem(const QSharedPointer<AnalyticsItem> &item) override;

private:
    void offer(const QSharedPointer<SearchEvent> &event);

    QSharedPointer<NamedStreamDeviceList> streams;
    std::atomic<bool> partial{false};
};
