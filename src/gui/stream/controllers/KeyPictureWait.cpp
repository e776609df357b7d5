#include "gui/stream/controllers/KeyPictureWait.h"

#include <algorithm>

int64_t AdaptiveStream::switchTimeoutMs(int64_t keyIntervalMs)
{
    if (keyIntervalMs <= 0)
        return SwitchTimeoutDefaultMs;
    // Past a sane interval the sum would overflow: the bound holds anyway.
    if (keyIntervalMs > SwitchTimeoutMaxMs)
        return SwitchTimeoutMaxMs;
    return std::clamp(2 * keyIntervalMs + SwitchTimeoutMarginMs, SwitchTimeoutMinMs, SwitchTimeoutMaxMs);
}
