#pragma once
// Doubly linked list. Positions stay valid while other elements are added or
// removed, so a walk can remove the element it stands on.

#include <cstddef>
#include <list>

namespace TkCore
{

template <typename T> class List
{
public:
    using value_type = T;
    using iterator = typename std::list<T>::iterator;
    using const_iterator = typename std::list<T>::const_iterator;

    List() = default;
    List(const List &other) = default;
    List(List &&other) noexcept = default;
    // Assigns over the existing elements, then removes the surplus or appends the rest.
    List &operator=(const List &other) = default;
    List &operator=(List &&other) noexcept = default;
    virtual ~List() = default;

    void append(const T &value) { m_list.push_back(value); }

    // Unlinks and destroys the element at position; returns the position that followed it.
    iterator remove(iterator position) { return m_list.erase(position); }
    iterator remove(const_iterator position) { return m_list.erase(position); }

    void clear() { m_list.clear(); }
    std::size_t size() const { return m_list.size(); }
    bool isEmpty() const { return m_list.empty(); }

    iterator begin() { return m_list.begin(); }
    iterator end() { return m_list.end(); }
    const_iterator begin() const { return m_list.begin(); }
    const_iterator end() const { return m_list.end(); }
    const_iterator cbegin() const { return m_list.cbegin(); }
    const_iterator cend() const { return m_list.cend(); }

    T &first() { return m_list.front(); }
    const T &first() const { return m_list.front(); }
    T &last() { return m_list.back(); }
    const T &last() const { return m_list.back(); }

private:
    std::list<T> m_list;
};

} // namespace TkCore
