/*
 * Holds one process-wide wait in milliseconds, atomic so that threads can share it; setting 0
 * restores the default.
 */
#include "app/ThreadEnd.h"

#include <atomic>

namespace
{
std::atomic<unsigned long> g_waitMsecs{ThreadEnd::DefaultWaitMsecs};
}

namespace ThreadEnd
{

unsigned long waitMsecs()
{
    return g_waitMsecs.load();
}

void setWaitMsecs(unsigned long msecs)
{
    g_waitMsecs.store(msecs == 0 ? DefaultWaitMsecs : msecs);
}

} // namespace ThreadEnd
