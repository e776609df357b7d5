/*
 * Parses the text side of an RTSP connection: URLs, message heads, Transport and Session values,
 * Base64 parameter sets, and a byte stream that mixes messages with "$" frames. The value parsers
 * keep no parsing state between calls; they cut string views with trim, iequals and parseInteger
 * and report bad input by an empty optional or false. RtspStreamReader is the stateful part: bytes
 * go in through feed, and next is called until it gives None or Error. It gathers header lines
 * into one block, passes that to parseMessageHead, then uses Content-Length to know how much body
 * to wait for.
 */
#include "media/access/rtsp/RtspText.h"
#include "toolkit/core/Base64.h"
#include "toolkit/system/URLTools.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace TvRtsp
{

namespace
{

// Takes both the standard alphabet ('+', '/') and the URL variant ('-', '_'), even mixed in one
// text. The result is 0 to 63, or -1 for a character outside both, '=' included.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    return -1;
}

// User information of a URL: "%xx" is one byte, while '+' and a '%' without two hex digits stand for
// themselves. The toolkit's decoding reads '+' as a space and any two bytes after '%' as an escape, so
// those bytes (and a NUL, which would end its text) go to it escaped.
std::string percentDecode(std::string_view s)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(s.size() + 8);
    size_t escapes = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // The casts to uint8_t matter: isxdigit is undefined for negative values, which a plain
        // char above 127 may have.
        if (c == '%' && i + 2 < s.size() && std::isxdigit(uint8_t(s[i + 1])) && std::isxdigit(uint8_t(s[i + 2]))) {
            escaped.append(s.substr(i, 3));
            i += 2;
        } else if (c == '%' || c == '+' || c == '\0') {
            escaped += '%';
            // High nibble first, then low: '+' is 0x2B and becomes "%2B".
            escaped += digits[uint8_t(c) >> 4];
            escaped += digits[uint8_t(c) & 15];
        } else {
            escaped += c;
            continue;
        }
        // Counts both the escapes copied through and the ones made here, as each shrinks by two
        // bytes in decoding. "a+%40" becomes "a%2B%40", 7 bytes with 2 escapes, so 3 bytes come
        // out: "a+@". Taking the length from this count keeps a decoded NUL inside the result.
        ++escapes;
    }
    char *decoded = URLTools::decode(escaped.c_str());
    if (!decoded)
        return std::string();
    // Every escape is three bytes that became one.
    std::string out(decoded, escaped.size() - 2 * escapes);
    std::free(decoded);
    return out;
}

// Reads "a-b" or a single "a", each part within 0 to 65535. On failure a may already be
// overwritten, so callers must drop both values when this returns false.
bool parsePortPair(std::string_view v, int &a, int &b)
{
    size_t dash = v.find('-');
    auto first = parseInteger(trim(v.substr(0, dash)));
    if (!first || *first < 0 || *first > 65535)
        return false;
    a = int(*first);
    if (dash == std::string_view::npos) {
        // A single port implies the next one for the second channel: "5000" gives 5000 and 5001.
        // 65535 has no successor, so b becomes -1, the same value TransportInfo uses for "not
        // given".
        b = a + 1 <= 65535 ? a + 1 : -1;
        return true;
    }
    auto second = parseInteger(trim(v.substr(dash + 1)));
    if (!second || *second < 0 || *second > 65535)
        return false;
    b = int(*second);
    return true;
}
} // namespace

std::string base64Encode(std::string_view data)
{
    TkCore::String text =
        TkCore::base64Encode(reinterpret_cast<const unsigned char *>(data.data()), static_cast<int>(data.size()));
    // Building a std::string from a null pointer is undefined, so a null c_str() is turned into
    // empty text.
    return std::string(text.c_str() ? text.c_str() : "");
}

