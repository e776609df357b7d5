#pragma once
// Annex B byte streams: NAL units behind 00 00 01 start codes (a leading zero
// byte makes the four-byte form).

#include <cstddef>
#include <cstdint>

namespace AnnexB
{

// Offset of the first byte after the next start code found at or after from;
// size when there is none.
inline size_t nextUnit(const uint8_t *data, size_t size, size_t from)
{
    for (size_t i = from; i + 3 <= size; ++i) {
        if (data[i + 2] > 1) {
            // No start code can begin at i, i + 1 or i + 2.
            i += 2;
            continue;
        }
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1)
            return i + 3;
    }
    return size;
}

// Offset of the first NAL unit when the data begins with a start code, else 0.
inline size_t firstUnit(const uint8_t *data, size_t size)
{
    if (size >= 3 && data[0] == 0 && data[1] == 0 && data[2] == 1)
        return 3;
    if (size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 1)
        return 4;
    return 0;
}

} // namespace AnnexB
