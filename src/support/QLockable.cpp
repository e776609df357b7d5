#include "support/QLockable.h"

QLockable::~QLockable()
{
    delete mutexObject.load(std::memory_order_acquire);
}

QMutex *QLockable::mutex()
{
    QMutex *current = mutexObject.load(std::memory_order_acquire);
    if (current)
        return current;
    QMutex *created = new QMutex();
    if (mutexObject.compare_exchange_strong(current, created, std::memory_order_acq_rel))
        return created;
    delete created; // another thread won
    return current;
}

void QLockable::lock()
{
    mutex()->lock();
}

bool QLockable::tryLock()
{
    return mutex()->tryLock();
}

void QLockable::unlock()
{
    if (!mutexObject.load(std::memory_order_acquire)) {
        mutex(); // a mutex made by this call holds nothing to release
        return;
    }
    mutex()->unlock();
}