std::optional<std::string> base64Decode(std::string_view text)
{
    std::string out;
    // acc may shift its oldest bits out at the top without harm, since at most the low 12 bits are
    // still needed at any moment.
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = base64Value(c);
        // Once a '=' was seen, only more '=' or white space may follow. The number of '=' is not
        // checked, so unpadded text decodes as well.
        if (v < 0 || padding)
            return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // Each character adds 6 bits and a byte leaves as soon as 8 are there. "TWE=" gives 19,
        // 22, 4: after two characters 12 bits yield 'M' and 4 stay, after the third 10 bits yield
        // 'a' and 2 stay. Bits left at the end are dropped.
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xFF);
        }
    }
    return out;
}

std::vector<std::string> parseSPropParameterSets(std::string_view value)
{
    std::vector<std::string> records;
    size_t start = 0;
    // "<=" lets start equal the size after a trailing comma; that last item is empty and is
    // skipped like any other empty one.
    while (start <= value.size()) {
        size_t comma = value.find(',', start);
        std::string_view item =
            trim(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!item.empty()) {
            auto decoded = base64Decode(item);
            if (decoded && !decoded->empty())
                records.push_back(std::move(*decoded));
        }
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return records;
}

std::vector<std::string> parseH265SPropParameterSets(std::string_view vps, std::string_view sps, std::string_view pps)
{
    std::vector<std::string> records;
    for (std::string_view value : {vps, sps, pps})
        for (std::string &r : parseSPropParameterSets(value))
            records.push_back(std::move(r));
    return records;
}

std::string toLower(std::string_view s)
{
    // Works byte by byte, and the cast to unsigned char is needed because tolower is undefined for
    // negative values other than EOF.
    std::string out(s);
    for (char &c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool iequals(std::string_view a, std::string_view b)
{
    // The sizes must be compared first: this form of std::equal reads as many bytes from b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool istartsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

// Returns a view into the caller's text, so the result must not outlive the storage behind s.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::optional<long long> parseInteger(std::string_view s)
{
    long long v = 0;
    if (s.empty())
        return std::nullopt;
    // from_chars takes no leading '+' or white space and reports overflow as an error, which is
    // why callers trim first. A minus sign is accepted, so callers that need a non-negative number
    // check the range themselves.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<double> parseDecimal(std::string_view s)
{
    if (s.empty() || s.size() > 64)
        return std::nullopt;
    // Created once and kept for the life of the process. With the process locale instead, a
    // decimal comma setting would make "1.5" stop at the dot and fail the whole-text check below.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    // strtod_l needs text that ends in NUL, which a string_view does not promise.
    std::string text(s);
    char *end = nullptr;
    double v = strtod_l(text.c_str(), &end, cLocale);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return v;
}

std::optional<RtspUrl> parseRtspUrl(std::string_view url)
{
    RtspUrl out;
    size_t sep = url.find("://");
    if (sep == std::string_view::npos)
        return std::nullopt;
    out.scheme = toLower(url.substr(0, sep));
    if (out.scheme != "rtsp")
        return std::nullopt;
    std::string_view rest = url.substr(sep + 3);
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    out.path = slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash));
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        std::string_view info = authority.substr(0, at);
        authority = authority.substr(at + 1);
        size_t colon = info.find(':');
        out.user = percentDecode(info.substr(0, colon));
        if (colon != std::string_view::npos)
            out.password = percentDecode(info.substr(colon + 1));
        out.hasUserInfo = true;
    }
    std::string_view portText;
    // An IPv6 host is full of colons, so brackets mark its end; after "]" only nothing or ":port"
    // is accepted.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        out.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        size_t colon = authority.rfind(':');
        out.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos)
            portText = authority.substr(colon + 1);
    }
    if (out.host.empty())
        return std::nullopt;
    if (!portText.empty()) {
        auto port = parseInteger(portText);
        if (!port || *port <= 0 || *port > 65535)
            return std::nullopt;
        out.port = uint16_t(*port);
    }
    return out;
}

