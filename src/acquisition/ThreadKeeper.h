#pragma once
// Every wait for a thread is bounded. A thread that outlives its bound must
// still never be destroyed while it runs: it is handed here with whatever
// keeps it (a deleter, a shared pointer in the release function), and
// released once it finished.

#include <QThread>

#include <functional>

namespace ThreadKeeper
{
// release runs after thread has finished, in a helper thread.
void keepUntilFinished(QThread *thread, std::function<void()> release);
// Threads handed over and not yet released.
int pendingCount();
} // namespace ThreadKeeper
