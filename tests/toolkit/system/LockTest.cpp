#include "toolkit/system/Condition.h"
#include "toolkit/system/Mutex.h"
#include "toolkit/system/ReadWriteLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using TkThreading::Condition;
using TkThreading::Mutex;
using TkThreading::ReadLocker;
using TkThreading::ReadWriteLock;

namespace
{

template <typename Pred> bool eventually(Pred pred)
{
    for (int i = 0; i < 10000 && !pred(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

// Whether another thread could take the lock right now (it gives it back at once).
template <typename TryLock, typename Unlock> bool otherThreadCanTake(TryLock tryLock, Unlock unlock)
{
    bool taken = false;
    std::thread([&] {
        taken = tryLock();
        if (taken)
            unlock();
    }).join();
    return taken;
}

} // namespace

TEST(Mutex, IsRecursiveAndExcludesOtherThreadsUntilFullyReleased)
{
    Mutex m;
    auto other = [&] { return otherThreadCanTake([&] { return m.tryLock(); }, [&] { m.unlock(); }); };
    EXPECT_TRUE(other());
    EXPECT_TRUE(m.lock());
    EXPECT_TRUE(m.lock());
    EXPECT_TRUE(m.tryLock()) << "the owner takes it again";
    EXPECT_FALSE(other());
    EXPECT_TRUE(m.unlock());
    EXPECT_TRUE(m.unlock());
    EXPECT_FALSE(other()) << "one level still held";
    EXPECT_TRUE(m.unlock());
    EXPECT_TRUE(other());
}

TEST(ReadWriteLock, BothSidesAreOneExclusiveRecursiveLock)
{
    ReadWriteLock rw;
    auto otherRead = [&] { return otherThreadCanTake([&] { return rw.tryLockForRead(); }, [&] { rw.unlock(); }); };
    auto otherWrite = [&] { return otherThreadCanTake([&] { return rw.tryLockForWrite(); }, [&] { rw.unlock(); }); };
    {
        ReadLocker reader(&rw);
        EXPECT_FALSE(otherRead()) << "a reader excludes other readers";
        EXPECT_FALSE(otherWrite());
        EXPECT_TRUE(rw.tryLockForWrite()) << "the reading thread takes the write side";
        EXPECT_TRUE(rw.lockForRead());
        EXPECT_TRUE(rw.unlock());
        EXPECT_TRUE(rw.unlock());
        EXPECT_FALSE(otherRead());
    }
    EXPECT_TRUE(otherRead());
    EXPECT_TRUE(rw.lockForWrite());
    EXPECT_FALSE(otherRead());
    EXPECT_TRUE(rw.unlock());
    EXPECT_TRUE(otherWrite());
}

namespace
{

// Threads that wait on one condition and record the order in which they return.
struct Waiters {
    Mutex mutex;
    Condition cond;
    std::mutex orderLock;
    std::vector<int> returned;
    std::vector<std::thread> threads;

    // Starts waiter number id and returns once it is queued on the condition.
    void add(int id)
    {
        const int before = cond.waiterCount();
        threads.emplace_back([this, id] {
            mutex.lock();
            const int rc = cond.wait(&mutex);
            mutex.unlock();
            std::lock_guard<std::mutex> g(orderLock);
            returned.push_back(rc == 0 ? id : -id);
        });
        ASSERT_TRUE(eventually([&] { return cond.waiterCount() == before + 1; }));
    }
    std::vector<int> order()
    {
        std::lock_guard<std::mutex> g(orderLock);
        return returned;
    }
    size_t returnedCount() { return order().size(); }
    void join()
    {
        for (auto &t : threads)
            t.join();
        threads.clear();
    }
};

// Gives a (wrongly) released waiter time to show up; the condition must not release it.
void settle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

} // namespace

TEST(Condition, WakesOneWaiterPerCallInArrivalOrder)
{
    Waiters w;
    w.add(1);
    w.add(2);
    w.add(3);
    EXPECT_EQ(w.cond.wakeOne(), 0);
    ASSERT_TRUE(eventually([&] { return w.returnedCount() == 1; }));
    settle();
    EXPECT_EQ(w.order(), (std::vector<int>{1}));
    w.cond.wakeOne();
    ASSERT_TRUE(eventually([&] { return w.returnedCount() == 2; }));
    w.cond.wakeOne();
    w.join();
    EXPECT_EQ(w.order(), (std::vector<int>{1, 2, 3}));
}

TEST(Condition, ExtraWakeUpsAreLostNotRemembered)
{
    Waiters w;
    // Nobody waits: lost.
    w.cond.wakeOne();
    // Two wake-ups while the waiter cannot run yet (it needs the mutex back).
    w.add(1);
    w.mutex.lock();
    w.cond.wakeOne();
    w.cond.wakeOne();
    w.mutex.unlock();
    ASSERT_TRUE(eventually([&] { return w.returnedCount() == 1; }));
    w.join();
    // A later wait blocks until the next wake-up.
    w.add(2);
    settle();
    EXPECT_EQ(w.returnedCount(), 1u);
    w.cond.wakeOne();
    w.join();
    EXPECT_EQ(w.order(), (std::vector<int>{1, 2}));
}

TEST(Condition, WaitReleasesOneRecursionLevelOnly)
{
    Mutex mutex;
    Condition cond;
    std::atomic<bool> back{false};
    std::thread t([&] {
        mutex.lock();
        mutex.lock();
        cond.wait(&mutex);
        back.store(true);
        mutex.unlock();
        mutex.unlock();
    });
    ASSERT_TRUE(eventually([&] { return cond.waiterCount() == 1; }));
    EXPECT_FALSE(mutex.tryLock()) << "the waiter still holds one level";
    cond.wakeOne();
    t.join();
    EXPECT_TRUE(back.load());
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

TEST(Condition, EventRecordsArePooledUpToThePeakOfSimultaneousWaiters)
{
    Waiters w;
    EXPECT_EQ(w.cond.poolSize(), 0);
    for (int id = 1; id <= 3; ++id)
        w.add(id);
    for (int i = 0; i < 3; ++i)
        w.cond.wakeOne();
    w.join();
    EXPECT_EQ(w.cond.poolSize(), 3);
    for (int round = 0; round < 20; ++round) {
        w.add(10 + round);
        w.cond.wakeOne();
        w.join();
    }
    EXPECT_EQ(w.cond.poolSize(), 3);
    EXPECT_EQ(w.cond.waiterCount(), 0);
    EXPECT_EQ(w.returnedCount(), 23u);
}
