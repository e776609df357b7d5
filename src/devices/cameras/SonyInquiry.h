#pragma once
// Readers of the lines of a Sony inquiry answer ("var Name=value" lines). Every reader
// stays inside the line it reads and reports whether a matching line was found.

#include "toolkit/core/String.h"

#include <cstdint>

namespace TkDevice
{

// The last "var ImageSize<n>=" line of the image: width and height. n = -1 reads image 1.
bool sonyImageSize(const char *answer, int image, int32_t *width, int32_t *height);
// The zoom position, third number of the last "var AbsolutePTZF" line.
bool sonyAbsoluteZoom(const char *answer, int32_t *zoom);
// The upper end of the zoom range, second number of the last "var ZoomMovementRange" line.
bool sonyZoomMovementRange(const char *answer, int32_t *range);

struct SonyPresetMatch {
    bool found = false;
    TkCore::String number; // the preset number text of the name, when found
    int32_t freeNumber = 1;
};
// Scans the "var PresetName" lines for name and for the lowest free number.
SonyPresetMatch sonyFindPreset(const char *answer, const TkCore::String &name);

} // namespace TkDevice
