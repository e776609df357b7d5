#pragma once
// The search workers' one handler: it drops results shorter than the minimum
// duration, gathers the rest and posts them to its receiver (the search-event
// manager) as new list objects: the first result at once, later ones at most
// every 200 ms, and the whole list when the search finishes. Everything but
// setMinimumDuration runs in the worker's thread.

#include "app/events/SearchEvents.h"
#include "records/SearchEventHandler.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

class QSearchEventHandler : public ISearchEventHandler
{
public:
    // Partial lists are posted at most this often.
    static constexpr qint64 PostIntervalMs = 200;

    // The events go to 'receiver' (GUI thread).
    explicit QSearchEventHandler(QObject *receiver = nullptr);
    ~QSearchEventHandler() override;

    void setReceiver(QObject *receiver) { m_receiver = receiver; }
    // GUI thread, before the worker starts.
    void setMinimumDuration(int seconds) { m_minimumDuration.store(seconds); }
    int getMinimumDuration() const { return m_minimumDuration.load(); }
    // Milliseconds on a monotonic clock; an empty function restores the real one.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void onProgress(unsigned min, unsigned max, unsigned value) override;
    void onSearchStarted() override;
    void onSearchFinished() override;
    void onSearchEvent(const QSharedPointer<SearchEvent> &event) override;
    bool acceptSearchEvent(const QSharedPointer<SearchEvent> &event) override;
    void clearSearchEvents() override;

private:
    qint64 now() const;
    void post(QEvent *event);
    void postList(bool final);

    QPointer<QObject> m_receiver;
    SearchEventSharedList m_list;
    // The number of the newest list posted: the receiver merges only that one.
    std::shared_ptr<std::atomic<uint64_t>> m_posted = std::make_shared<std::atomic<uint64_t>>(0);
    qint64 m_lastPost = 0;
    std::atomic<int> m_minimumDuration{0};
    Clock m_clock;
};
