#include "acquisition/render/VideoOutputParams.h"

#include <atomic>

namespace
{
std::atomic<uint32_t> g_videoOutputFlags{0};
} // namespace

void setVideoOutputFlags(uint32_t flags)
{
    g_videoOutputFlags.store(flags, std::memory_order_relaxed);
}

uint32_t videoOutputFlags()
{
    return g_videoOutputFlags.load(std::memory_order_relaxed);
}
