#include "toolkit/core/Base64.h"

#include "toolkit/core/Log.h"

#include <string>

namespace TkCore
{

namespace
{

const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

bool isBase64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

int base64DigitValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

String base64Encode(const unsigned char *data, int len)
{
    if (!data || len <= 0)
        return String();
    std::string text;
    text.reserve((static_cast<size_t>(len) + 2) / 3 * 4);
    int i = 0;
    for (; i + 2 < len; i += 3) {
        uint32_t group = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += Alphabet[(group >> 6) & 63];
        text += Alphabet[group & 63];
    }
    if (len - i == 1) {
        uint32_t group = uint32_t(data[i]) << 16;
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += "==";
    } else if (len - i == 2) {
        uint32_t group = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += Alphabet[(group >> 6) & 63];
        text += '=';
    }
    return String(text.c_str(), static_cast<int>(text.size()), String::EncodingAscii);
}

uint32_t base64Decode(const String &text, ByteBuffer &out)
{
    const char *p = text.c_str();
    if (!p)
        return out.size();
    const int length = text.length();
    uint32_t group = 0;
    int digits = 0;
    unsigned char bytes[3];
    int i = 0;
    for (; i < length; ++i) {
        const char c = p[i];
        if (isSpace(c))
            continue; // wrapped lines
        const int value = base64DigitValue(c);
        if (value < 0) {
            if (c != '=')
                logDebug("[Base64] Decoding stopped at character 0x%02X (offset %d)", static_cast<unsigned char>(c), i);
            break;
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++digits == 4) {
            bytes[0] = static_cast<unsigned char>(group >> 16);
            bytes[1] = static_cast<unsigned char>(group >> 8);
            bytes[2] = static_cast<unsigned char>(group);
            out.append(bytes, 3);
            group = 0;
            digits = 0;
        }
    }
    // A final group of two digits holds one byte, of three two bytes; one digit holds none.
    if (digits == 2) {
        bytes[0] = static_cast<unsigned char>(group >> 4);
        out.append(bytes, 1);
    } else if (digits == 3) {
        bytes[0] = static_cast<unsigned char>(group >> 10);
        bytes[1] = static_cast<unsigned char>(group >> 2);
        out.append(bytes, 2);
    }
    return out.size();
}

} // namespace TkCore
