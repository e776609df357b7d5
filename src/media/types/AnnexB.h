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

// What a key-frame test makes of one unit.
enum class Verdict { Next, Key, NotKey };

// No key frame is shorter: a start code and a two-byte header (H.265), or an
// SPS and an IDR unit behind start codes (H.264).
constexpr size_t MinKeyFrameSize = 5;

// The walk shared by the H.264 and H.265 key-frame tests: the frame must begin
// with a start code; judge(header) sees each unit whose headerSize bytes are
// all present, in order, until it answers Key or NotKey. Running out of units
// (or meeting a cut header) means not key.
template <typename Judge> bool isKeyFrameWalk(const uint8_t *data, size_t size, size_t headerSize, Judge &&judge)
{
    if (!data || size < MinKeyFrameSize)
        return false;
    size_t pos = firstUnit(data, size);
    if (pos == 0)
        return false;
    while (pos + headerSize <= size) {
        switch (judge(data + pos)) {
        case Verdict::Key:
            return true;
        case Verdict::NotKey:
            return false;
        case Verdict::Next:
            break;
        }
        pos = nextUnit(data, size, pos + 1);
    }
    return false;
}

} // namespace AnnexB
