#pragma once
// A read/write lock whose two sides are ONE exclusive recursive lock: a read
// lock excludes other readers as well as writers, and the owning thread may
// take either side again.

namespace TkThreading
{

class ReadWriteLockPrivate;

class ReadWriteLock
{
public:
    ReadWriteLock();
    virtual ~ReadWriteLock();
    ReadWriteLock(const ReadWriteLock &) = delete;
    ReadWriteLock &operator=(const ReadWriteLock &) = delete;

    bool lockForRead();
    bool lockForWrite();
    bool tryLockForRead();
    bool tryLockForWrite();
    bool unlock();

private:
    ReadWriteLockPrivate *m_d;
};

// Holds a lock for reading for its lifetime.
class ReadLocker
{
public:
    explicit ReadLocker(ReadWriteLock *lock);
    virtual ~ReadLocker();
    ReadLocker(const ReadLocker &) = delete;
    ReadLocker &operator=(const ReadLocker &) = delete;

private:
    ReadWriteLock *m_lock;
};

} // namespace TkThreading
