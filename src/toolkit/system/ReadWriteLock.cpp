#include "toolkit/system/ReadWriteLock.h"

#include "toolkit/system/Mutex.h"

namespace TkThreading
{

class ReadWriteLockPrivate
{
public:
    virtual ~ReadWriteLockPrivate() = default;
    // Both sides share this one recursive lock.
    Mutex lock;
};

ReadWriteLock::ReadWriteLock() : m_d(new ReadWriteLockPrivate) {}

ReadWriteLock::~ReadWriteLock()
{
    delete m_d;
}

bool ReadWriteLock::lockForRead()
{
    return m_d->lock.lock();
}

bool ReadWriteLock::lockForWrite()
{
    return m_d->lock.lock();
}

bool ReadWriteLock::tryLockForRead()
{
    return m_d->lock.tryLock();
}

bool ReadWriteLock::tryLockForWrite()
{
    return m_d->lock.tryLock();
}

bool ReadWriteLock::unlock()
{
    return m_d->lock.unlock();
}

ReadLocker::ReadLocker(ReadWriteLock *lock) : m_lock(lock)
{
    m_lock->lockForRead();
}

ReadLocker::~ReadLocker()
{
    m_lock->unlock();
}

} // namespace TkThreading
