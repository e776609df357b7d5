#pragma once
// Little-endian fields of RIFF files (AVI, WAV), written into place or appended.

#include <cstdint>
#include <vector>

namespace RiffBytes
{

inline void putLe16(uint8_t *out, uint16_t v)
{
    out[0] = uint8_t(v);
    out[1] = uint8_t(v >> 8);
}

inline void putLe32(uint8_t *out, uint32_t v)
{
    putLe16(out, uint16_t(v));
    putLe16(out + 2, uint16_t(v >> 16));
}

inline void appendLe16(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void appendLe32(std::vector<uint8_t> &out, uint32_t v)
{
    appendLe16(out, uint16_t(v));
    appendLe16(out, uint16_t(v >> 16));
}

} // namespace RiffBytes
