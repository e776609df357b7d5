/*
 * Stores and finds HTTP header fields and fills the bodies of requests and responses. A header
 * enters through setValue, which drops null or line-splitting texts before they reach the map,
 * while contains and value both read through lookup. The body setters empty the buffer first, so a
 * second call replaces the body instead of extending it.
 */
#include "toolkit/system/Http.h"

#include "toolkit/core/Log.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace TkCore
{

namespace
{

bool hasLineBreakOrNul(const String &text)
{
    // The loop runs on length() and not up to a terminator, so a NUL in the middle of the text is
    // found too.
    const char *p = text.c_str();
    for (int i = 0; i < text.length(); ++i)
        if (p[i] == '\r' || p[i] == '\n' || p[i] == '\0')
            return true;
    return false;
}

// The name as printable ASCII for a log line.
std::string printable(const String &text)
{
    std::string out;
    const char *p = text.c_str();
    for (int i = 0; i < text.length() && i < 64; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Four characters and the terminator: a line feed becomes \x0a.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

// Tries the exact name, then walks the whole map. With "Accept" and "accept" both stored, each
// finds its own value, while "ACCEPT" gets the first in map order, "Accept".
Map<String, String>::const_iterator HttpHeaders::lookup(const String &name) const
{
    auto it = m_map.find(name);
    if (it != m_map.end())
        return it;
    for (it = m_map.begin(); it != m_map.end(); ++it)
        if (it->first.equalsIgnoreCase(name))
            return it;
    return m_map.end();
}

bool HttpHeaders::contains(const String &name) const
{
    if (name.isNull())
        return false;
    return lookup(name) != m_map.end();
}

String HttpHeaders::value(const String &name) const
{
    if (name.isNull())
        return String();
    const auto it = lookup(name);
    return it == m_map.end() ? String() : it->second;
}

void HttpHeaders::setValue(const String &name, const String &value)
{
    if (name.isNull() || value.isNull())
        return;
    if (hasLineBreakOrNul(name) || hasLineBreakOrNul(value)) {
        // The value may be a credential: only the name is written.
        logWarning("[HttpHeaders] Refusing header with a line break or NUL: %s", printable(name).c_str());
        return;
    }
    m_map[name] = value;
}

void HttpRequest::setBody(const unsigned char *data, uint32_t length)
{
    m_body.clear();
    if (length != 0)
        m_body.append(data, length);
}

void HttpRequest::setBody(const char *data, uint32_t length)
{
    m_body.clear();
    if (length != 0)
        m_body.appendBytes(data, length);
}

void HttpResponse::setBody(const unsigned char *data, uint32_t length)
{
    m_body.clear();
    m_body.append(data, length);
}

void HttpResponse::setBody(const char *data, uint32_t length)
{
    m_body.clear();
    m_body.appendBytes(data, length);
}

} // namespace TkCore
