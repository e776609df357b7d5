#include "toolkit/core/Hex.h"

#include <cstdlib>
#include <cstring>

namespace TkCore
{

namespace
{
constexpr char kDigits[] = "0123456789ABCDEF";
} // namespace

char hexDigitHigh(unsigned char b)
{
    return kDigits[b >> 4];
}

char hexDigitLow(unsigned char b)
{
    return kDigits[b & 0x0F];
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

unsigned char hexDigitValue(char c)
{
    const int value = hexValue(c);
    return static_cast<unsigned char>(value < 0 ? 0 : value);
}

unsigned char hexPairToByte(char high, char low)
{
    return static_cast<unsigned char>((hexDigitValue(high) << 4) | hexDigitValue(low));
}

char *hexEncode(const unsigned char *data, unsigned len)
{
    if (!data || len == 0)
        return nullptr;
    char *text = static_cast<char *>(std::malloc(static_cast<size_t>(len) * 2 + 1));
    if (!text)
        return nullptr;
    for (unsigned i = 0; i < len; ++i) {
        text[2 * static_cast<size_t>(i)] = hexDigitHigh(data[i]);
        text[2 * static_cast<size_t>(i) + 1] = hexDigitLow(data[i]);
    }
    text[2 * static_cast<size_t>(len)] = '\0';
    return text;
}

char *hexEncodeWords(const uint16_t *values, unsigned count)
{
    if (!values || count == 0)
        return nullptr;
    char *text = static_cast<char *>(std::malloc(static_cast<size_t>(count) * 4 + 1));
    if (!text)
        return nullptr;
    char *p = text;
    for (unsigned i = 0; i < count; ++i) {
        uint16_t v = values[i];
        *p++ = kDigits[(v >> 12) & 0x0F];
        *p++ = kDigits[(v >> 8) & 0x0F];
        *p++ = kDigits[(v >> 4) & 0x0F];
        *p++ = kDigits[v & 0x0F];
    }
    *p = '\0';
    return text;
}

unsigned hexDecodeWords(const char *text, unsigned len, int16_t **out)
{
    unsigned count = len / 4;
    if (!out || !text || count == 0)
        return 0;
    int16_t *values = static_cast<int16_t *>(std::malloc(static_cast<size_t>(count) * sizeof(int16_t)));
    if (!values)
        return 0;
    for (unsigned i = 0; i < count; ++i) {
        const char *g = text + 4 * static_cast<size_t>(i);
        unsigned v = (unsigned(hexDigitValue(g[0])) << 12) | (unsigned(hexDigitValue(g[1])) << 8) |
                     (unsigned(hexDigitValue(g[2])) << 4) | unsigned(hexDigitValue(g[3]));
        values[i] = static_cast<int16_t>(static_cast<uint16_t>(v));
    }
    *out = values;
    return count;
}

unsigned char *hexDecode(const char *text, unsigned *len)
{
    if (len)
        *len = 0;
    if (!text)
        return nullptr;
    size_t count = std::strlen(text) / 2;
    if (count == 0)
        return nullptr;
    unsigned char *bytes = static_cast<unsigned char *>(std::malloc(count));
    if (!bytes)
        return nullptr;
    for (size_t i = 0; i < count; ++i)
        bytes[i] = hexPairToByte(text[2 * i], text[2 * i + 1]);
    if (len)
        *len = static_cast<unsigned>(count);
    return bytes;
}

unsigned char hexToFirstByte(const char *text)
{
    // Only the first pair matters; reading it directly equals decoding the
    // whole text and keeping the first byte.
    if (!text || !text[0] || !text[1])
        return 0;
    return hexPairToByte(text[0], text[1]);
}

} // namespace TkCore
