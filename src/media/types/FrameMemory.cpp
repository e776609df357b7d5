/*
 * Keeps one process-wide hook in an atomic pointer and forwards each report to it.
 */
#include "media/types/FrameMemory.h"

#include <atomic>

namespace
{
std::atomic<MemoryAccountingCallback> memoryCallback{nullptr};
}

void setMemoryAccountingCallback(MemoryAccountingCallback callback)
{
    memoryCallback.store(callback, std::memory_order_release);
}

void reportFrameMemory(int32_t kind, int32_t countDelta, int64_t byteDelta)
{
    // Loaded once into a local, so a hook removed between test and call is not called as null.
    if (MemoryAccountingCallback callback = memoryCallback.load(std::memory_order_acquire))
        callback(kind, countDelta, byteDelta);
}
