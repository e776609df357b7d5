#pragma once
// How long a cell waits for a key picture of a stream, from the key interval
// seen on it: a switch's wait for the new variant's first one, and a playing
// cell's before it says that its pictures do not decode.

#include <cstdint>

namespace AdaptiveStream
{
// A switch shows the new variant's first key picture within twice the longest
// key interval seen on it and this margin, bounded below and above; without a
// known interval the default. The wait counts from the session's start (its
// PLAY answered, or its first picture), held or not.
constexpr int64_t SwitchTimeoutMarginMs = 2000;
constexpr int64_t SwitchTimeoutMinMs = 4000;
constexpr int64_t SwitchTimeoutMaxMs = 24000;
constexpr int64_t SwitchTimeoutDefaultMs = 8000;
// keyIntervalMs 0 or less: unknown.
int64_t switchTimeoutMs(int64_t keyIntervalMs);
} // namespace AdaptiveStream
