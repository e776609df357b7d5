#include "media/access/HttpHeaderLine.h"

#include <cctype>
#include <cstring>
#include <string>

namespace HttpHeaderLine
{

namespace
{

bool startsWithNoCase(const char *line, size_t length, const char *prefix)
{
    const size_t n = std::strlen(prefix);
    if (length < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int threeDigits(const char *p)
{
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

TkCore::String trimmedText(const char *begin, const char *end)
{
    while (begin < end && isSpace(*begin))
        ++begin;
    while (end > begin && isSpace(end[-1]))
        --end;
    return TkCore::String(begin, static_cast<int>(end - begin), TkCore::String::EncodingLatin1);
}

bool contains(const char *text, size_t length, const char *needle)
{
    return findNoCase(text, length, needle) >= 0;
}

const char Mask[] = "********";
// Headers whose values carry an authentication secret after a scheme name
// (kept: it tells what was asked or sent).
const char *const SchemeSecretHeaders[] = {"www-authenticate", "proxy-authenticate", "authorization",
                                           "proxy-authorization"};
// Headers whose values carry a session token after a cookie name (kept).
const char *const CookieHeaders[] = {"set-cookie", "set-cookie2", "cookie"};
// Headers whose whole value is secret (the next nonce of Digest).
const char *const WholeSecretHeaders[] = {"authentication-info", "proxy-authentication-info"};

template <size_t N> bool isOneOf(const char *name, size_t length, const char *const (&names)[N])
{
    for (const char *candidate : names) {
        if (std::strlen(candidate) == length && startsWithNoCase(name, length, candidate))
            return true;
    }
    return false;
}

} // namespace

std::string maskedForLog(const char *line, size_t length)
{
    if (!line)
        return {};
    size_t end = length;
    while (end > 0 && (line[end - 1] == '\r' || line[end - 1] == '\n'))
        --end;
    const char *colon = static_cast<const char *>(std::memchr(line, ':', end));
    if (!colon)
        return std::string(line, end);
    const char *nameEnd = colon;
    while (nameEnd > line && isSpace(nameEnd[-1]))
        --nameEnd;
    const size_t nameLength = static_cast<size_t>(nameEnd - line);
    const bool scheme = isOneOf(line, nameLength, SchemeSecretHeaders);
    const bool cookie = isOneOf(line, nameLength, CookieHeaders);
    if (!scheme && !cookie && !isOneOf(line, nameLength, WholeSecretHeaders))
        return std::string(line, end);

    const char *valueEnd = line + end;
    const char *value = colon + 1;
    while (value < valueEnd && (*value == ' ' || *value == '\t'))
        ++value;
    std::string out(line, static_cast<size_t>(value - line));
    const char *kept = value;
    if (scheme) {
        while (kept < valueEnd && !isSpace(*kept) && *kept != ',')
            ++kept;
        // A lone token may be the secret itself.
        if (kept == valueEnd)
            kept = value;
        else
            ++kept;
    } else if (cookie) {
        const char *p = value;
        while (p < valueEnd && *p != '=' && *p != ';')
            ++p;
        if (p < valueEnd && *p == '=')
            kept = p + 1;
    }
    out.append(value, static_cast<size_t>(kept - value));
    out.append(Mask);
    return out;
}

long findNoCase(const char *text, size_t length, const char *needle)
{
    const size_t n = std::strlen(needle);
    if (!text || n == 0 || length < n)
        return n == 0 ? 0 : -1;
    for (size_t i = 0; i + n <= length; ++i) {
        if (startsWithNoCase(text + i, length - i, needle))
            return static_cast<long>(i);
    }
    return -1;
}

Kind kindOf(const char *line, size_t length)
{
    if (!line)
        return Kind::Other;
    if (startsWithNoCase(line, length, "HTTP/"))
        return Kind::HttpStatus;
    if (startsWithNoCase(line, length, "RTSP/"))
        return Kind::RtspStatus;
    if (length > 0 && length <= 2) {
        bool onlyEnd = true;
        for (size_t i = 0; i < length; ++i)
            onlyEnd = onlyEnd && (line[i] == '\r' || line[i] == '\n');
        // "\r\n", or a bare "\n" from a server that ends lines with LF only.
        if (onlyEnd && line[length - 1] == '\n')
            return Kind::Closing;
    }
    return Kind::Other;
}

int statusOf(const char *line, size_t length, Kind kind)
{
    if (!line)
        return -1;
    size_t at = 0;
    if (kind == Kind::HttpStatus) {
        const void *space = std::memchr(line, ' ', length);
        if (!space)
            return -1;
        at = static_cast<size_t>(static_cast<const char *>(space) - line) + 1;
    } else if (kind == Kind::RtspStatus) {
        at = 9;
    } else {
        return -1;
    }
    if (at > length || length - at < 3)
        return -1;
    return threeDigits(line + at);
}

bool splitHeader(const char *line, size_t length, TkCore::String *name, TkCore::String *value)
{
    if (!line)
        return false;
    const char *end = line + length;
    const char *colon = static_cast<const char *>(std::memchr(line, ':', length));
    if (!colon)
        return false;
    const char *stop = colon + 1;
    while (stop < end && *stop != '\r' && *stop != '\n')
        ++stop;
    if (stop == end)
        return false; // no line end after the colon
    TkCore::String n = trimmedText(line, colon);
    if (n.isEmpty())
        return false;
    *name = n;
    *value = trimmedText(colon + 1, stop);
    return true;
}

bool contentTypeValue(const char *line, size_t length, const char **value, size_t *valueLength)
{
    static const char Marker[] = "content-type:";
    constexpr size_t MarkerLength = sizeof(Marker) - 1;
    if (!line || !contains(line, length, Marker))
        return false;
    // The marker fits, so the line holds at least 13 bytes.
    *value = line + MarkerLength;
    *valueLength = length - MarkerLength;
    return true;
}

ContentTypeChoice classifyContentType(const char *value, size_t length, bool repeating)
{
    ContentTypeChoice choice;
    auto setData = [&](uint32_t code) {
        choice.dataTypeKnown = true;
        choice.dataType = DataType::data(code);
        choice.contentType = 1;
    };
    if (contains(value, length, "multipart/")) {
        choice.contentType = 3;
    } else if (contains(value, length, "application/sdp")) {
        choice.contentType = 5;
    } else if (contains(value, length, "image/jpeg")) {
        choice.contentType = 1;
        choice.dataTypeKnown = true;
        choice.dataType = DataType::video(DataType::VideoJPEG);
    } else if (contains(value, length, "video/ACVS") || contains(value, length, "video/H264")) {
        choice.contentType = 3;
    } else if (!repeating) {
        choice.contentType = 2;
    } else if (contains(value, length, "text/xml")) {
        setData(DataType::DataTextXML);
    } else if (contains(value, length, "text/plain")) {
        setData(DataType::DataText);
    } else if (contains(value, length, "application/xml")) {
        setData(DataType::DataXML);
    } else if (contains(value, length, "application/json")) {
        setData(DataType::DataJSON);
    } else {
        choice.contentType = 1;
    }
    return choice;
}

TkCore::String safeHostFileName(const TkCore::String &host)
{
    if (host.isEmpty())
        return TkCore::String("_");
    std::string out(host.c_str());
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        const bool plain = std::isalnum(c) || c == '-' || c == '_' || (c == '.' && i > 0);
        if (!plain || c >= 0x80)
            out[i] = '_';
    }
    return TkCore::String(out.c_str());
}

} // namespace HttpHeaderLine
