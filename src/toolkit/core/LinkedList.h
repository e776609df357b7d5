#pragma once
// Singly linked list that only grows until it is cleared. Items are walked
// from first() along next(). Clearing never recurses, so lists of any length
// can be cleared; release calls still run from the last element to the first.

#include <cstdint>
#include <iterator>

namespace TkCore
{

template <typename T> class LinkedList;

template <typename T> class LinkedListItem
{
public:
    using ReleaseFunction = void (*)(T);

    explicit LinkedListItem(const T &value) : m_value(value) {}
    LinkedListItem(const LinkedListItem &) = delete;
    LinkedListItem &operator=(const LinkedListItem &) = delete;
    // Destroys the value only; the following item is left alone.
    virtual ~LinkedListItem() = default;

    T &value() { return m_value; }
    const T &value() const { return m_value; }
    LinkedListItem *next() const { return m_next; }

    // Releases and deletes every item after this one, last first, then releases this
    // item's value; this item itself is not deleted.
    void releaseChain(ReleaseFunction releaseFunction)
    {
        // Reverse the tail in place so that it can be walked from its end without recursion.
        LinkedListItem *reversed = nullptr;
        LinkedListItem *item = m_next;
        while (item) {
            LinkedListItem *following = item->m_next;
            item->m_next = reversed;
            reversed = item;
            item = following;
        }
        m_next = nullptr;
        while (reversed) {
            LinkedListItem *previous = reversed->m_next;
            reversed->m_next = nullptr;
            reversed->releaseValue(releaseFunction);
            delete reversed;
            reversed = previous;
        }
        releaseValue(releaseFunction);
    }

private:
    friend class LinkedList<T>;

    void releaseValue(ReleaseFunction releaseFunction)
    {
        if (releaseFunction)
            releaseFunction(m_value);
    }

    T m_value;
    LinkedListItem *m_next = nullptr;
};

template <typename T> class LinkedList
{
public:
    using Item = LinkedListItem<T>;
    using ReleaseFunction = typename Item::ReleaseFunction;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;
        explicit const_iterator(const Item *item) : m_item(item) {}
        reference operator*() const { return m_item->value(); }
        pointer operator->() const { return &m_item->value(); }
        const_iterator &operator++()
        {
            m_item = m_item->next();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            m_item = m_item->next();
            return old;
        }
        bool operator==(const const_iterator &other) const { return m_item == other.m_item; }
        bool operator!=(const const_iterator &other) const { return m_item != other.m_item; }

    private:
        const Item *m_item = nullptr;
    };

    LinkedList() = default;
    explicit LinkedList(ReleaseFunction releaseFunction) : m_releaseFunction(releaseFunction) {}

    LinkedList(const LinkedList &other) : m_releaseFunction(other.m_releaseFunction)
    {
        try {
            appendAll(other);
        } catch (...) {
            clear();
            throw;
        }
    }

    LinkedList &operator=(const LinkedList &other)
    {
        if (this == &other)
            return *this;
        clear();
        appendAll(other);
        return *this;
    }

    virtual ~LinkedList() { clear(); }

    void append(const T &value)
    {
        Item *item = new Item(value);
        if (!m_first)
            m_first = item;
        if (m_last)
            m_last->m_next = item;
        ++m_count;
        m_last = item;
    }

    bool contains(const T &value) const
    {
        bool found = false;
        for (const Item *item = m_first; item; item = item->m_next) {
            if (item->m_value == value)
                found = true;
        }
        return found;
    }

    int32_t count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    Item *first() const { return m_first; }
    ReleaseFunction releaseFunction() const { return m_releaseFunction; }

    void clear()
    {
        m_last = nullptr;
        if (m_first) {
            m_first->releaseChain(m_releaseFunction);
            delete m_first;
        }
        m_first = nullptr;
        m_count = 0;
    }

    const_iterator begin() const { return const_iterator(m_first); }
    const_iterator end() const { return const_iterator(nullptr); }

private:
    void appendAll(const LinkedList &other)
    {
        for (const Item *item = other.m_first; item; item = item->m_next)
            append(item->m_value);
    }

    int32_t m_count = 0;
    Item *m_first = nullptr;
    Item *m_last = nullptr;
    ReleaseFunction m_releaseFunction = nullptr;
};

} // namespace TkCore
