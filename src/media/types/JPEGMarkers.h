#pragma once
// Reading JPEG marker segments (ITU-T T.81) within the bounds of the data.

#include <cstddef>
#include <cstdint>

namespace JPEGMarkers
{

enum Code : uint8_t {
    SOF0 = 0xC0,
    SOF2 = 0xC2,
    SOI = 0xD8,
    EOI = 0xD9,
    SOS = 0xDA,
    APP0 = 0xE0,
    APP13 = 0xED,
    COM = 0xFE,
};

// SOF0 fields as offsets from the marker.
constexpr size_t SofHeightOffset = 5;
constexpr size_t SofWidthOffset = 7;
constexpr size_t SofMinSize = 9;

inline uint16_t read16(const uint8_t *p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

// At a 0xFF at pos, passes the fill bytes (further 0xFF) that may stand before
// a marker code; pos is left on the last 0xFF. False when the data end there.
inline bool skipFill(const uint8_t *data, size_t size, size_t &pos)
{
    while (pos + 1 < size && data[pos + 1] == 0xFF)
        ++pos;
    return pos + 1 < size;
}

// Total bytes of the segment whose marker is at pos (2 + its length field), or
// 0 when the length field is cut off, counts less than itself or runs past the end.
inline size_t segmentSize(const uint8_t *data, size_t size, size_t pos)
{
    if (size < 4 || pos > size - 4)
        return 0;
    const size_t length = read16(data + pos + 2);
    if (length < 2 || length > size - pos - 2)
        return 0;
    return 2 + length;
}

} // namespace JPEGMarkers
