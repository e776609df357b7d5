#pragma once
// Ordered map with unique keys, walked in ascending key order (operator< of
// the key; for String keys that is byte order with the null key first).

#include <cstddef>
#include <map>

namespace TkCore
{

template <typename K, typename V> class Map
{
public:
    using key_type = K;
    using mapped_type = V;
    using iterator = typename std::map<K, V>::iterator;
    using const_iterator = typename std::map<K, V>::const_iterator;

    Map() = default;
    Map(const Map &other) = default;
    Map(Map &&other) noexcept = default;
    Map &operator=(const Map &other) = default;
    Map &operator=(Map &&other) noexcept = default;
    virtual ~Map() = default;

    // An absent key is added first with a value-initialised value.
    V &operator[](const K &key) { return m_map[key]; }

    // Never adds: end() when the key is absent.
    iterator find(const K &key) { return m_map.find(key); }
    const_iterator find(const K &key) const { return m_map.find(key); }
    bool contains(const K &key) const { return m_map.find(key) != m_map.end(); }

    // Destroys the pair at position; returns the position of the next larger key.
    iterator remove(iterator position) { return m_map.erase(position); }
    iterator remove(const_iterator position) { return m_map.erase(position); }

    std::size_t size() const { return m_map.size(); }
    bool isEmpty() const { return m_map.empty(); }
    void clear() { m_map.clear(); }

    iterator begin() { return m_map.begin(); }
    iterator end() { return m_map.end(); }
    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }
    const_iterator cbegin() const { return m_map.cbegin(); }
    const_iterator cend() const { return m_map.cend(); }

private:
    std::map<K, V> m_map;
};

} // namespace TkCore
