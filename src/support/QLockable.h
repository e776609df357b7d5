#pragma once
// Gives a shared object its own mutex without making it a QObject. The mutex
// is created when first used; an object that never locks allocates none.

#include <QMutex>

#include <atomic>

class QLockable
{
public:
    QLockable() = default;
    QLockable(const QLockable &) = delete;
    QLockable &operator=(const QLockable &) = delete;
    virtual ~QLockable();

    virtual void lock();
    // No waiting.
    virtual bool tryLock();
    virtual void unlock();

    // Created on first use.
    QMutex *mutex();

private:
    // The first use may come from two threads at once: creation is guarded.
    std::atomic<QMutex *> mutexObject{nullptr};
};