std::string stripUserInfo(std::string_view url)
{
    size_t sep = url.find("://");
    if (sep == std::string_view::npos)
        return std::string(url);
    size_t start = sep + 3;
    size_t end = url.find('/', start);
    std::string_view authority = url.substr(start, end == std::string_view::npos ? end : end - start);
    // Must pick the same '@' as parseRtspUrl, the last one before the path; stopping at the first
    // would leave part of a password that contains '@' in the result.
    size_t at = authority.rfind('@');
    if (at == std::string_view::npos)
        return std::string(url);
    // at counts from the start of the authority, hence start + at + 1 to continue just after the
    // '@'. Text without "://" or user information comes back unchanged.
    return std::string(url.substr(0, start)) + std::string(url.substr(start + at + 1));
}

// The pointer refers into this message and goes stale when headers is changed or the message is
// moved or destroyed.
const std::string *RtspMessage::header(std::string_view name) const
{
    for (const HeaderField &h : headers)
        if (iequals(h.name, name))
            return &h.value;
    return nullptr;
}

std::optional<unsigned> RtspMessage::cseq() const
{
    const std::string *v = header("CSeq");
    if (!v)
        return std::nullopt;
    auto n = parseInteger(trim(*v));
    // Limits the value to 32 bits so that the cast to unsigned loses nothing; a malformed number
    // looks the same to the caller as a missing header.
    if (!n || *n < 0 || *n > 0xFFFFFFFFLL)
        return std::nullopt;
    return unsigned(*n);
}

