/*
 * Turns an SDP description into a session with one subsession per medium, and gives each the
 * objects that receive its RTP and RTCP. createNew runs parse, which hands each line to the
 * session or to the latest medium. initiate then picks the payload format and binds a port pair,
 * after which the transport is set: useUdpPeer limits who may send to the ports, while
 * useInterleaved closes them and moves the traffic to the RTSP connection. Teardown goes through
 * deInitiate, where RTCP has to go before the source it points to.
 */
#include "media/access/rtsp/MediaSession.h"

#include "media/access/rtsp/RtspText.h"
#include "toolkit/core/Log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace TvRtsp
{

namespace
{
// Limits the format parameters kept for one medium, whatever the length of its fmtp lines.
constexpr size_t MaxAttributes = 256;
constexpr int PortPairAttempts = 32;

struct StaticPayload {
    uint8_t type;
    const char *codec;
    unsigned frequency;
    unsigned channels;
};
// RFC 3551 table 4 and 5: payload types that need no rtpmap.
const StaticPayload kStaticPayloads[] = {
    {0, "PCMU", 8000, 1},   {3, "GSM", 8000, 1},    {4, "G723", 8000, 1},   {5, "DVI4", 8000, 1},
    {6, "DVI4", 16000, 1},  {7, "LPC", 8000, 1},    {8, "PCMA", 8000, 1},   {9, "G722", 8000, 1},
    {10, "L16", 44100, 2},  {11, "L16", 44100, 1},  {12, "QCELP", 8000, 1}, {13, "CN", 8000, 1},
    {14, "MPA", 90000, 1},  {15, "G728", 8000, 1},  {16, "DVI4", 11025, 1}, {17, "DVI4", 22050, 1},
    {18, "G729", 8000, 1},  {25, "CELB", 90000, 1}, {26, "JPEG", 90000, 1}, {28, "NV", 90000, 1},
    {31, "H261", 90000, 1}, {32, "MPV", 90000, 1},  {33, "MP2T", 90000, 1}, {34, "H263", 90000, 1},
};

// Reads "now" as 0, plain seconds, or hours, minutes and seconds: "1:02:03.5" gives 3600 + 120 +
// 3.5 = 3723.5. A time with a single colon is refused, as are negative parts and minutes above 59.
std::optional<double> parseNptTime(std::string_view t)
{
    t = trim(t);
    if (t.empty())
        return std::nullopt;
    if (t == "now")
        return 0.0;
    // hh:mm:ss[.frac] or seconds[.frac]
    size_t c1 = t.find(':');
    if (c1 == std::string_view::npos) {
        auto v = parseDecimal(t);
        if (!v || *v < 0)
            return std::nullopt;
        return v;
    }
    size_t c2 = t.find(':', c1 + 1);
    if (c2 == std::string_view::npos)
        return std::nullopt;
    auto h = parseInteger(t.substr(0, c1));
    auto m = parseInteger(t.substr(c1 + 1, c2 - c1 - 1));
    auto s = parseDecimal(t.substr(c2 + 1));
    if (!h || !m || !s || *h < 0 || *m < 0 || *m > 59 || *s < 0 || *h > 1000000)
        return std::nullopt;
    return double(*h) * 3600 + double(*m) * 60 + *s;
}

// Returns a non-blocking IPv4 socket on all interfaces, or -1. Port 0 lets the system choose one,
// which localPort then reads back. The caller owns the descriptor.
int bindUdp(uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Returns 0 on failure, which no bound socket has as its port, so initiate can treat it as
// unusable.
uint16_t localPort(int fd)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        return 0;
    return ntohs(a.sin_port);
}

std::string canonicalName()
{
    // Zero-filled and passed one byte short, so the name is terminated even if gethostname cuts
    // it.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !host[0])
        std::strcpy(host, "localhost");
    return std::string("tv@") + host;
}
} // namespace

// Writes to range only when the whole value is valid. An npt range sets start and end, a clock
// range sets absStart and absEnd, and each leaves the other pair as it was.
bool parseRangeValue(std::string_view value, PlayRange &range)
{
    value = trim(value);
    size_t semi = value.find(';'); // ";time=" suffix is of no use here
    value = trim(value.substr(0, semi));
    if (istartsWith(value, "npt=") || istartsWith(value, "npt:")) {
        std::string_view v = value.substr(4);
        size_t dash = v.find('-');
        if (dash == std::string_view::npos)
            return false;
        auto start = parseNptTime(v.substr(0, dash));
        if (!start)
            return false;
        std::string_view endText = trim(v.substr(dash + 1));
        // An open end stays 0: "npt=10-" gives start 10 and end 0. A missing start, as in
        // "npt=-20", is refused.
        double end = 0;
        if (!endText.empty()) {
            auto e = parseNptTime(endText);
            if (!e)
                return false;
            end = *e;
        }
        range.start = *start;
        range.end = end;
        return true;
    }
    if (istartsWith(value, "clock=")) {
        std::string_view v = value.substr(6);
        size_t dash = v.find('-');
        std::string_view start = trim(v.substr(0, dash));
        if (start.empty() || start.size() > 64)
            return false;
        // The times are kept as text and not converted, so the characters are limited here. An
        // empty string passes, which allows an open end, and a second '-' makes the end invalid.
        auto allowed = [](std::string_view s) {
            for (char c : s)
                if (!(std::isdigit(static_cast<unsigned char>(c)) || c == 'T' || c == 'Z' || c == '.'))
                    return false;
            return true;
        };
        std::string_view end = dash == std::string_view::npos ? std::string_view() : trim(v.substr(dash + 1));
        if (!allowed(start) || !allowed(end) || end.size() > 64)
            return false;
        range.absStart = std::string(start);
        range.absEnd = std::string(end);
        return true;
    }
    return false;
}

MediaSubsession::MediaSubsession(MediaSession &parent, UsageEnvironment &env) : m_parent(parent), m_env(env) {}

// m_link is let go only after deInitiate, because the BYE of an interleaved session still goes out
// through it. The link is then told to forget this object, so that it keeps no pointer to it.
MediaSubsession::~MediaSubsession()
{
    deInitiate();
    if (m_link)
        m_link->forgetSubsession(this);
}

// Gives "" for a missing attribute and not null. The pointer belongs to the stored string and
// holds only until that attribute is changed or the subsession goes.
const char *MediaSubsession::attrVal_str(std::string_view name) const
{
    // readFormatParameters stores the names in lower case, so the lookup has to convert as well.
    auto it = m_attributes.find(toLower(name));
    return it == m_attributes.end() ? "" : it->second.c_str();
}

// Gives 0 for a missing attribute, for text that is no number and for values outside int. Where 0
// has a meaning of its own, hasAttribute tells the cases apart.
int MediaSubsession::attrVal_int(std::string_view name) const
{
    auto v = parseInteger(trim(attrVal_str(name)));
    return v && *v >= INT32_MIN && *v <= INT32_MAX ? int(*v) : 0;
}

bool MediaSubsession::hasAttribute(std::string_view name) const
{
    return m_attributes.count(toLower(name)) != 0;
}

// Prepares reception: checks protocol and format, binds the ports, then creates the source and
// RTCP. A second call returns true and changes nothing. On failure the reason is left in m_env and
// no socket stays open.
bool MediaSubsession::initiate(int)
{
    if (m_source)
        return true;
    if (!istartsWith(m_protocol, "RTP")) {
        m_env.setResultMsg("Unsupported protocol \"" + m_protocol + "\"");
        return false;
    }
    // Reached by dynamic payload types without a usable rtpmap, as only the static ones get a
    // codec and a frequency from the table.
    if (m_codec.empty() || m_frequency == 0) {
        m_env.setResultMsg("No RTP payload format description for payload type " + std::to_string(m_payloadFormat));
        return false;
    }
    FramerFactory factory = findPayloadFormat(m_codec);
    if (!factory) {
        m_env.setResultMsg("RTP payload format unknown or not supported: " + m_codec);
        return false;
    }
    // An even port for RTP and the next one for RTCP (RFC 3550 11).
    std::vector<int> spare;
    // The system chooses the port and the loop keeps only an even one whose neighbour is free. If
    // it gives 50001, that socket is set aside; if 50002 comes next and 50003 can be bound, these
    // two are the pair.
    for (int attempt = 0; attempt < PortPairAttempts && m_rtpSocket < 0; ++attempt) {
        int rtp = bindUdp(0);
        if (rtp < 0)
            break;
        uint16_t port = localPort(rtp);
        if (port == 0 || (port & 1) || port == 65535) {
            spare.push_back(rtp); // kept until done so that the system does not give it again
            continue;
        }
        // The next port may belong to another program; the pair is then given up and a new one
        // tried.
        int rtcp = bindUdp(uint16_t(port + 1));
        if (rtcp < 0) {
            spare.push_back(rtp);
            continue;
        }
        m_rtpSocket = rtp;
        m_rtcpSocket = rtcp;
        m_clientPort = port;
    }
    // Closed on success and on failure alike, since these sockets only kept unsuitable ports
    // occupied.
    for (int fd : spare)
        ::close(fd);
    if (m_rtpSocket < 0) {
        m_env.setResultErrMsg("Failed to create a pair of RTP and RTCP sockets");
        return false;
    }
    // The factory gets this subsession, so the description must have been parsed completely before
    // this point.
    m_source = std::make_unique<RTPSource>(m_env, m_payloadFormat, m_frequency, factory(*this));
    // Source and RTCP share one sender list, so a host admitted later by useUdpPeer counts for
    // both sockets.
    m_source->setSocket(m_rtpSocket, &m_senders);
    // RTCP holds a plain pointer to the source, so the source has to outlive it.
    m_rtcp = std::make_unique<RTCPInstance>(m_env, m_source.get(), canonicalName());
    m_rtcp->setSocket(m_rtcpSocket, &m_senders);
    return true;
}

// Detaches source and RTCP before closing, as the system may give the same descriptor number to
// another file at once. May be called repeatedly: the descriptors are set to -1.
void MediaSubsession::closeSockets()
{
    if (m_source)
        m_source->setSocket(-1);
    if (m_rtcp)
        m_rtcp->setSocket(-1);
    if (m_rtpSocket >= 0)
        ::close(m_rtpSocket);
    if (m_rtcpSocket >= 0)
        ::close(m_rtcpSocket);
    m_rtpSocket = m_rtcpSocket = -1;
}

// Safe to repeat, and also called by the destructor. RTCP goes first for a second reason too: it
// points to the source.
void MediaSubsession::deInitiate()
{
    m_rtcp.reset(); // says BYE while its way out still works
    m_source.reset();
    closeSockets();
}

void MediaSubsession::useUdpPeer(const sockaddr_storage &server, socklen_t length, int serverRtpPort,
                                 int serverRtcpPort, const std::string &source)
{
    // Anyone can send to the ports: only the server, or the host it named as the source, is listened to.
    if (server.ss_family == AF_INET) {
        m_senders.allow(reinterpret_cast<const sockaddr_in &>(server).sin_addr);
    } else if (server.ss_family == AF_INET6) {
        const in6_addr &a6 = reinterpret_cast<const sockaddr_in6 &>(server).sin6_addr;
        // An IPv4 server reached through an IPv6 socket appears as a mapped address. The last 4 of
        // its 16 bytes are the IPv4 address, the form in which packets arrive on the IPv4 sockets.
        if (IN6_IS_ADDR_V4MAPPED(&a6)) {
            in_addr a4;
            std::memcpy(&a4, a6.s6_addr + 12, sizeof a4);
            m_senders.allow(a4);
        }
    }
    in_addr named;
    // Only a numeric IPv4 address counts here; a host name in source is not looked up.
    if (!source.empty() && inet_pton(AF_INET, source.c_str(), &named) == 1)
        m_senders.allow(named);
    m_serverRtpPort = serverRtpPort;
    // Without RTCP or a valid server port there is nowhere to send reports; the sender rule above
    // is already in effect by then.
    if (!m_rtcp || serverRtcpPort <= 0 || serverRtcpPort > 65535)
        return;
    // RTCP goes to the server's own address, with only the port replaced by the one for RTCP.
    sockaddr_storage peer = server;
    if (peer.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in *>(&peer)->sin_port = htons(uint16_t(serverRtcpPort));
    else if (peer.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6 *>(&peer)->sin6_port = htons(uint16_t(serverRtcpPort));
    else
        return;
    int fd = m_rtcpSocket;
    if (peer.ss_family != AF_INET)
        return; // the sockets are IPv4
    // Descriptor and address are copied into the function, so it does not follow later changes to
    // the members. It must not be called once the socket is closed: useInterleaved replaces it and
    // deInitiate destroys its owner first. True means that the whole packet was handed over.
    m_rtcp->setSender([fd, peer, length](const uint8_t *data, size_t size) {
        return ::sendto(fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr *>(&peer), length) ==
               ssize_t(size);
    });
}

// Switches from UDP to the RTSP connection. Source and RTCP stay as initiate made them and lose
// only their sockets; packets now come in through receiveInterleaved. link is not owned, so
// detachLink must be called before it goes away.
void MediaSubsession::useInterleaved(InterleavedLink &link, uint8_t rtpChannel, uint8_t rtcpChannel)
{
    closeSockets();
    m_link = &link;
    m_rtpChannel = rtpChannel;
    m_rtcpChannel = rtcpChannel;
    if (m_rtcp)
        m_rtcp->setSender([this, rtcpChannel](const uint8_t *data, size_t size) {
            // m_link is read at each call, so after a detach the send fails and does not use an
            // old pointer.
            return m_link && m_link->sendInterleaved(rtcpChannel, data, size);
        });
}

// Hands a packet to the source or to RTCP by its channel. Packets on other channels, or arriving
// before initiate, are dropped without notice.
void MediaSubsession::receiveInterleaved(uint8_t channel, const uint8_t *data, size_t size)
{
    if (int(channel) == m_rtpChannel && m_source)
        m_source->receivePacket(data, size);
    else if (int(channel) == m_rtcpChannel && m_rtcp)
        m_rtcp->receivePacket(data, size);
}

void MediaSubsession::detachLink()
{
    m_link = nullptr;
    if (m_rtcp)
        m_rtcp->setSender(nullptr);
}

// The link is detached first, so nothing that handleClosure sets off can send on the closed
// connection. The destructor then finds no link to notify either.
void MediaSubsession::connectionClosed()
{
    detachLink();
    if (m_source)
        m_source->handleClosure();
}

// Returns null if the description is refused, with the reason left in env. Odd or unknown lines do
// not lead to that; they are skipped.
std::unique_ptr<MediaSession> MediaSession::createNew(UsageEnvironment &env, std::string_view sdp)
{
    std::unique_ptr<MediaSession> session(new MediaSession(env));
    if (!session->parse(sdp))
        return nullptr;
    return session;
}

MediaSession::~MediaSession()
{
    // The subsessions are members and still exist in the destructor body, so their counters can be
    // summed here.
    uint64_t dropped = 0, frames = 0;
    std::string first, other;
    for (const auto &s : m_subsessions) {
        if (first.empty())
            first = s->m_senders.firstDroppedHost();
        if (other.empty())
            other = s->m_senders.firstOtherHost();
        dropped += s->m_senders.dropped();
        if (s->m_source)
            frames += s->m_source->framesDelivered();
    }
    if (!dropped)
        return;
    // A session that played nothing while another host sent to it most likely has its media sent from another
    // address than the server's, which the sender rule drops: say so once, where the operator looks.
    const bool nothingPlayed = frames == 0 && !other.empty();
    TkCore::log(nothingPlayed ? TkCore::LogLevelWarning : TkCore::LogLevelDebug,
                "[RTSP] Dropped %llu UDP packets that did not come from the server (the first from %s)%s",
                static_cast<unsigned long long>(dropped), (nothingPlayed ? other : first).c_str(),
                nothingPlayed ? " and no frame came: RTP over TCP, or a server that names the sending host in its "
                                "\"source=\", lets the stream play"
                              : "");
}

namespace
{
// The next "x=value" line of a description from pos on, without its line end; pos moves past it.
std::string_view nextDescriptionLine(std::string_view sdp, size_t &pos)
{
    // A last line without a line end is returned too, and pos then equals the size, which ends the
    // loop in parse. Both "\r\n" and "\n" are accepted.
    size_t nl = sdp.find('\n', pos);
    std::string_view line = sdp.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    pos = nl == std::string_view::npos ? sdp.size() : nl + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// The first four space-separated fields of an "m=" value: media, port, protocol, format.
std::vector<std::string_view> mediaLineFields(std::string_view value)
{
    std::vector<std::string_view> parts;
    size_t s = 0;
    // Stops after four fields, so of several formats only the first is used: "video 0 RTP/AVP 96
    // 97" gives 96 as the format. Repeated spaces produce no empty fields.
    while (s < value.size() && parts.size() < 4) {
        size_t sp = value.find(' ', s);
        std::string_view p = value.substr(s, sp == std::string_view::npos ? sp : sp - s);
        if (!p.empty())
            parts.push_back(p);
        s = sp == std::string_view::npos ? value.size() : sp + 1;
    }
    return parts;
}

// Dimensions must fit into 16 bits, the limit that JpegFramer also sets for an image.
bool validDimension(const std::optional<long long> &v)
{
    return v && *v > 0 && *v <= 65535;
}
} // namespace

bool MediaSession::parse(std::string_view sdp)
{
    if (!checkDescriptionStart(sdp))
        return false;
    // Null until the first media line. Name, information and connection lines before it describe
    // the session; after it, a connection line belongs to the medium.
    MediaSubsession *current = nullptr;
    size_t pos = 0;
    while (pos < sdp.size()) {
        std::string_view line = nextDescriptionLine(sdp, pos);
        if (line.size() < 2 || line[1] != '=')
            continue; // lines that are no "x=" type are ignored
        std::string_view value = line.substr(2);
        switch (line[0]) {
        case 'm':
            // False stops the whole parse and comes only from too many media; an incomplete media
            // line returns true.
            if (!readMediaLine(value, current))
                return false;
            break;
        case 's':
            if (!current)
                m_name = std::string(value);
            break;
        case 'i':
            if (!current)
                m_info = std::string(value);
            break;
        case 'c':
            readConnectionLine(value, current);
            break;
        case 'a':
            readAttributeLine(value, current);
            break;
        default:
            break;
        }
    }
    return true;
}

// sdp is passed by reference: parse goes on with the view that has its leading blanks removed.
bool MediaSession::checkDescriptionStart(std::string_view &sdp)
{
    if (sdp.size() > MaxBodySize) {
        m_env.setResultMsg("SDP description too large");
        return false;
    }
    // Skip leading blank lines; the description must begin with "v=".
    while (!sdp.empty() && (sdp.front() == '\r' || sdp.front() == '\n' || sdp.front() == ' '))
        sdp.remove_prefix(1);
    if (!istartsWith(sdp, "v=")) {
        m_env.setResultMsg("Invalid SDP description: it does not begin with \"v=\"");
        return false;
    }
    return true;
}

bool MediaSession::readMediaLine(std::string_view value, MediaSubsession *&current)
{
    // m=<media> <port>[/<count>] <proto> <fmt> ...
    std::vector<std::string_view> parts = mediaLineFields(value);
    if (parts.size() < 4) {
        current = nullptr; // a broken media line: its attributes go nowhere
        return true;
    }
    if (m_subsessions.size() >= MaxSubsessions) {
        m_env.setResultMsg("SDP description with too many media");
        return false;
    }
    auto sub = std::make_unique<MediaSubsession>(*this, m_env);
    sub->m_medium = std::string(parts[0]);
    // Keeps the part before the first '/': "RTP/AVP" becomes "RTP", which is what initiate tests.
    sub->m_protocol = std::string(parts[2].substr(0, parts[2].find('/')));
    auto pt = parseInteger(parts[3]);
    if (pt && *pt >= 0 && *pt <= 127) {
        sub->m_payloadFormat = uint8_t(*pt);
        // Static types work without an rtpmap: 26 gives JPEG at 90000. Types that are not in the
        // table keep an empty codec until readRtpMap fills it.
        for (const StaticPayload &sp : kStaticPayloads)
            if (sp.type == *pt) {
                sub->m_codec = sp.codec;
                sub->m_frequency = sp.frequency;
                sub->m_channels = sp.channels;
            }
    } else {
        sub->m_protocol = std::string(parts[2]); // not RTP payload types
    }
    // The session's address is the default; a connection line below this medium replaces it.
    sub->m_connection = m_connection;
    // The pointer stays valid after the move and when the vector grows, because only the
    // unique_ptr moves and not the object.
    current = sub.get();
    m_subsessions.push_back(std::move(sub));
    return true;
}

void MediaSession::readConnectionLine(std::string_view value, MediaSubsession *current)
{
    // c=IN IP4 <address>[/ttl]
    std::string_view addr = value;
    // Takes the text after the last space up to a '/', so "IN IP4 host/127" gives "host". A value
    // without spaces is kept whole.
    size_t sp = addr.rfind(' ');
    if (sp != std::string_view::npos)
        addr = addr.substr(sp + 1, addr.find('/', sp + 1) - sp - 1);
    if (current)
        current->m_connection = std::string(addr);
    else
        m_connection = std::string(addr);
}

void MediaSession::readAttributeLine(std::string_view value, MediaSubsession *current)
{
    size_t colon = value.find(':');
    std::string_view name = value.substr(0, colon);
    std::string_view arg = colon == std::string_view::npos ? std::string_view() : value.substr(colon + 1);
    if (iequals(name, "control")) {
        (current ? current->m_control : m_control) = std::string(trim(arg));
    } else if (iequals(name, "range")) {
        // Works on a copy, so a bad value changes nothing, while an npt line and a clock line for
        // the same target add up.
        PlayRange r = current ? current->m_range : m_range;
        if (parseRangeValue(arg, r))
            (current ? current->m_range : m_range) = r;
    } else if (!current) {
        return; // the remaining attributes describe a medium
    } else if (iequals(name, "rtpmap")) {
        readRtpMap(arg, *current);
    } else if (iequals(name, "fmtp")) {
        readFormatParameters(arg, *current);
    } else if (iequals(name, "x-dimensions")) {
        readDimensions(arg, *current);
    } else if (iequals(name, "framesize")) {
        readFrameSize(arg, *current);
    } else if (iequals(name, "framerate") || iequals(name, "x-framerate")) {
        auto f = parseDecimal(trim(arg));
        // Keeps the previous rate if the value is zero, negative, not a number or 1000 and above.
        if (f && *f > 0 && *f < 1000)
            current->m_fps = *f;
    }
}

void MediaSession::readRtpMap(std::string_view arg, MediaSubsession &sub)
{
    // a=rtpmap:<pt> <codec>/<rate>[/<channels>]
    size_t sp = arg.find(' ');
    auto pt = parseInteger(trim(arg.substr(0, sp)));
    // A medium may list several formats, each with its own rtpmap; only the one for the chosen
    // payload type applies.
    if (!pt || *pt != sub.m_payloadFormat || sp == std::string_view::npos)
        return;
    std::string_view enc = trim(arg.substr(sp + 1));
    size_t s1 = enc.find('/');
    std::string codec = toLower(enc.substr(0, s1));
    // The codec ends up in upper case like the names in the static table: "h264" becomes "H264".
    for (char &c : codec)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (codec.empty() || s1 == std::string_view::npos)
        return;
    std::string_view rest = enc.substr(s1 + 1);
    size_t s2 = rest.find('/');
    auto rate = parseInteger(rest.substr(0, s2));
    // Nothing has been stored up to here, so a bad line leaves the static defaults in place.
    if (!rate || *rate <= 0 || *rate > 10000000)
        return;
    sub.m_codec = codec;
    sub.m_frequency = unsigned(*rate);
    // A missing count means one channel, even where the static type had two: payload type 10 with
    // "L16/44100" ends up with 1.
    sub.m_channels = 1;
    if (s2 != std::string_view::npos) {
        auto ch = parseInteger(rest.substr(s2 + 1));
        if (ch && *ch > 0 && *ch <= 255)
            sub.m_channels = unsigned(*ch);
    }
    sub.m_haveRtpmap = true;
}

void MediaSession::readFormatParameters(std::string_view arg, MediaSubsession &sub)
{
    // a=fmtp:<pt> name=value;name=value
    size_t sp = arg.find(' ');
    if (sp == std::string_view::npos)
        return;
    std::string_view params = arg.substr(sp + 1);
    size_t s = 0;
    while (s < params.size()) {
        size_t semi = params.find(';', s);
        std::string_view item = trim(params.substr(s, semi == std::string_view::npos ? semi : semi - s));
        // Moved on before the checks below; otherwise the continue for an empty item would repeat
        // the same item for ever.
        s = semi == std::string_view::npos ? params.size() : semi + 1;
        if (item.empty())
            continue;
        if (sub.m_attributes.size() >= MaxAttributes)
            break;
        // Only the first '=' separates, so padding at the end of a base64 value survives:
        // "config=ab==" gives "ab==".
        size_t eq = item.find('=');
        std::string key = toLower(trim(item.substr(0, eq)));
        // A name without a value is a flag and is stored as "1", so attrVal_int gives 1 for it.
        std::string val = eq == std::string_view::npos ? std::string("1") : std::string(trim(item.substr(eq + 1)));
        // If a name is repeated, the last value wins.
        sub.m_attributes[key] = val;
    }
}

void MediaSession::readDimensions(std::string_view arg, MediaSubsession &sub)
{
    // a=x-dimensions:<width>,<height>
    size_t comma = arg.find(',');
    auto w = parseInteger(trim(arg.substr(0, comma)));
    // The test for a missing comma is needed: npos + 1 wraps to 0, and the whole text would be
    // read again as the height.
    auto h = comma == std::string_view::npos ? std::nullopt : parseInteger(trim(arg.substr(comma + 1)));
    // Width and height are set together or not at all, so a size is never mixed from two lines.
    if (validDimension(w) && validDimension(h)) {
        sub.m_width = unsigned(*w);
        sub.m_height = unsigned(*h);
    }
}

void MediaSession::readFrameSize(std::string_view arg, MediaSubsession &sub)
{
    // a=framesize:<pt> <width>-<height>
    size_t sp = arg.find(' ');
    if (sp == std::string_view::npos)
        return;
    // For "96 640-480" this leaves "640-480"; the dash then separates width from height.
    std::string_view dims = trim(arg.substr(sp + 1));
    size_t dash = dims.find('-');
    auto w = parseInteger(dims.substr(0, dash));
    auto h = dash == std::string_view::npos ? std::nullopt : parseInteger(dims.substr(dash + 1));
    if (validDimension(w) && validDimension(h)) {
        sub.m_width = unsigned(*w);
        sub.m_height = unsigned(*h);
    }
}

// The latest start among the session and its media. A medium without a range of its own does not
// lower the result.
double MediaSession::playStartTime() const
{
    double start = m_range.start;
    for (const auto &s : m_subsessions)
        if (s->playStartTime() > start)
            start = s->playStartTime();
    return start;
}

// The latest end among the session and its media. An open end is stored as 0, so it loses against
// an end given elsewhere.
double MediaSession::playEndTime() const
{
    double end = m_range.end;
    for (const auto &s : m_subsessions)
        if (s->playEndTime() > end)
            end = s->playEndTime();
    return end;
}

// The session's own time comes first, then that of the first medium that has one. The reference
// points into the session or a subsession, so it must not be kept longer than they live.
const std::string &MediaSession::absStartTime() const
{
    if (!m_range.absStart.empty())
        return m_range.absStart;
    for (const auto &s : m_subsessions)
        if (!s->absStartTime().empty())
            return s->absStartTime();
    return m_range.absStart;
}

// Searched separately from the start, so the two times may come from different media.
const std::string &MediaSession::absEndTime() const
{
    if (!m_range.absEnd.empty())
        return m_range.absEnd;
    for (const auto &s : m_subsessions)
        if (!s->absEndTime().empty())
            return s->absEndTime();
    return m_range.absEnd;
}

// Returns null at the end and on each later call while no subsession is added. The session keeps
// ownership of the returned object.
MediaSubsession *MediaSubsessionIterator::next()
{
    if (m_index >= m_session.subsessions().size())
        return nullptr;
    return m_session.subsessions()[m_index++].get();
}

} // namespace TvRtsp
