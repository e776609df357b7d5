#include "toolkit/core/Md5.h"

#include <bit>
#include <cstring>
#include <ostream>

namespace TkCore
{

namespace
{

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr int Shifts[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                            14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                            4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

constexpr uint32_t Constants[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

} // namespace

MD5::MD5()
{
    reset();
}

MD5::MD5(const String &text)
{
    reset();
    if (!text.isNull())
        update(text.c_str(), static_cast<unsigned>(text.length()));
    finish();
}

void MD5::reset()
{
    m_finished = false;
    m_count[0] = m_count[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    std::memset(m_block, 0, sizeof(m_block));
}

void MD5::transform(const unsigned char block[64])
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[4 * i]) | (uint32_t(block[4 * i + 1]) << 8) | (uint32_t(block[4 * i + 2]) << 16) |
               (uint32_t(block[4 * i + 3]) << 24);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        uint32_t next = b + std::rotl(a + f + Constants[i] + m[g], Shifts[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::update(const unsigned char *data, unsigned len)
{
    if (!data || len == 0)
        return;
    unsigned used = (m_count[0] >> 3) & 63;
    uint32_t bitsLow = static_cast<uint32_t>(len) << 3;
    m_count[0] += bitsLow;
    if (m_count[0] < bitsLow)
        ++m_count[1];
    m_count[1] += static_cast<uint32_t>(len >> 29);

    unsigned i = 0;
    if (used + len >= 64) {
        i = 64 - used;
        std::memcpy(m_block + used, data, i);
        transform(m_block);
        for (; i + 63 < len; i += 64)
            transform(data + i);
        used = 0;
    }
    std::memcpy(m_block + used, data + i, len - i);
}

void MD5::update(const char *data, unsigned len)
{
    update(reinterpret_cast<const unsigned char *>(data), len);
}

void MD5::finish()
{
    if (m_finished)
        return;
    unsigned char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<unsigned char>(m_count[i / 4] >> ((i & 3) * 8));
    unsigned used = (m_count[0] >> 3) & 63;
    unsigned padLength = used < 56 ? 56 - used : 120 - used;
    unsigned char padding[64] = {0x80};
    update(padding, padLength);
    update(length, 8);
    for (int i = 0; i < 16; ++i)
        m_digest[i] = static_cast<unsigned char>(m_state[i / 4] >> ((i & 3) * 8));
    std::memset(m_block, 0, sizeof(m_block));
    m_count[0] = m_count[1] = 0;
    m_finished = true;
}

String MD5::toHex() const
{
    if (!m_finished)
        return String("");
    static const char digits[] = "0123456789abcdef";
    char text[33];
    for (int i = 0; i < 16; ++i) {
        text[2 * i] = digits[m_digest[i] >> 4];
        text[2 * i + 1] = digits[m_digest[i] & 0x0F];
    }
    text[32] = '\0';
    return String(text);
}

std::ostream &operator<<(std::ostream &stream, const MD5 &md5)
{
    if (md5.isFinished())
        stream << md5.toHex().c_str();
    return stream;
}

String md5Hex(const String &text)
{
    return MD5(text).toHex();
}

} // namespace TkCore
