/*
 * Waits for each thread handed over in a detached helper thread, runs its release there and only
 * then lowers the atomic count.
 */
#include "acquisition/ThreadKeeper.h"

#include <atomic>
#include <thread>

namespace
{
std::atomic<int> pending{0};
}

void ThreadKeeper::keepUntilFinished(QThread *thread, std::function<void()> release)
{
    ++pending;
    std::thread([thread, release = std::move(release)]() mutable {
        if (thread)
            thread->wait();
        release();
        --pending;
    }).detach();
}

int ThreadKeeper::pendingCount()
{
    return pending.load();
}
