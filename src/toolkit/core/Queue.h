#pragma once
// First-in first-out queue. Ends are constant time and never move the other
// elements. head() and dequeue() need a non-empty queue: test isEmpty() first.

#include <cassert>
#include <cstddef>
#include <deque>

namespace TkCore
{

template <typename T> class Queue
{
public:
    using value_type = T;

    Queue() = default;
    Queue(const Queue &other) = default;
    Queue(Queue &&other) noexcept = default;
    Queue &operator=(const Queue &other) = default;
    Queue &operator=(Queue &&other) noexcept = default;
    virtual ~Queue() = default;

    void enqueue(const T &value) { m_items.push_back(value); }
    T &head()
    {
        assert(!m_items.empty());
        return m_items.front();
    }
    const T &head() const
    {
        assert(!m_items.empty());
        return m_items.front();
    }
    void dequeue()
    {
        assert(!m_items.empty());
        m_items.pop_front();
    }
    bool isEmpty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    void clear() { m_items.clear(); }

private:
    std::deque<T> m_items;
};

} // namespace TkCore
