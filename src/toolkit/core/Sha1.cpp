/*
 * Computes SHA-1 digests, in one call or from data fed in pieces. The context carries the chaining
 * state, the bit count and the bytes of an unfinished block from one update to the next;
 * sha1Transform folds each full 64-byte block into the state. Final pads through the same update
 * path and then clears the context, so another init must come before any reuse. The SHA1 class
 * creates its context on demand and drops it when the digest is finished.
 */
#include "toolkit/core/Sha1.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace TkCore
{

namespace
{

// The caller owns the result and releases it with std::free; null means the allocation failed.
// Each byte gives two digits, high half first, so 20 bytes take 41 characters with the terminator.
char *lowerHex(const unsigned char *bytes, int count)
{
    static const char digits[] = "0123456789abcdef";
    char *text = static_cast<char *>(std::malloc(static_cast<size_t>(count) * 2 + 1));
    if (!text)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    text[count * 2] = '\0';
    return text;
}

} // namespace

void sha1Transform(uint32_t state[5], const unsigned char block[64])
{
    uint32_t w[80];
    // Words are assembled most significant byte first, so the digest does not depend on the
    // machine's byte order.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t(block[4 * i]) << 24) | (uint32_t(block[4 * i + 1]) << 16) | (uint32_t(block[4 * i + 2]) << 8) |
               uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        uint32_t t = std::rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void sha1Init(SHA1Context *context)
{
    context->state[0] = 0x67452301;
    context->state[1] = 0xEFCDAB89;
    context->state[2] = 0x98BADCFE;
    context->state[3] = 0x10325476;
    context->state[4] = 0xC3D2E1F0;
    context->count[0] = context->count[1] = 0;
    std::memset(context->buffer, 0, sizeof(context->buffer));
}

void sha1Update(SHA1Context *context, const char *data, unsigned len)
{
    if (!data || len == 0)
        return;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data);
    // Bytes already waiting in the buffer, derived from the bit count: after 100 bytes it is 800,
    // 800 >> 3 is 100, and 100 & 63 leaves 36, so 28 more complete the block.
    unsigned used = (context->count[0] >> 3) & 63;
    uint32_t bitsLow = static_cast<uint32_t>(len) << 3;
    context->count[0] += bitsLow;
    // A sum smaller than the amount added means the low word wrapped and a carry is due.
    if (context->count[0] < bitsLow)
        ++context->count[1];
    context->count[1] += static_cast<uint32_t>(len >> 29);

    unsigned i = 0;
    if (used + len >= 64) {
        i = 64 - used;
        std::memcpy(context->buffer + used, bytes, i);
        sha1Transform(context->state, context->buffer);
        for (; i + 63 < len; i += 64)
            sha1Transform(context->state, bytes + i);
        used = 0;
    }
    std::memcpy(context->buffer + used, bytes + i, len - i);
}

void sha1Final(unsigned char digest[20], SHA1Context *context)
{
    unsigned char length[8];
    // Saved before the padding, which goes through sha1Update and changes the count.
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<unsigned char>(context->count[i < 4 ? 1 : 0] >> ((3 - (i & 3)) * 8));
    static const char pad = static_cast<char>(0x80);
    static const char zero = 0;
    sha1Update(context, &pad, 1);
    // Pads to byte 56 of a block, leaving 8 for the length: a 3-byte message gets 0x80 and 52
    // zeros, a 56-byte one 0x80 and 63 zeros, ending in a second block.
    while ((context->count[0] & 504) != 448)
        sha1Update(context, &zero, 1);
    sha1Update(context, reinterpret_cast<const char *>(length), 8);
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<unsigned char>(context->state[i >> 2] >> ((3 - (i & 3)) * 8));
    std::memset(context, 0, sizeof(*context));
}

void sha1(unsigned char out[21], const char *data, int len)
{
    SHA1Context context;
    sha1Init(&context);
    if (len > 0)
        sha1Update(&context, data, static_cast<unsigned>(len));
    sha1Final(out, &context);
    out[20] = 0;
}

SHA1::SHA1() = default;

SHA1::~SHA1()
{
    delete m_context;
}

void SHA1::update(const char *data, int len)
{
    if (!m_context) {
        m_context = new SHA1Context;
        sha1Init(m_context);
    }
    if (len > 0)
        sha1Update(m_context, data, static_cast<unsigned>(len));
}

char *SHA1::finishHex()
{
    if (!m_context) {
        // Nothing fed: the digest of the empty input.
        m_context = new SHA1Context;
        sha1Init(m_context);
    }
    sha1Final(m_digest, m_context);
    m_digest[20] = 0;
    delete m_context;
    m_context = nullptr;
    return lowerHex(m_digest, 20);
}

String SHA1::hash(const char *data, int len)
{
    unsigned char digest[21];
    sha1(digest, data, len);
    return String::adopt(lowerHex(digest, 20));
}

} // namespace TkCore
