#include "toolkit/system/Url.h"

#include "toolkit/system/URLTools.h"

#include <cstring>
#include <string>

namespace TkCore
{

namespace
{

const char HexDigits[] = "0123456789abcdef";
const char Mask[] = "********";

// Query texts as given, except these bytes, which would change the URL's
// structure (end the item or the query, or split the line).
bool breaksStructure(unsigned char c, bool inKey)
{
    return c < 0x20 || c == '&' || c == '#' || c == ' ' || (inKey && c == '=');
}

void appendEscaped(String &out, const String &text, bool inKey)
{
    const char *p = text.c_str();
    const int n = text.length();
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (!breaksStructure(c, inKey))
            continue;
        if (i > start)
            out.append(String(p + start, i - start, text.encoding()));
        const char escaped[4] = {'%', HexDigits[c >> 4], HexDigits[c & 0x0f], '\0'};
        out.append(escaped);
        start = i + 1;
    }
    if (start == 0)
        out.append(text);
    else if (n > start)
        out.append(String(p + start, n - start, text.encoding()));
}

String piece(const char *text, int from, int to, int encoding)
{
    return String(text + from, to - from, encoding);
}

// Rule A (and B with lastPieceRule) of the query text: items from "k=v&k2".
void addQueryText(QueryItems &items, const String &query, bool toEnd)
{
    if (query.contains('&')) {
        const StringList pieces = query.split('&');
        for (const String &p : pieces) {
            const StringList parts = p.split('=');
            if (parts.size() == 2)
                items.set(parts[0], parts[1]);
            else if (parts.size() == 1 && toEnd)
                items.set(parts[0], String("", query.encoding()));
            else if (parts.size() < 2)
                items.set(p, String("", query.encoding()));
        }
    } else if (query.contains('=')) {
        const StringList parts = query.split('=');
        if (parts.size() == 2)
            items.set(parts[0], parts[1]);
        else if (parts.size() < 2)
            items.set(query, String("", query.encoding()));
    }
}

bool readPort(const String &text, int *port)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0 || value > 65535)
        return false;
    *port = value;
    return true;
}

// Names whose values are secrets though they hold none of the parts below.
const char *const SecretKeys[] = {"key", "apikey", "api_key", "auth", "authkey", "sessionkey", "sid"};
// Any name holding one of these, ASCII case folded ("security_password", "adminPwd", "x-api-token").
const char *const SecretKeyParts[] = {"pass", "pwd", "secret", "token"};

// A path that carries a request's query after a '?' (a stream's stored
// request URI) with the secret values of that query masked as the items are,
// up to a '#'.
String maskedPathQuery(const String &path)
{
    const char *p = path.c_str();
    const int n = path.length();
    const char *mark = static_cast<const char *>(std::memchr(p, '?', static_cast<size_t>(n)));
    if (!mark)
        return path;
    const int queryStart = static_cast<int>(mark - p) + 1;
    const char *fragment =
        static_cast<const char *>(std::memchr(p + queryStart, '#', static_cast<size_t>(n - queryStart)));
    const int queryEnd = fragment ? static_cast<int>(fragment - p) : n;
    String out = piece(p, 0, queryStart, path.encoding());
    int itemStart = queryStart;
    while (itemStart <= queryEnd) {
        int itemEnd = itemStart;
        while (itemEnd < queryEnd && p[itemEnd] != '&')
            ++itemEnd;
        int equals = itemStart;
        while (equals < itemEnd && p[equals] != '=')
            ++equals;
        if (equals + 1 < itemEnd && QueryItems::isSecretKey(piece(p, itemStart, equals, path.encoding()))) {
            out.append(piece(p, itemStart, equals + 1, path.encoding()));
            out.append(Mask);
        } else {
            out.append(piece(p, itemStart, itemEnd, path.encoding()));
        }
        if (itemEnd < queryEnd)
            out.append('&');
        itemStart = itemEnd + 1;
    }
    out.append(piece(p, queryEnd, n, path.encoding()));
    return out;
}

} // namespace

