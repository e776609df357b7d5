#pragma once
// SHA-1 (FIPS 180-1) over data fed in pieces; digests are written as 40
// lower-case hex digits.

#include "toolkit/core/String.h"

#include <cstdint>

namespace TkCore
{

struct SHA1Context {
    uint32_t state[5];
    uint32_t count[2]; // message bits, low word first
    unsigned char buffer[64];
};

void sha1Init(SHA1Context *context);
void sha1Update(SHA1Context *context, const char *data, unsigned len);
// Pads, writes the 20 digest bytes and wipes the context.
void sha1Final(unsigned char digest[20], SHA1Context *context);
void sha1Transform(uint32_t state[5], const unsigned char block[64]);
// One-shot: 20 digest bytes followed by a zero byte.
void sha1(unsigned char out[21], const char *data, int len);

class SHA1
{
public:
    SHA1();
    SHA1(const SHA1 &) = delete;
    SHA1 &operator=(const SHA1 &) = delete;
    virtual ~SHA1();

    // The first update after construction or a finish starts a new digest.
    void update(const char *data, int len);
    // Ends the digest; the caller frees the malloc'd 40-digit text.
    char *finishHex();
    // The raw digest of the last finish, zero-terminated.
    const unsigned char *digest() const { return m_digest; }

    static String hash(const char *data, int len);

private:
    SHA1Context *m_context = nullptr;
    unsigned char m_digest[21] = {};
};

} // namespace TkCore
