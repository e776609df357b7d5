/*
 * Checks that invokeHandedOver queues a call for its context's thread and drops it if the context
 * is destroyed first. The test thread has no running event loop, so queued calls wait until
 * processUntil handles events.
 */
#include "support/QEventHandOver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace
{

bool processUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met in the last round before the time-out still counts.
    return done();
}

TEST(InvokeHandedOver, CallMadeInAWorkerRunsLaterInTheContextsThreadWithWhatItHolds)
{
    QObject context;
    std::atomic<QThread *> ranIn{nullptr};
    std::atomic<int> seen{0};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // The copied shared_ptr keeps the 42 alive after the worker's function has returned.
        auto value = std::make_shared<int>(42);
        invokeHandedOver(&context, [&, value] {
            ranIn = QThread::currentThread();
            seen = *value;
        });
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_EQ(ranIn.load(), nullptr) << "queued, never called in the worker";
    ASSERT_TRUE(processUntil([&] { return ranIn.load() != nullptr; }));
    EXPECT_EQ(ranIn.load(), QThread::currentThread());
    EXPECT_EQ(seen.load(), 42);
}

TEST(InvokeHandedOver, NothingRunsOnceTheContextIsGone)
{
    auto context = std::make_unique<QObject>();
    bool ran = false;
    invokeHandedOver(context.get(), [&] { ran = true; });
    context.reset();
    bool later = false;
    // Posted after the first call to the same thread, so once this one has run, the first would
    // have had its turn.
    invokeHandedOver(QCoreApplication::instance(), [&] { later = true; });
    ASSERT_TRUE(processUntil([&] { return later; }));
    EXPECT_FALSE(ran);
}

} // namespace