bool QueryItems::contains(const String &key) const
{
    if (key.isNull())
        return false;
    for (const QueryItem &item : m_items)
        if (item.key == key)
            return true;
    return false;
}

String QueryItems::value(const String &key) const
{
    if (key.isNull())
        return String();
    for (const QueryItem &item : m_items)
        if (item.key == key)
            return item.value;
    return String();
}

void QueryItems::set(const String &key, const String &value)
{
    if (key.isNull())
        return;
    for (QueryItem &item : m_items) {
        if (item.key == key) {
            item.value = value;
            return;
        }
    }
    m_items.append(QueryItem{key, value});
}

void QueryItems::append(const String &key, const String &value)
{
    if (key.isNull())
        return;
    m_items.append(QueryItem{key, value});
}

bool QueryItems::isSecretKey(const String &key)
{
    if (key.isEmpty())
        return false;
    std::string lower(key.c_str(), static_cast<size_t>(key.length()));
    for (char &c : lower)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    for (const char *part : SecretKeyParts)
        if (lower.find(part) != std::string::npos)
            return true;
    for (const char *secret : SecretKeys)
        if (lower == secret)
            return true;
    return false;
}

// mode 0: escaped where the structure needs it; 1: the same, secrets masked; 2: fully encoded.
String QueryItems::build(int mode) const
{
    String out("", String::EncodingAscii);
    for (const QueryItem &item : m_items) {
        if (item.key.isEmpty() && item.value.isEmpty())
            continue;
        if (!out.isEmpty())
            out.append('&');
        if (mode == 2) {
            out.append(URLTools::encode(item.key));
            if (!item.value.isEmpty()) {
                out.append('=');
                out.append(URLTools::encode(item.value));
            }
            continue;
        }
        appendEscaped(out, item.key, true);
        if (!item.value.isEmpty()) {
            out.append('=');
            if (mode == 1 && isSecretKey(item.key))
                out.append(Mask);
            else
                appendEscaped(out, item.value, false);
        }
    }
    return out;
}

String QueryItems::toString() const
{
    return build(0);
}

String QueryItems::toMaskedString() const
{
    return build(1);
}

String QueryItems::toEncodedString() const
{
    return build(2);
}

void Url::setPathAndQuery(const String &text)
{
    m_path = String("", String::EncodingAscii);
    m_items.clear();
    if (text.isEmpty())
        return;
    const StringList pieces = text.split('?');
    if (pieces.isEmpty())
        return;
    m_path = pieces[0];
    if (pieces.size() == 2)
        addQueryText(m_items, pieces[1], false);
}

String Url::toString(int options) const
{
    String out;
    if (!(options & NoScheme) && !m_scheme.isEmpty()) {
        out.append(m_scheme);
        out.append("://");
    }
    if ((options & NoAuthority) != NoAuthority) {
        if (!(options & NoUserInfo) && !m_userName.isEmpty()) {
            out.append((options & EncodeCredentials) ? URLTools::encode(m_userName) : m_userName);
            if (!(options & NoPassword) && !m_password.isEmpty()) {
                out.append(':');
                if (options & MaskPassword)
                    out.append(Mask);
                else
                    out.append((options & EncodeCredentials) ? URLTools::encode(m_password) : m_password);
            }
            out.append('@');
        }
        out.append(m_host);
        if (!(options & NoPort) && m_port != -1) {
            out.append(':');
            out.append(String::number(m_port));
        }
    }
    if (!(options & NoPath) && !m_path.isEmpty()) {
        if (!m_scheme.isEmpty() && m_scheme != "file" && m_path.at(0) != '/')
            out.append('/');
        // A file's name may hold a '?' that begins no query.
        out.append((options & MaskPassword) && m_scheme != "file" ? maskedPathQuery(m_path) : m_path);
        out.setEncoding(m_path.encoding());
    } else if (!out.isEmpty() && !(options & NoEmptyPathSlash)) {
        out.append('/');
    }
    if (!(options & NoQuery) && m_items.count() > 0) {
        out.append('?');
        out.append((options & MaskPassword) ? m_items.toMaskedString() : m_items.toString());
    } else if (options & EmptyQueryMark) {
        out.append('?');
    }
    return out;
}

