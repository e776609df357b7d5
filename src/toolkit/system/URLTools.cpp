#include "toolkit/system/URLTools.h"

#include "toolkit/core/Hex.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace
{

const char HexDigits[] = "0123456789abcdef";

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

char *URLTools::encode(const char *text)
{
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text);
    char *out = static_cast<char *>(std::malloc(n * 3 + 1));
    if (!out)
        return nullptr;
    char *w = out;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        if (isUnreserved(*p)) {
            *w++ = static_cast<char>(*p);
        } else if (*p == ' ') {
            *w++ = '+';
        } else {
            *w++ = '%';
            *w++ = HexDigits[*p >> 4];
            *w++ = HexDigits[*p & 0x0f];
        }
    }
    *w = '\0';
    return out;
}

TkCore::String URLTools::encode(const TkCore::String &text)
{
    if (text.isNull())
        return TkCore::String();
    return TkCore::String::adopt(encode(text.c_str()), TkCore::String::EncodingAscii);
}

char *URLTools::decode(const char *text)
{
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text);
    char *out = static_cast<char *>(std::malloc(n + 1));
    if (!out)
        return nullptr;
    char *w = out;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        if (*p == '+') {
            *w++ = ' ';
            ++p;
        } else if (*p == '%') {
            if (p[1] == '\0')
                break; // a trailing '%' ends the text
            if (p[2] == '\0') {
                ++p; // the lone byte after '%' is read as itself
                continue;
            }
            const int high = TkCore::hexValue(static_cast<char>(p[1]));
            const int low = TkCore::hexValue(static_cast<char>(p[2]));
            if (high < 0 || low < 0) {
                // Not an escape: the '%' stays and the next bytes are read as they are.
                *w++ = static_cast<char>(*p++);
                continue;
            }
            *w++ = static_cast<char>(high * 16 + low);
            p += 3;
        } else {
            *w++ = static_cast<char>(*p++);
        }
    }
    *w = '\0';
    return out;
}

TkCore::String URLTools::decode(const TkCore::String &text)
{
    if (text.isNull())
        return TkCore::String();
    return TkCore::String::adopt(decode(text.c_str()), TkCore::String::EncodingAscii);
}

namespace TkCore
{

String unescapeXmlEntities(const String &text)
{
    if (text.isNull())
        return String();
    return text.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&apos;", "'")
        .replace("&amp;", "&");
}

} // namespace TkCore
