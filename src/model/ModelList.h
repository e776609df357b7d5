#pragma once
// Shared operations of the configuration lists: a QList of shared pointers in
// insertion order, where equal ids may occur (lookups take the first match,
// removals every match). Ids compare as unsigned 32-bit numbers.

#include <QList>
#include <QSharedPointer>

#include <cstdint>

template <class T, class Derived> class ModelList : public QList<QSharedPointer<T>>
{
public:
    using Base = QList<QSharedPointer<T>>;
    using Base::append;

    ModelList() = default;
    ModelList(const ModelList &) = default;
    ModelList &operator=(const ModelList &) = default;
    virtual ~ModelList() = default;

    static QSharedPointer<Derived> create() { return QSharedPointer<Derived>(new Derived()); }

    QSharedPointer<T> getById(uint32_t id) const
    {
        for (const QSharedPointer<T> &e : *this) {
            if (e && static_cast<uint32_t>(e->getId()) == id)
                return e;
        }
        return {};
    }

    uint32_t getMaxId() const
    {
        uint32_t maxId = 0;
        for (const QSharedPointer<T> &e : *this) {
            if (e && static_cast<uint32_t>(e->getId()) > maxId)
                maxId = static_cast<uint32_t>(e->getId());
        }
        return maxId;
    }

    // Appends the other list's elements themselves. The argument is copied
    // first so that appending a list to itself doubles it once.
    void append(const QSharedPointer<Derived> &other)
    {
        if (!other)
            return;
        const Base copy = *other;
        Base::append(copy);
    }

    int removeById(uint32_t id)
    {
        int removed = 0;
        for (auto it = this->begin(); it != this->end();) {
            if (*it && static_cast<uint32_t>((*it)->getId()) == id) {
                it = this->erase(it);
                ++removed;
            } else {
                ++it;
            }
        }
        return removed;
    }

    QSharedPointer<T> takeById(uint32_t id)
    {
        for (auto it = this->begin(); it != this->end(); ++it) {
            if (*it && static_cast<uint32_t>((*it)->getId()) == id) {
                QSharedPointer<T> taken = *it;
                this->erase(it);
                return taken;
            }
        }
        return {};
    }
};
