// The shutdown's wait for a thread is bounded; a thread that outlives it is
// kept, never destroyed while it runs, and the program does not start again.

#include "StartupFixture.h"

#include "acquisition/ThreadKeeper.h"
#include "app/EntryPoint.h"
#include "app/ThreadEnd.h"
#include "support/QtMessageCapture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSemaphore>

#include <atomic>

namespace
{

// Runs until released; counts its destruction.
class StuckThread : public QThread
{
public:
    explicit StuckThread(std::atomic<int> *destroyed) : m_destroyed(destroyed) {}
    // Runs on whichever thread drops the last reference, so the count may rise outside the test
    // body.
    ~StuckThread() override
    {
        // Destroying a running thread is the fault the keeper prevents.
        EXPECT_FALSE(isRunning());
        ++*m_destroyed;
    }
    // Starts with no permits, so run() blocks until the test releases one. A permit released
    // before run() reaches acquire() is not lost.
    QSemaphore release;

protected:
    void run() override { release.acquire(); }

private:
    std::atomic<int> *m_destroyed;
};

// Polls every 5 ms without running an event loop, so the condition must come true through other
// threads. The last check after the loop lets a condition met right at the deadline still count.
bool waitUntil(const std::function<bool()> &condition, int msecs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < msecs)
        QThread::msleep(5);
    return condition();
}

// Sets the wait for one scope; the destructor resets it to 0 even when an ASSERT leaves the test
// early.
struct WaitBound {
    explicit WaitBound(unsigned long msecs) { ThreadEnd::setWaitMsecs(msecs); }
    ~WaitBound() { ThreadEnd::setWaitMsecs(0); }
};

TEST(ThreadEnd, AThreadThatOutlivesItsWaitIsKeptUntilItEnds)
{
    WaitBound bound(50);
    std::atomic<int> destroyed{0};
    QSharedPointer<StuckThread> thread(new StuckThread(&destroyed));
    // endThread() nulls the shared pointer, so this is the only way left to reach the semaphore.
    // It must not be used after the release, since the object may be deleted at any moment from
    // then on.
    StuckThread *raw = thread.data();
    thread->start();
    QtMessageCapture capture;
    EXPECT_FALSE(ThreadEnd::endThread(thread, "test thread"));
    EXPECT_TRUE(thread.isNull());
    EXPECT_EQ(destroyed.load(), 0);
    EXPECT_EQ(ThreadKeeper::pendingCount(), 1);
    EXPECT_EQ(capture.count(QtCriticalMsg,
                            QStringLiteral("[Main] The test thread did not end in 50 ms; it is kept until it ends")),
              1);
    raw->release.release();
    EXPECT_TRUE(waitUntil([&] { return destroyed.load() == 1 && ThreadKeeper::pendingCount() == 0; }));
}

TEST(ThreadEnd, AThreadThatEndsInTimeIsReleasedAtOnce)
{
    std::atomic<int> destroyed{0};
    QSharedPointer<StuckThread> thread(new StuckThread(&destroyed));
    thread->start();
    thread->release.release();
    // The permit is already there, so run() can return within the wait. The count is then checked
    // without polling: destruction must be finished when endThread() returns.
    EXPECT_TRUE(ThreadEnd::endThread(thread, "test thread"));
    EXPECT_EQ(destroyed.load(), 1);
    EXPECT_EQ(ThreadKeeper::pendingCount(), 0);
}

TEST(ThreadEnd, NoRestartWhileAThreadIsStillKept)
{
    WaitBound bound(20);
    std::atomic<int> destroyed{0};
    QSharedPointer<StuckThread> thread(new StuckThread(&destroyed));
    StuckThread *raw = thread.data();
    thread->start();
    ASSERT_FALSE(ThreadEnd::endThread(thread, "test thread"));
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    int runs = 0;
    // Each pass asks for a restart, so runs would reach 2 if the kept thread did not stop the
    // loop.
    const int code = EntryPoint::runLoop(*application, ProgramOptions(), [&](QApplication &, bool, bool) {
        ++runs;
        setRestartRequested(true);
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(runs, 1);
    raw->release.release();
    EXPECT_TRUE(waitUntil([&] { return ThreadKeeper::pendingCount() == 0; }));
    // Clears the request made in the lambda so it cannot reach later tests.
    setRestartRequested(false);
}

} // namespace
