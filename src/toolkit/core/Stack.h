/*
 * Wraps a deque whose back is the top of the stack; the emptiness checks are asserts, so with
 * NDEBUG defined top() or pop() on an empty stack is undefined behaviour.
 */
#pragma once
// Last-in first-out stack. top() and pop() need a non-empty stack: test
// isEmpty() first.

#include <cassert>
#include <cstddef>
#include <deque>

namespace TkCore
{

template <typename T> class Stack
{
public:
    using value_type = T;

    Stack() = default;
    Stack(const Stack &other) = default;
    Stack(Stack &&other) noexcept = default;
    Stack &operator=(const Stack &other) = default;
    Stack &operator=(Stack &&other) noexcept = default;
    virtual ~Stack() = default;

    void push(const T &value) { m_items.push_back(value); }
    T &top()
    {
        assert(!m_items.empty());
        return m_items.back();
    }
    const T &top() const
    {
        assert(!m_items.empty());
        return m_items.back();
    }
    void pop()
    {
        assert(!m_items.empty());
        m_items.pop_back();
    }
    bool isEmpty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    void clear() { m_items.clear(); }

private:
    // Adding at the back of a deque leaves references to its elements valid, so one obtained from
    // top() survives later pushes until its element is removed.
    std::deque<T> m_items;
};

} // namespace TkCore
