#include "support/QReadWriteLockable.h"

#if defined(__SANITIZE_THREAD__)
#define TV_ANNOTATE_RWLOCK 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TV_ANNOTATE_RWLOCK 1
#endif
#endif

#ifdef TV_ANNOTATE_RWLOCK
#include <sanitizer/tsan_interface.h>

#include <algorithm>
#include <vector>
#endif

namespace
{
// ThreadSanitizer cannot see Qt's reader-writer lock (Qt is not instrumented
// and its uncontended path is atomics inside the library): every access
// guarded by it would be reported as a race. In sanitizer builds the lock is
// announced to it here; other builds compile none of this.
#ifdef TV_ANNOTATE_RWLOCK
// The locks this thread holds for writing, so that unlock() can tell a
// writer's release from a reader's without a member of its own.
thread_local std::vector<const void *> heldForWrite;

void beforeLock(void *lock, unsigned flags)
{
    __tsan_mutex_pre_lock(lock, flags);
}

void afterLock(void *lock, unsigned flags, bool locked, bool write)
{
    if (locked && write)
        heldForWrite.push_back(lock);
    __tsan_mutex_post_lock(lock, locked ? flags : flags | __tsan_mutex_try_lock_failed, 0);
}

unsigned beforeUnlock(void *lock)
{
    const auto it = std::find(heldForWrite.begin(), heldForWrite.end(), lock);
    const bool write = it != heldForWrite.end();
    if (write)
        heldForWrite.erase(it);
    const unsigned flags = write ? 0u : __tsan_mutex_read_lock;
    __tsan_mutex_pre_unlock(lock, flags);
    return flags;
}

void afterUnlock(void *lock, unsigned flags)
{
    __tsan_mutex_post_unlock(lock, flags);
}

void forget(void *lock)
{
    __tsan_mutex_destroy(lock, 0);
}

constexpr unsigned ReadFlag = __tsan_mutex_read_lock;
constexpr unsigned TryFlag = __tsan_mutex_try_lock;
#else
void beforeLock(void *, unsigned) {}
void afterLock(void *, unsigned, bool, bool) {}
unsigned beforeUnlock(void *)
{
    return 0;
}
void afterUnlock(void *, unsigned) {}
void forget(void *) {}
constexpr unsigned ReadFlag = 0;
constexpr unsigned TryFlag = 0;
#endif
} // namespace

QReadWriteLockable::~QReadWriteLockable()
{
    delete rwLock.load(std::memory_order_acquire);
    forget(this);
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
    beforeLock(this, ReadFlag);
    readWriteLock()->lockForRead();
    afterLock(this, ReadFlag, true, false);
}

void QReadWriteLockable::lockForWrite()
{
    beforeLock(this, 0);
    readWriteLock()->lockForWrite();
    afterLock(this, 0, true, true);
}

bool QReadWriteLockable::tryLockForRead()
{
    beforeLock(this, ReadFlag | TryFlag);
    const bool locked = readWriteLock()->tryLockForRead();
    afterLock(this, ReadFlag | TryFlag, locked, false);
    return locked;
}

bool QReadWriteLockable::tryLockForWrite()
{
    beforeLock(this, TryFlag);
    const bool locked = readWriteLock()->tryLockForWrite();
    afterLock(this, TryFlag, locked, true);
    return locked;
}

bool QReadWriteLockable::tryLockForRead(int timeoutMs)
{
    beforeLock(this, ReadFlag | TryFlag);
    const bool locked = readWriteLock()->tryLockForRead(timeoutMs);
    afterLock(this, ReadFlag | TryFlag, locked, false);
    return locked;
}

bool QReadWriteLockable::tryLockForWrite(int timeoutMs)
{
    beforeLock(this, TryFlag);
    const bool locked = readWriteLock()->tryLockForWrite(timeoutMs);
    afterLock(this, TryFlag, locked, true);
    return locked;
}

void QReadWriteLockable::unlock()
{
    if (!rwLock.load(std::memory_order_acquire)) {
        readWriteLock(); // a lock made by this call holds nothing to release
        return;
    }
    const unsigned flags = beforeUnlock(this);
    readWriteLock()->unlock();
    afterUnlock(this, flags);
}
