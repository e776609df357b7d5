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

class DeviceContext;
class DeviceProperties;

// How a driver's stream selector reads the device's profile list.
struct ProfileVariantRules {
    // The profile a null or empty codec plays; null: the channel's largest.
    TkCore::String defaultSelector;
    // Profiles that name no channel serve every channel (the driver puts the
    // channel in the request apart from the selector, or not at all).
    bool unnamedOnEveryChannel = false;
};

// The variants of a video context's stream among the "device.profiles" of a
// property tree the caller holds locked. Ranked largest first by pixel count;
// a profile of unknown size keeps its place in the device's list (the loaders
// list a channel's main stream first), the known sizes are ranked in the
// places left. The configured selector is the ceiling: profiles ranked above
// it, of a known other encoding, or of a known size not below its own are
// left out. Empty when the configured selector names no profile of the channel.
StreamVariantList profileStreamVariants(const DeviceProperties &properties, const DeviceContext *context,
                                        const ProfileVariantRules &rules);

// The size of a resolution text as the drivers write it: "1920x1080", the same
// with a multiplication sign, or a name such as "VGA"; false and 0x0 otherwise.
bool streamVariantSize(const TkCore::String &text, int *width, int *height);

} // namespace TkDevice
