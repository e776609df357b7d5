#pragma once
// Cheap 32-bit shift-and-xor checksum of a byte string.

#include <cstdint>

namespace TkCore
{

class Hash
{
public:
    Hash() = default;
    virtual ~Hash() = default;

    // h = (h << 1) ^ b over the bytes, each taken as a sign-extended signed byte.
    static uint32_t compute(const char *data, int len);
};

} // namespace TkCore