bool parseMessageHead(std::string_view head, RtspMessage &message, std::string &error)
{
    // Clears whatever the caller's object held before. After a false return it may be partly
    // filled, and error says why.
    message = RtspMessage();
    size_t lineEnd = head.find('\n');
    std::string_view first = trim(head.substr(0, lineEnd));
    if (istartsWith(first, "RTSP/")) {
        message.isResponse = true;
        size_t sp = first.find(' ');
        if (sp == std::string_view::npos) {
            error = "malformed status line";
            return false;
        }
        std::string_view rest = trim(first.substr(sp + 1));
        size_t sp2 = rest.find(' ');
        auto code = parseInteger(rest.substr(0, sp2));
        if (!code || *code < 100 || *code > 999) {
            error = "malformed status code";
            return false;
        }
        message.statusCode = int(*code);
        if (sp2 != std::string_view::npos)
            message.reason = std::string(trim(rest.substr(sp2 + 1)));
    } else {
        size_t sp = first.find(' ');
        size_t sp2 = first.rfind(' ');
        // A request line needs two different spaces, with the last one before the version.
        // "OPTIONS * RTSP/1.0" gives method "OPTIONS" and uri "*"; spaces inside the uri are kept.
        if (sp == std::string_view::npos || sp2 == sp || !istartsWith(first.substr(sp2 + 1), "RTSP/")) {
            error = "malformed start line";
            return false;
        }
        message.method = std::string(first.substr(0, sp));
        message.uri = std::string(trim(first.substr(sp + 1, sp2 - sp - 1)));
    }
    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 1);
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            break;
        // A line that starts with a blank continues the previous field and is joined to its value
        // with one space. It adds no field, so it does not count towards MaxHeaderCount.
        if ((line.front() == ' ' || line.front() == '\t') && !message.headers.empty()) {
            message.headers.back().value += ' ';
            message.headers.back().value += trim(line);
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            continue; // a line that is no field is ignored, as most clients do
        if (message.headers.size() >= MaxHeaderCount) {
            error = "too many header fields";
            return false;
        }
        message.headers.push_back(
            {std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
    }
    return true;
}

bool RtspStreamReader::takeFrame(InterleavedFrame &frame)
{
    if (m_buffer.size() - m_pos < 4)
        return false;
    // The length is big-endian and covers the data only: bytes 0x01 0x02 mean 258, so the whole
    // frame takes 262 bytes.
    size_t len = (uint8_t(m_buffer[m_pos + 2]) << 8) | uint8_t(m_buffer[m_pos + 3]);
    // Nothing is consumed until the frame is complete, so the next call starts again at the same
    // '$'.
    if (m_buffer.size() - m_pos < 4 + len)
        return false;
    frame.channel = uint8_t(m_buffer[m_pos + 1]);
    frame.data.assign(m_buffer, m_pos + 4, len);
    m_pos += 4 + len;
    return true;
}

RtspStreamReader::Event RtspStreamReader::next(RtspMessage &message, InterleavedFrame &frame)
{
    // An error is final: the position of the next message is no longer known, so later calls
    // repeat Error whatever is fed.
    if (!m_error.empty())
        return Event::Error;
    // Drop what was consumed once it is worth the copy.
    if (m_pos > 65536 && m_pos * 2 > m_buffer.size()) {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
    }
    for (;;) {
        size_t available = m_buffer.size() - m_pos;
        // The body test must come before the '$' test, because body bytes may hold any value and
        // must not be taken for a frame.
        if (m_inBody) {
            if (available < m_bodyLength)
                return Event::None;
            m_pending.body.assign(m_buffer, m_pos, m_bodyLength);
            m_pos += m_bodyLength;
            m_inBody = false;
            message = std::move(m_pending);
            // A moved-from message has unspecified contents, so it is replaced with a fresh one.
            m_pending = RtspMessage();
            return Event::Message;
        }
        if (available == 0)
            return Event::None;
        char c = m_buffer[m_pos];
        // m_pos stands at the start of a line here, even within a header block. A frame between
        // two header lines is therefore returned on its own, while m_head and m_inHead keep the
        // unfinished block for the next call.
        if (c == '$')
            return takeFrame(frame) ? Event::Frame : Event::None;
        if (!m_inHead) {
            if (c == '\r' || c == '\n') { // stray line ends between messages
                ++m_pos;
                continue;
            }
            m_inHead = true;
            m_head.clear();
        }
        size_t nl = m_buffer.find('\n', m_pos);
        if (nl == std::string::npos) {
            // The unfinished line stays in the buffer and counts towards the limit; without this,
            // a peer that sends no line end could grow the buffer without bound.
            if (m_head.size() + available > MaxHeaderBlockSize) {
                m_error = "header block too large";
                return Event::Error;
            }
            return Event::None;
        }
        // This view points into m_buffer, which stays untouched until the line has been appended
        // to m_head.
        std::string_view line(m_buffer.data() + m_pos, nl + 1 - m_pos);
        m_pos = nl + 1;
        if (m_head.size() + line.size() > MaxHeaderBlockSize) {
            m_error = "header block too large";
            return Event::Error;
        }
        m_head.append(line);
        // Only a blank line ends the block. It cannot be the first line, as leading line ends were
        // skipped before m_inHead was set.
        if (line != "\r\n" && line != "\n")
            continue;
        m_inHead = false;
        if (!parseMessageHead(m_head, m_pending, m_error)) {
            if (m_error.empty())
                m_error = "malformed message";
            return Event::Error;
        }
        size_t length = 0;
        if (const std::string *cl = m_pending.header("Content-Length")) {
            auto n = parseInteger(trim(*cl));
            if (!n || *n < 0) {
                m_error = "malformed Content-Length";
                return Event::Error;
            }
            // The negative check above must come first, since a negative value cast to size_t
            // would turn into a huge one. The limit is tested before waiting for any body bytes.
            if (size_t(*n) > MaxBodySize) {
                m_error = "Content-Length above the limit";
                return Event::Error;
            }
            length = size_t(*n);
        }
        m_bodyLength = length;
        m_inBody = true; // a zero-length body completes on the next turn
    }
}

std::optional<TransportInfo> parseTransport(std::string_view value)
{
    TransportInfo info;
    std::string_view choice = value.substr(0, value.find(','));
    size_t start = 0;
    bool first = true;
    while (start <= choice.size()) {
        size_t semi = choice.find(';', start);
        std::string_view item =
            trim(choice.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
        // Moving start past the size ends the loop after the last item, as the condition still
        // admits start equal to the size.
        start = semi == std::string_view::npos ? choice.size() + 1 : semi + 1;
        if (first) {
            first = false;
            if (!istartsWith(item, "RTP/AVP"))
                return std::nullopt;
            // What follows the 7 characters of "RTP/AVP" picks the lower transport: nothing or
            // "/UDP" leaves tcp false, "/TCP" sets it, and anything else, such as the "F" of
            // "RTP/AVPF", rejects the value.
            std::string_view lower = item.substr(7);
            if (iequals(lower, "/TCP"))
                info.tcp = true;
            else if (!lower.empty() && !iequals(lower, "/UDP"))
                return std::nullopt;
            continue;
        }
        size_t eq = item.find('=');
        std::string_view name = trim(item.substr(0, eq));
        std::string_view v = eq == std::string_view::npos ? std::string_view() : trim(item.substr(eq + 1));
        // The size check keeps a lone quote, which is both front and back, from being cut as a
        // pair.
        if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        // Names not listed here, such as "unicast", are ignored, whereas a bad value for a numeric
        // one rejects the whole header. "RTP/AVP/TCP;unicast;interleaved=0-1" gives tcp with
        // channels 0 and 1.
        if (iequals(name, "multicast")) {
            info.multicast = true;
        } else if (iequals(name, "interleaved")) {
            // Channels must fit the single channel byte of a "$" frame. A lone "255" is refused
            // too, because its implied partner would be 256.
            if (!parsePortPair(v, info.interleavedRtp, info.interleavedRtcp) || info.interleavedRtp > 255 ||
                info.interleavedRtcp > 255)
                return std::nullopt;
        } else if (iequals(name, "client_port")) {
            if (!parsePortPair(v, info.clientRtpPort, info.clientRtcpPort))
                return std::nullopt;
        } else if (iequals(name, "server_port")) {
            if (!parsePortPair(v, info.serverRtpPort, info.serverRtcpPort))
                return std::nullopt;
        } else if (iequals(name, "source")) {
            info.source = std::string(v);
        } else if (iequals(name, "destination")) {
            info.destination = std::string(v);
        } else if (iequals(name, "ssrc")) {
            uint32_t ssrc = 0;
            // Hexadecimal without a "0x" prefix, at most 8 digits; the whole value must be
            // consumed.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), ssrc, 16);
            if (ec != std::errc() || p != v.data() + v.size() || v.size() > 8)
                return std::nullopt;
            info.ssrc = ssrc;
        }
    }
    if (first)
        return std::nullopt;
    return info;
}

std::optional<SessionHeader> parseSessionHeader(std::string_view value)
{
    SessionHeader out;
    size_t semi = value.find(';');
    // The id is the part before the first ';' and is required: "1234;timeout=60" gives id "1234"
    // and 60 seconds.
    out.id = std::string(trim(value.substr(0, semi)));
    if (out.id.empty() || out.id.size() > 256)
        return std::nullopt;
    while (semi != std::string_view::npos) {
        size_t next = value.find(';', semi + 1);
        std::string_view item = trim(value.substr(semi + 1, next == std::string_view::npos ? next : next - semi - 1));
        if (istartsWith(item, "timeout=")) {
            auto t = parseInteger(trim(item.substr(8)));
            // An unusable timeout does not reject the header; timeoutSeconds keeps its earlier
            // value, 0 if none was accepted.
            if (t && *t > 0 && *t < 86400)
                out.timeoutSeconds = int(*t);
        }
        semi = next;
    }
    return out;
}

std::string redactAuthorization(std::string_view text)
{
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        // The line keeps its '\n' so that other lines are copied byte for byte. It is never empty,
        // since start is below the size, and so back() may be called.
        std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl + 1 - start);
        // The name matches in any letter case and the line is rewritten as a whole, so a replaced
        // line that ended in a bare "\n" comes out with "\r\n".
        if (istartsWith(line, "Authorization:"))
            out += (line.back() == '\n') ? "Authorization: <redacted>\r\n" : "Authorization: <redacted>";
        else
            out += line;
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return out;
}

} // namespace TvRtsp
