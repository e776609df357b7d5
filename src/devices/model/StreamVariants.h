#pragma once
// The variants of a configured stream that a device can send instead of it:
// the same channel, credentials and access settings, only the driver's own
// stream selector (and, for some brands, the requested size) replaced.

#include "toolkit/core/String.h"

#include <vector>

namespace TkDevice
{

struct StreamVariant {
    static constexpr int AudioUnknown = -1;
    static constexpr int AudioNone = 0;
    static constexpr int AudioPresent = 1;

    // What the context's codec() becomes; null stands for the driver's default
    // selector (the channel's largest stream).
    TkCore::String selector;
    // The profile's name or id, for the log.
    TkCore::String name;
    // 0x0 when the size is not known before a play.
    int width = 0;
    int height = 0;
    // "H264", "H265", "JPEG", ... as the device names it; empty when unknown.
    TkCore::String encoding;
    int audio = AudioUnknown;
    // A size that goes with the selector in the request (for example
    // "640x360"); empty when the selector alone chooses the stream.
    TkCore::String resolution;

    bool sizeKnown() const { return width > 0 && height > 0; }
    long long pixels() const { return static_cast<long long>(width) * height; }
};

// Largest first. When not empty, the first entry is the configured stream
// itself, the ceiling: nothing ranked above it is ever listed.
using StreamVariantList = std::vector<StreamVariant>;

} // namespace TkDevice
