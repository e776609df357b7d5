#pragma once
// Text formats of RTSP: URLs, header fields, Transport, Range, Base64 and the
// incremental reader of a server's byte stream (answers and "$" frames).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TvRtsp
{

// Caps on what a peer may make the client hold.
constexpr size_t MaxHeaderBlockSize = 64 * 1024;
constexpr size_t MaxBodySize = 4 * 1024 * 1024;
constexpr size_t MaxHeaderCount = 256;

std::string base64Encode(std::string_view data);
// Skips white space; returns nullopt on any other character outside the alphabet.
std::optional<std::string> base64Decode(std::string_view text);

// Records of a "sprop-parameter-sets" value: comma-separated Base64 texts; bad records are skipped.
std::vector<std::string> parseSPropParameterSets(std::string_view value);
// Records of the H.265 "sprop-vps", "sprop-sps" and "sprop-pps" values, in that order (each may list several).
std::vector<std::string> parseH265SPropParameterSets(std::string_view vps, std::string_view sps, std::string_view pps);

struct RtspUrl {
    std::string scheme; // lower case
    std::string host;   // without brackets
    uint16_t port = 554;
    std::string path; // from the first "/" after the authority, "" when none
    std::string user; // percent-decoded
    std::string password;
    bool hasUserInfo = false;
};
std::optional<RtspUrl> parseRtspUrl(std::string_view url);
// The URL text without "user:password@".
std::string stripUserInfo(std::string_view url);

std::string toLower(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
bool istartsWith(std::string_view s, std::string_view prefix);
std::string_view trim(std::string_view s);
std::optional<long long> parseInteger(std::string_view s); // decimal, whole text
std::optional<double> parseDecimal(std::string_view s);    // C locale

struct HeaderField {
    std::string name;
    std::string value;
};

struct RtspMessage {
    bool isResponse = false;
    int statusCode = 0;      // responses
    std::string reason;      // responses
    std::string method, uri; // requests from the server
    std::vector<HeaderField> headers;
    std::string body;

    // First value of a header, case-insensitive name; nullptr when absent.
    const std::string *header(std::string_view name) const;
    std::optional<unsigned> cseq() const;
};

struct InterleavedFrame {
    uint8_t channel = 0;
    std::string data;
};

// Reads the server's side of an RTSP connection fed in pieces of any size.
// Between messages and at the start of a header line, "$" begins an interleaved
// frame ("$", channel, 16-bit length, data).
class RtspStreamReader
{
public:
    enum class Event { None, Message, Frame, Error };

    void feed(const char *data, size_t size) { m_buffer.append(data, size); }
    // Takes the next complete item; Error when the stream cannot be read further.
    Event next(RtspMessage &message, InterleavedFrame &frame);
    const std::string &error() const { return m_error; }
    size_t buffered() const { return m_buffer.size() - m_pos; }

private:
    bool takeFrame(InterleavedFrame &frame);
    std::string m_buffer;
    size_t m_pos = 0;
    // Header block being read: lines seen so far, and where the block began.
    std::string m_head;
    bool m_inHead = false;
    bool m_inBody = false;
    size_t m_bodyLength = 0;
    RtspMessage m_pending;
    std::string m_error;
};

// Parses a full message (status line or request line, headers; body not read).
bool parseMessageHead(std::string_view head, RtspMessage &message, std::string &error);

struct TransportInfo {
    bool tcp = false;
    bool multicast = false;
    int interleavedRtp = -1, interleavedRtcp = -1;
    int clientRtpPort = -1, clientRtcpPort = -1;
    int serverRtpPort = -1, serverRtcpPort = -1;
    std::string source, destination;
    std::optional<uint32_t> ssrc;
};
// Parses the first choice of a Transport value; nullopt when malformed.
std::optional<TransportInfo> parseTransport(std::string_view value);

struct SessionHeader {
    std::string id;
    int timeoutSeconds = 0; // 0 when not given
};
std::optional<SessionHeader> parseSessionHeader(std::string_view value);

// Replaces the value of every "Authorization:" line with "<redacted>".
std::string redactAuthorization(std::string_view text);

} // namespace TvRtsp