Url Url::parse(const char *text, bool *error)
{
    return parse(String(text), error);
}

Url Url::parse(const String &source, bool *error)
{
    Url url;
    bool failed = false;
    if (source.isEmpty()) {
        if (error)
            *error = true;
        return url;
    }
    const char *text = source.c_str();
    const int n = source.length();
    const int enc = source.encoding();
    int mark = 0;
    int state = 0;
    int i = 0;
    while (i < n && state != 6) {
        const char c = text[i];
        switch (state) {
        case 0: // scheme
            if (c == ':' && i + 2 < n) {
                if (text[i + 1] == '/' && text[i + 2] == '/') {
                    url.m_scheme = piece(text, mark, i, enc);
                    mark = i + 3;
                    i = mark;
                    state = 1;
                } else {
                    i += text[i + 1] != '/' ? 2 : 3;
                }
                continue;
            }
            break;
        case 1: { // user information: up to the last '@' of the authority
            int end = mark;
            while (end < n && text[end] != '/' && text[end] != '?' && text[end] != '#')
                ++end;
            int at = -1;
            for (int k = end - 1; k >= mark; --k) {
                if (text[k] == '@') {
                    at = k;
                    break;
                }
            }
            if (at >= 0) {
                const String info = piece(text, mark, at, enc);
                const StringList parts = info.split(':');
                if (parts.size() <= 2) {
                    if (parts.size() == 2) {
                        url.m_userName = parts[0];
                        url.m_password = parts[1];
                    } else {
                        url.m_userName = info;
                    }
                    mark = at + 1;
                }
            }
            i = mark;
            state = 2;
            continue;
        }
        case 2: // host
            if (c == '/' || c == ':' || c == '?' || c == '#') {
                url.m_host = piece(text, mark, i, enc);
                mark = c == '/' ? i : i + 1;
                state = c == '/' ? 4 : c == ':' ? 3 : c == '?' ? 5 : 6;
            }
            break;
        case 3: // port
            if (c == '/' || c == '?' || c == '#') {
                int port = -1;
                if (readPort(piece(text, mark, i, enc), &port)) {
                    url.m_port = port;
                    mark = c == '/' ? i : i + 1;
                    state = c == '/' ? 4 : c == '?' ? 5 : 6;
                } else {
                    url.m_port = -1;
                    failed = true;
                }
            }
            break;
        case 4: // path
            if (c == '?' || c == '#') {
                url.m_path = piece(text, mark, i, enc);
                mark = i + 1;
                state = c == '?' ? 5 : 6;
            }
            break;
        case 5: // query
            if (c == '#') {
                addQueryText(url.m_items, piece(text, mark, i, enc), false);
                mark = i + 1;
                state = 6;
            }
            break;
        }
        ++i;
    }
    if (state == 1) { // authority ran to the end right after "://"
        state = 2;
    }
    if (!failed) {
        switch (state) {
        case 2:
            url.m_host = piece(text, mark, n, enc);
            break;
        case 3: {
            int port = -1;
            if (readPort(piece(text, mark, n, enc), &port)) {
                url.m_port = port;
            } else {
                url.m_port = -1;
                failed = true;
            }
            break;
        }
        case 4:
            url.m_path = piece(text, mark, n, enc);
            break;
        case 5:
            addQueryText(url.m_items, piece(text, mark, n, enc), true);
            break;
        default:
            break;
        }
    }
    if (url.m_scheme.isEmpty() || url.m_host.isEmpty())
        failed = true;
    if (error)
        *error = failed;
    return url;
}

bool Url::setUrl(const String &text)
{
    bool error = true;
    Url parsed = parse(text, &error);
    if (error)
        return false;
    *this = parsed;
    return true;
}

Url Url::fromString(const String &text)
{
    bool error = true;
    Url parsed = parse(text, &error);
    return error ? Url() : parsed;
}

} // namespace TkCore
