#include "support/QReadWriteLockable.h"

QReadWriteLockable::~QReadWriteLockable()
{
    delete rwLock.load(std::memory_order_acquire);
}

QReadWriteLock *QReadWriteLockable::readWriteLock()
{
    QReadWriteLock *current = rwLock.load(std::memory_order_acquire);
    if (current)
        return current;
    QReadWriteLock *created = new QReadWriteLock(QReadWriteLock::NonRecursive);
    if (rwLock.compare_exchange_strong(current, created, std::memory_order_acq_rel))
        return created;
    delete created; // another thread won
    return current;
}

void QReadWriteLockable::lockForRead()
{
    readWriteLock()->lockForRead();
}

void QReadWriteLockable::lockForWrite()
{
    readWriteLock()->lockForWrite();
}

bool QReadWriteLockable::tryLockForRead()
{
    return readWriteLock()->tryLockForRead();
}

bool QReadWriteLockable::tryLockForWrite()
{
    return readWriteLock()->tryLockForWrite();
}

bool QReadWriteLockable::tryLockForRead(int timeoutMs)
{
    return readWriteLock()->tryLockForRead(timeoutMs);
}

bool QReadWriteLockable::tryLockForWrite(int timeoutMs)
{
    return readWriteLock()->tryLockForWrite(timeoutMs);
}

void QReadWriteLockable::unlock()
{
    if (!rwLock.load(std::memory_order_acquire)) {
        readWriteLock(); // a lock made by this call holds nothing to release
        return;
    }
    readWriteLock()->unlock();
}
