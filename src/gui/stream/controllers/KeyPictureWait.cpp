#include "gui/stream/controllers/KeyPictureWait.h"

#include <algorithm>

int64_t AdaptiveStream::switchTimeoutMs(int64_t keyIntervalMs)
{
    if (keyIntervalMs <= 0)
        return SwitchTimeoutDefaultMs;
    // Past the longest interval the sum would only grow: the bound holds anyway.
    return std::clamp(std::min(keyIntervalMs, LongestKeyIntervalMs) + SwitchTimeoutMarginMs, SwitchTimeoutMinMs,
                      SwitchTimeoutMaxMs);
}

int64_t AdaptiveStream::firstKeyPictureWaitMs(int64_t keyIntervalMs)
{
    return KeyPictureTimes::firstKeyPictureWaitMs(keyIntervalMs);
}

int64_t AdaptiveStream::twoKeyIntervalsMs(int64_t keyIntervalMs)
{
    constexpr int64_t MaxMs = 24000;
    if (keyIntervalMs <= 0)
        return SwitchTimeoutDefaultMs;
    if (keyIntervalMs > MaxMs)
        return MaxMs;
    return std::clamp(2 * keyIntervalMs + KeyPictureMarginMs, SwitchTimeoutMinMs, MaxMs);
}
