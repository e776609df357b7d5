#pragma once
// Growable contiguous array. Capacity doubles on append (1, 2, 4, 8 ...), a
// copy's capacity equals its size, and no operation ever shrinks the storage.
// Indexes are not checked: callers establish 0 <= index < size() first.
// Pointer elements are stored as addresses only and never deleted.

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace TkCore
{

template <typename T> class Vector
{
public:
    using value_type = T;
    using iterator = T *;
    using const_iterator = const T *;
    using size_type = unsigned;

    Vector() = default;

    Vector(const Vector &other)
    {
        const size_type n = other.size();
        if (n == 0)
            return;
        T *storage = allocate(n);
        try {
            std::uninitialized_copy(other.m_first, other.m_last, storage);
        } catch (...) {
            deallocate(storage, n);
            throw;
        }
        m_first = storage;
        m_last = storage + n;
        m_end = storage + n;
    }

    Vector(Vector &&other) noexcept
        : m_first(std::exchange(other.m_first, nullptr)), m_last(std::exchange(other.m_last, nullptr)),
          m_end(std::exchange(other.m_end, nullptr))
    {
    }

    Vector &operator=(const Vector &other)
    {
        if (this == &other)
            return *this;
        const size_type n = other.size();
        if (n > capacity()) {
            // Build the new contents aside so that a failure keeps the old ones.
            T *storage = allocate(n);
            try {
                std::uninitialized_copy(other.m_first, other.m_last, storage);
            } catch (...) {
                deallocate(storage, n);
                throw;
            }
            destroyAndFree();
            m_first = storage;
            m_last = storage + n;
            m_end = storage + n;
            return *this;
        }
        // Enough room: assign over the existing elements, then construct or destroy the rest.
        const size_type common = n < size() ? n : size();
        for (size_type i = 0; i < common; ++i)
            m_first[i] = other.m_first[i];
        if (n > size()) {
            std::uninitialized_copy(other.m_first + common, other.m_last, m_last);
        } else {
            std::destroy(m_first + n, m_last);
        }
        m_last = m_first + n;
        return *this;
    }

    Vector &operator=(Vector &&other) noexcept
    {
        if (this != &other) {
            destroyAndFree();
            m_first = std::exchange(other.m_first, nullptr);
            m_last = std::exchange(other.m_last, nullptr);
            m_end = std::exchange(other.m_end, nullptr);
        }
        return *this;
    }

    virtual ~Vector() { destroyAndFree(); }

    void append(const T &value)
    {
        if (m_last != m_end) {
            ::new (static_cast<void *>(m_last)) T(value);
            ++m_last;
            return;
        }
        const size_type n = size();
        if (n > maxCount() / 2 && n != 0)
            throw std::length_error("TkCore::Vector: too many elements");
        const size_type newCapacity = n == 0 ? 1 : n * 2;
        T *storage = allocate(newCapacity);
        // The new element first: value may live inside this vector.
        try {
            ::new (static_cast<void *>(storage + n)) T(value);
        } catch (...) {
            deallocate(storage, newCapacity);
            throw;
        }
        try {
            std::uninitialized_copy(m_first, m_last, storage);
        } catch (...) {
            std::destroy_at(storage + n);
            deallocate(storage, newCapacity);
            throw;
        }
        destroyAndFree();
        m_first = storage;
        m_last = storage + n + 1;
        m_end = storage + newCapacity;
    }

    size_type size() const { return static_cast<size_type>(m_last - m_first); }
    size_type count() const { return size(); }
    bool isEmpty() const { return m_first == m_last; }
    // Allocated room in elements.
    size_type capacity() const { return static_cast<size_type>(m_end - m_first); }

    T &at(int index)
    {
        assert(index >= 0 && static_cast<size_type>(index) < size());
        return m_first[index];
    }
    const T &at(int index) const
    {
        assert(index >= 0 && static_cast<size_type>(index) < size());
        return m_first[index];
    }
    T &operator[](int index) { return at(index); }
    const T &operator[](int index) const { return at(index); }

    void resize(size_type count)
    {
        const size_type n = size();
        if (count == n)
            return;
        if (count < n) {
            std::destroy(m_first + count, m_last);
            m_last = m_first + count;
            return;
        }
        const size_type added = count - n;
        if (count > maxCount())
            throw std::length_error("TkCore::Vector: too many elements");
        const T init{};
        if (added <= static_cast<size_type>(m_end - m_last)) {
            std::uninitialized_fill(m_last, m_first + count, init);
            m_last = m_first + count;
            return;
        }
        const size_type grow = n > added ? n : added;
        if (grow > maxCount() - n)
            throw std::length_error("TkCore::Vector: too many elements");
        const size_type newCapacity = n + grow;
        T *storage = allocate(newCapacity);
        try {
            std::uninitialized_fill(storage + n, storage + count, init);
        } catch (...) {
            deallocate(storage, newCapacity);
            throw;
        }
        try {
            std::uninitialized_copy(m_first, m_last, storage);
        } catch (...) {
            std::destroy(storage + n, storage + count);
            deallocate(storage, newCapacity);
            throw;
        }
        destroyAndFree();
        m_first = storage;
        m_last = storage + count;
        m_end = storage + newCapacity;
    }

    void remove(int index)
    {
        assert(index >= 0 && static_cast<size_type>(index) < size());
        for (T *p = m_first + index; p + 1 < m_last; ++p)
            *p = *(p + 1);
        --m_last;
        std::destroy_at(m_last);
    }

    void clear()
    {
        std::destroy(m_first, m_last);
        m_last = m_first;
    }

    iterator begin() { return m_first; }
    iterator end() { return m_last; }
    const_iterator begin() const { return m_first; }
    const_iterator end() const { return m_last; }
    const_iterator cbegin() const { return m_first; }
    const_iterator cend() const { return m_last; }
    T *data() { return m_first; }
    const T *data() const { return m_first; }

private:
    static size_type maxCount()
    {
        const std::size_t byType = std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>());
        const std::size_t bySize = static_cast<size_type>(-1);
        return static_cast<size_type>(byType < bySize ? byType : bySize);
    }

    static T *allocate(size_type n)
    {
        if (n > maxCount())
            throw std::length_error("TkCore::Vector: too many elements");
        return std::allocator<T>().allocate(n);
    }

    static void deallocate(T *p, size_type n)
    {
        if (p)
            std::allocator<T>().deallocate(p, n);
    }

    void destroyAndFree()
    {
        if (!m_first)
            return;
        std::destroy(m_first, m_last);
        deallocate(m_first, capacity());
        m_first = m_last = m_end = nullptr;
    }

    T *m_first = nullptr;
    T *m_last = nullptr;
    T *m_end = nullptr;
};

} // namespace TkCore
