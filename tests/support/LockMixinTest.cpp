/*
 * Checks the lock mixins and the module mutexes with several threads. A helper runs a closure in a
 * second thread and waits for it, so the test thread can hold a lock while the other one tries to
 * take it. Later tests let threads compete, counting how many are inside at once or guarding plain
 * data that the thread sanitizer watches. Each closure that gets a lock also releases it, since a
 * lock must be released by the thread that took it.
 */
#include "support/QIModuleThreading.h"
#include "support/QLockable.h"
#include "support/QReadWriteLockable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{

// Runs body in another thread while the caller holds whatever it locked.
template <typename F> bool fromOtherThread(F body)
{
    // A plain bool is enough: join makes the other thread's write visible before it is read.
    bool result = false;
    std::thread t([&] { result = body(); });
    t.join();
    return result;
}

TEST(LockMixins, ReadWriteLockTimesOutWhileReadHeldAndSucceedsAfter)
{
    QReadWriteLockable object;
    object.lockForRead();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fromOtherThread([&] { return object.tryLockForWrite(10); }));
    // One millisecond below the 10 asked for, so that clock rounding does not fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9));
    // Readers share.
    EXPECT_TRUE(fromOtherThread([&] {
        const bool ok = object.tryLockForRead();
        if (ok)
            object.unlock();
        return ok;
    }));
    // Releases the read lock that kept the writer out; without this the next attempt would time
    // out like the first.
    object.unlock();
    EXPECT_TRUE(fromOtherThread([&] {
        const bool ok = object.tryLockForWrite(10);
        if (ok)
            object.unlock();
        return ok;
    }));
    EXPECT_EQ(object.readWriteLock(), object.readWriteLock());
}

TEST(LockMixins, LockableTryLockFailsAtOnceWhileHeld)
{
    QLockable object;
    object.lock();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fromOtherThread([&] { return object.tryLock(); }));
    // Generous for a loaded machine, while still telling a refusal at once from a long timed wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    object.unlock();
    EXPECT_TRUE(fromOtherThread([&] {
        const bool ok = object.tryLock();
        if (ok)
            object.unlock();
        return ok;
    }));
}

// An unlock with no lock before it must leave the object usable: the try that follows would fail
// if it upset the lock's state.
TEST(LockMixins, UnlockAsFirstUseReleasesNothing)
{
    QLockable lockable;
    lockable.unlock();
    EXPECT_TRUE(lockable.tryLock());
    lockable.unlock();

    QReadWriteLockable rw;
    rw.unlock();
    EXPECT_TRUE(rw.tryLockForWrite());
    rw.unlock();
}

TEST(LockMixins, FirstUseFromManyThreadsMakesOneLock)
{
    for (int round = 0; round < 20; ++round) {
        // A fresh object each round, so that its first lock() is contested by four threads. If two
        // of them got different locks, both could be inside together and maxInside would reach 2.
        QLockable object;
        std::atomic<int> inside{0};
        std::atomic<int> maxInside{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&] {
                for (int n = 0; n < 50; ++n) {
                    object.lock();
                    const int now = ++inside;
                    int seen = maxInside.load();
                    // A failed exchange loads the current maximum into seen, so the loop ends once
                    // this thread has stored its value or another has stored one at least as high.
                    while (now > seen && !maxInside.compare_exchange_weak(seen, now)) {
                    }
                    --inside;
                    object.unlock();
                }
            });
        for (auto &t : threads)
            t.join();
        EXPECT_EQ(maxInside.load(), 1);
    }
}

// Data guarded only by the reader-writer lock, written and read from several
// threads with every way of taking it: the sanitizer build (make tsan) reports
// a race here when the lock is invisible to it.
TEST(LockMixins, ReadWriteLockGuardsDataSeenByTheThreadSanitizer)
{
    QReadWriteLockable object;
    struct Guarded {
        long long sum = 0;
        int writes = 0;
    } data;
    constexpr int Rounds = 2000;
    std::atomic<long long> readTotal{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w) {
        threads.emplace_back([&, w] {
            for (int i = 0; i < Rounds; ++i) {
                // One writer blocks, the other retries after each 50 ms timeout. Neither gives up
                // a round, which the exact totals below rely on.
                if (w == 0) {
                    object.lockForWrite();
                } else {
                    while (!object.tryLockForWrite(50)) {
                    }
                }
                data.sum += 1;
                ++data.writes;
                object.unlock();
            }
        });
    }
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&, r] {
            for (int i = 0; i < Rounds; ++i) {
                // lockForRead returns nothing, so the comma expression supplies the true. The
                // second reader may be refused and then skips that round.
                const bool locked = r == 0 ? (object.lockForRead(), true) : object.tryLockForRead();
                if (!locked)
                    continue;
                // Both fields rise together under the write lock, so a reader sees a difference of
                // 0; anything else means it read in the middle of a write.
                readTotal += data.sum - data.writes;
                object.unlock();
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    // Two writers of 2000 rounds each: 4000, with no increment lost.
    EXPECT_EQ(data.writes, 2 * Rounds);
    EXPECT_EQ(data.sum, 2 * Rounds);
    EXPECT_EQ(readTotal.load(), 0);
}

TEST(LockMixins, ModuleMutexesAreIndependent)
{
    QIModuleThreading threading;
    std::unique_ptr<TkThreading::IMutex> first(threading.createMutex());
    std::unique_ptr<TkThreading::IMutex> second(threading.createMutex());
    ASSERT_NE(dynamic_cast<QIMutex *>(first.get()), nullptr);
    first->lock();
    std::atomic<bool> secondTaken{false};
    std::thread t([&] {
        // The first mutex is still held here. If both shared one lock, this call would block and
        // the join below would never return.
        second->lock();
        secondTaken = true;
        second->unlock();
    });
    t.join();
    EXPECT_TRUE(secondTaken);
    first->unlock();
    // Deleting through the interface destroys the mutex (checked by the sanitizer build).
    first.reset();
}

} // namespace
