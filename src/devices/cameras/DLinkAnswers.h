#pragma once
// Readers of D-Link CGI answers (stream information, PTZ position and abilities).
// Pure functions of the answer text, so they can be checked without a camera.

#include <cstddef>
#include <cstdint>

namespace TkDevice
{

// Profiles the camera's cache keeps; later entries of an answer are ignored.
constexpr int kDLinkMaxProfiles = 6;
// Bytes of a profile URL, terminator included.
constexpr size_t kDLinkProfileUrlSize = 128;
// Largest "vprofilenum" written to the properties.
constexpr int kDLinkMaxProfileCount = 64;

enum DLinkCodec {
    DLinkCodecNone = 0,
    DLinkCodecMjpeg = 1,
    DLinkCodecH264 = 2,
    DLinkCodecMpeg4 = 3,
};

enum DLinkPtzAbility {
    DLinkPtzPan = 1,
    DLinkPtzTilt = 2,
    DLinkPtzZoom = 4,
};

struct DLinkStreamProfile {
    int32_t valid = 0;
    int32_t number = 0;
    int32_t codec = DLinkCodecNone;
    char url[kDLinkProfileUrlSize] = {};
    int32_t width = 0;
    int32_t height = 0;
};

// Fills table (capacity entries at most) from a stream information answer; returns the count filled.
int parseDLinkStreamInfo(const char *body, DLinkStreamProfile *table, int capacity);

// Reads "p=", "t=" and "z=" lines; an output that no line gives is left as it is.
// Returns whether any of the three was given.
bool parseDLinkPtzPosition(const char *body, int32_t *pan, int32_t *tilt, int32_t *zoom);

// Ability bits from "ptz=" lines of an info answer.
int32_t parseDLinkPtzAbilities(const char *body);

// The optional sign and leading digits of text, saturated to the 32-bit range; 0 without digits.
int32_t dlinkLeadingInt(const char *text);

} // namespace TkDevice
