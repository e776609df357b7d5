// The event loop: delayed tasks, cancellation, socket handlers, the watch variable.
#include "media/access/rtsp/TaskScheduler.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace TvRtsp;

namespace
{

TEST(TaskScheduler, TasksRunInDueOrderAndCancelledOnesNever)
{
    TaskScheduler scheduler;
    // Every task is scheduled at one instant, so their order is their delays' whatever a loaded machine does
    // between the calls (10 ms between the first and the fifth once ran "x" first); the loop runs on the real clock.
    const int64_t scheduledAt = monotonicMicros();
    std::atomic<bool> frozen{true};
    scheduler.setClock([&] { return frozen ? scheduledAt : monotonicMicros(); });
    std::atomic<char> watch{0};
    std::string order;
    TaskToken cancelled = scheduler.scheduleDelayedTask(10000, [&] { order += "x"; });
    scheduler.scheduleDelayedTask(200000, [&] {
        order += "d";
        watch = 1;
    });
    scheduler.scheduleDelayedTask(30000, [&] { order += "c"; });
    scheduler.scheduleDelayedTask(20000, [&] { order += "b"; });
    scheduler.scheduleDelayedTask(0, [&] {
        order += "a";
        // A task may cancel another and schedule more.
        scheduler.unscheduleDelayedTask(cancelled);
        scheduler.scheduleDelayedTask(40000, [&] { order += "n"; });
    });
    EXPECT_TRUE(scheduler.isScheduled(cancelled));
    frozen = false;
    scheduler.doEventLoop(&watch);
    EXPECT_EQ(order, "abcnd");
    EXPECT_EQ(cancelled, 0u);
    TaskToken none = 0;
    scheduler.unscheduleDelayedTask(none); // harmless
}

// Due times are read on the scheduler's clock: a test clock that stands still holds every task, however long
// the loop turns, and moving it runs exactly the tasks it passed.
TEST(TaskScheduler, TasksAreDueOnAReplacedClock)
{
    int64_t nowUs = 7000000;
    TaskScheduler scheduler;
    scheduler.setClock([&nowUs] { return nowUs; });
    EXPECT_EQ(scheduler.now(), 7000000);
    std::string order;
    scheduler.scheduleDelayedTask(10000000, [&] { order += "b"; });
    scheduler.scheduleDelayedTask(500, [&] { order += "a"; });
    for (int i = 0; i < 3; ++i)
        scheduler.singleStep(1000);
    EXPECT_EQ(order, "");
    nowUs += 500;
    scheduler.singleStep(0);
    EXPECT_EQ(order, "a");
    nowUs += 9999499;
    scheduler.singleStep(0);
    EXPECT_EQ(order, "a");
    nowUs += 1;
    scheduler.singleStep(0);
    EXPECT_EQ(order, "ab");
    scheduler.setClock(nullptr);
    EXPECT_NEAR(double(scheduler.now()), double(monotonicMicros()), 1e6);
}

TEST(TaskScheduler, SocketHandlersAndRemovalFromInsideAHandler)
{
    TaskScheduler scheduler;
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
    int reads = 0;
    std::atomic<char> watch{0};
    scheduler.setSocketHandler(fds[0], SocketReadable, [&](int conditions) {
        EXPECT_TRUE(conditions & SocketReadable);
        char c;
        while (::read(fds[0], &c, 1) == 1)
            ++reads;
        scheduler.disableSocketHandler(fds[0]);
        watch = 1;
    });
    ASSERT_EQ(::send(fds[1], "abc", 3, MSG_NOSIGNAL), 3);
    scheduler.doEventLoop(&watch);
    EXPECT_EQ(reads, 3);
    // Removed: more data wakes nobody.
    ASSERT_EQ(::send(fds[1], "d", 1, MSG_NOSIGNAL), 1);
    scheduler.singleStep(5000);
    EXPECT_EQ(reads, 3);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(TaskScheduler, WatchVariableSetByAnotherThreadEndsTheLoop)
{
    TaskScheduler scheduler(10000);
    std::atomic<char> watch{0};
    int64_t setAt = 0;
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        setAt = monotonicMicros();
        watch = 1;
    });
    scheduler.doEventLoop(&watch);
    int64_t endedAt = monotonicMicros();
    setter.join();
    // Noticed within the granularity (with room for a loaded machine).
    EXPECT_LT(endedAt - setAt, 200000);
    // Already set: the loop returns at once.
    scheduler.doEventLoop(&watch);
}

// A loop whose granularity is a minute ends as soon as the watch is set with a wake-up, whether the wake-up
// comes while it waits or before it waits; a wake-up with the watch still clear only ends one wait.
TEST(TaskScheduler, AWakeUpEndsTheWaitAtOnce)
{
    constexpr int64_t Minute = 60 * 1000000LL;
    TaskScheduler scheduler(Minute);
    std::atomic<char> watch{0};
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        scheduler.wakeUp(); // the watch still clear: the loop waits again
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        watch = 1;
        scheduler.wakeUp();
    });
    const int64_t startedAt = monotonicMicros();
    scheduler.doEventLoop(&watch);
    const int64_t took = monotonicMicros() - startedAt;
    setter.join();
    EXPECT_GE(took, 90000);
    EXPECT_LT(took, Minute / 2);

    // Woken before the pass: its wait returns at once.
    scheduler.wakeUp();
    const int64_t before = monotonicMicros();
    scheduler.singleStep(Minute);
    EXPECT_LT(monotonicMicros() - before, Minute / 2);
}

} // namespace
