#pragma once
// How long a cell and its acquisition wait for a key picture of a stream, from
// the key interval seen on it: a switch's wait for the new variant's first one,
// an attempt's before its picture watchdog gives it up, and a playing cell's
// before it says that its pictures do not decode. Cameras in a "smart" or
// low-bit-rate mode send a key picture every 10 s to a minute, and a client
// that joins such a stream waits up to one interval for its first picture.

#include "acquisition/KeyPictureTimes.h"

#include <cstdint>

namespace AdaptiveStream
{
// The longest key interval followed; a key picture awaited waits for the interval and this margin.
constexpr int64_t LongestKeyIntervalMs = KeyPictureTimes::LongestKeyIntervalMs;
constexpr int64_t KeyPictureMarginMs = KeyPictureTimes::MarginMs;
// A switch shows the new variant's first key picture within the longest key
// interval seen on it and the margin, bounded below and above; without a known
// interval the default, or the longer wait a variant earned by showing none in
// time (doubled each time up to the longest). The wait counts from the
// session's start (its PLAY answered, or its first picture), held or not.
constexpr int64_t SwitchTimeoutMarginMs = KeyPictureMarginMs;
constexpr int64_t SwitchTimeoutMinMs = 4000;
constexpr int64_t SwitchTimeoutMaxMs = LongestKeyIntervalMs + KeyPictureMarginMs;
constexpr int64_t SwitchTimeoutDefaultMs = 8000;
// Past this a cell that waits for a key picture says so.
constexpr int64_t KeyPictureNoticeMs = SwitchTimeoutMinMs;
// keyIntervalMs 0 or less: unknown.
int64_t switchTimeoutMs(int64_t keyIntervalMs);
// The wait of an attempt whose data comes for its first key picture: the interval and the margin, a minute and
// the margin when it is unknown.
int64_t firstKeyPictureWaitMs(int64_t keyIntervalMs);
// Twice the interval and the margin, within 4 s to 24 s (8 s unknown): after a key picture, how long pictures
// may stop decoding, and how long a variant's mark may still be its camera's going down.
int64_t twoKeyIntervalsMs(int64_t keyIntervalMs);
} // namespace AdaptiveStream
