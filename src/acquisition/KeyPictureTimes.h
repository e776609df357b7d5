#pragma once
// How long an acquisition waits for the first key picture of a stream whose
// data comes: the key interval seen on the stream and a margin, and a minute
// and the margin where it is unknown (cameras in a "smart" or low-bit-rate
// mode send a key picture every 10 s to a minute). The cells' waits build on
// the same numbers.

#include <algorithm>
#include <cstdint>

namespace KeyPictureTimes
{
constexpr int64_t LongestKeyIntervalMs = 60000;
constexpr int64_t MarginMs = 2000;

// keyIntervalMs 0 or less: unknown; longestMs: the longest interval followed.
constexpr int64_t firstKeyPictureWaitMs(int64_t keyIntervalMs, int64_t longestMs = LongestKeyIntervalMs)
{
    return (keyIntervalMs > 0 ? std::min(keyIntervalMs, longestMs) : longestMs) + MarginMs;
}
} // namespace KeyPictureTimes
