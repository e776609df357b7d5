#include "support/QReadWriteLockable.h"

#if defined(__SANITIZE_THREAD__)
#define TV_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TV_THREAD_CHECKER 1
#endif
#endif

#if defined(TV_THREAD_CHECKER)
// Qt's lock is not built for the thread checker and its uncontended path is
// atomics it cannot see: the order the lock gives is told to it here.
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
#endif

namespace
{
inline bool acquired(QReadWriteLockable *lock, bool locked)
{
#if defined(TV_THREAD_CHECKER)
    if (locked)
        __tsan_acquire(lock);
#else
    Q_UNUSED(lock);
#endif
    return locked;
}
} // namespace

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
    acquired(this, true);
}

void QReadWriteLockable::lockForWrite()
{
    readWriteLock()->lockForWrite();
    acquired(this, true);
}

bool QReadWriteLockable::tryLockForRead()
{
    return acquired(this, readWriteLock()->tryLockForRead());
}

bool QReadWriteLockable::tryLockForWrite()
{
    return acquired(this, readWriteLock()->tryLockForWrite());
}

bool QReadWriteLockable::tryLockForRead(int timeoutMs)
{
    return acquired(this, readWriteLock()->tryLockForRead(timeoutMs));
}

bool QReadWriteLockable::tryLockForWrite(int timeoutMs)
{
    return acquired(this, readWriteLock()->tryLockForWrite(timeoutMs));
}

void QReadWriteLockable::unlock()
{
    if (!rwLock.load(std::memory_order_acquire)) {
        readWriteLock(); // a lock made by this call holds nothing to release
        return;
    }
#if defined(TV_THREAD_CHECKER)
    __tsan_release(this);
#endif
    readWriteLock()->unlock();
}
