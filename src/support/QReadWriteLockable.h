#pragma once
// Gives a shared object its own reader-writer lock without making it a
// QObject. The lock is created when first used; it is not recursive.

#include <QReadWriteLock>

#include <atomic>

class QReadWriteLockable
{
public:
    QReadWriteLockable() = default;
    QReadWriteLockable(const QReadWriteLockable &) = delete;
    QReadWriteLockable &operator=(const QReadWriteLockable &) = delete;
    virtual ~QReadWriteLockable();

    void lockForRead();
    void lockForWrite();
    // One attempt.
    bool tryLockForRead();
    bool tryLockForWrite();
    // Waits up to timeoutMs milliseconds.
    bool tryLockForRead(int timeoutMs);
    bool tryLockForWrite(int timeoutMs);
    void unlock();

    // For callers that use Qt's lockers; created on first use.
    QReadWriteLock *readWriteLock();

private:
    // The first use may come from two threads at once: creation is guarded.
    std::atomic<QReadWriteLock *> rwLock{nullptr};
};
