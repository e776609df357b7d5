#pragma once
// Events of the event search: its progress, restart, result lists and live
// events.

#include "support/QUserEvent.h"

#include <QList>
#include <QSharedPointer>

#include <atomic>
#include <cstdint>
#include <memory>

class SearchEvent;

using SearchEventSharedList = QSharedPointer<QList<QSharedPointer<SearchEvent>>>;

class QSearchEventProgressEvent : public QUserEvent
{
public:
    enum State { Started = 1, Progress = 2, Finished = 3 };

    // Sets only the state.
    explicit QSearchEventProgressEvent(int state);
    // Progress (state 2): current within begin to end.
    QSearchEventProgressEvent(int begin, int end, int current);
    ~QSearchEventProgressEvent() override;

    int32_t state = 0;
    int32_t begin = 0;
    int32_t end = 0;
    int32_t current = 0;
};

class QSearchEventRestartEvent : public QUserEvent
{
public:
    QSearchEventRestartEvent();
    ~QSearchEventRestartEvent() override;
};

class QSearchEventListEvent : public QUserEvent
{
public:
    QSearchEventListEvent(const SearchEventSharedList &list, bool finished);
    ~QSearchEventListEvent() override;

    const SearchEventSharedList &getList() const { return list; }
    bool isFinished() const { return finished; }

    // Each list of a sender holds all the earlier ones: the sender counts the
    // lists it posts in 'newest' and the receiver skips a list that a newer
    // one already follows.
    using Counter = std::shared_ptr<const std::atomic<uint64_t>>;
    void setSequence(Counter newest, uint64_t sequence);
    bool isSuperseded() const;

    SearchEventSharedList list;
    // The final result of a search, not an intermediate list.
    bool finished = false;

private:
    Counter m_newest;
    uint64_t m_sequence = 0;
};

class QSearchEventLiveEvent : public QUserEvent
{
public:
    explicit QSearchEventLiveEvent(const SearchEventSharedList &list);
    // A new list holding only this item.
    explicit QSearchEventLiveEvent(const QSharedPointer<SearchEvent> &item);
    ~QSearchEventLiveEvent() override;

    const SearchEventSharedList &getList() const { return list; }

    SearchEventSharedList list;
};
