#pragma once
// The shutdown's bounded wait for a service thread. A thread still running
// when the bound expires is never destroyed while it runs: the caller's
// reference goes, with the thread, to ThreadKeeper, which releases it once the
// thread has finished (and the entry point then ends the process instead of
// starting another run).

#include "acquisition/ThreadKeeper.h"

#include <QSharedPointer>
#include <QThread>

namespace ThreadEnd
{

inline constexpr unsigned long DefaultWaitMsecs = 15000;

unsigned long waitMsecs();
// Tests shorten it; 0 restores the default.
void setWaitMsecs(unsigned long msecs);

// Waits for the thread (already told to end) and drops the reference; true
// when it ended in time. 'name' names it in the critical line.
template <class Thread> bool endThread(QSharedPointer<Thread> &thread, const char *name)
{
    if (!thread)
        return true;
    const unsigned long bound = waitMsecs();
    if (!thread->wait(bound)) {
        qCritical("[Main] The %s did not end in %lu ms; it is kept until it ends", name, bound);
        QSharedPointer<Thread> last = thread;
        thread.reset();
        ThreadKeeper::keepUntilFinished(last.data(), [last]() mutable { last.reset(); });
        return false;
    }
    thread.reset();
    return true;
}

} // namespace ThreadEnd
