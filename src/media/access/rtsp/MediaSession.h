#pragma once
// A media session described by SDP (RFC 4566) and its subsessions: one per
// "m=" line, each with its receivers once initiated.
#include "media/access/rtsp/Sources.h"
#include "media/access/rtsp/UsageEnvironment.h"

#include <map>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <vector>

namespace TvRtsp
{

class MediaSession;

// What a subsession set up over the RTSP connection needs from that connection.
class InterleavedLink
{
public:
    virtual bool sendInterleaved(uint8_t channel, const uint8_t *data, size_t size) = 0;
    virtual void forgetSubsession(class MediaSubsession *subsession) = 0;

protected:
    ~InterleavedLink() = default;
};

struct PlayRange {
    double start = 0, end = 0;    // npt seconds; end 0 when open
    std::string absStart, absEnd; // "clock=" times as given
};
// Parses an "npt=" or "clock=" range value; false when it is neither.
bool parseRangeValue(std::string_view value, PlayRange &range);

class MediaSubsession
{
public:
    MediaSubsession(MediaSession &parent, UsageEnvironment &env);
    ~MediaSubsession();
    MediaSubsession(const MediaSubsession &) = delete;
    MediaSubsession &operator=(const MediaSubsession &) = delete;

    MediaSession &parentSession() const { return m_parent; }
    const char *mediumName() const { return m_medium.c_str(); }
    const char *codecName() const { return m_codec.c_str(); }
    const char *protocolName() const { return m_protocol.c_str(); }
    uint8_t rtpPayloadFormat() const { return m_payloadFormat; }
    unsigned rtpTimestampFrequency() const { return m_frequency; }
    unsigned numChannels() const { return m_channels; }
    const std::string &controlPath() const { return m_control; }
    const std::string &connectionEndpointName() const { return m_connection; }
    unsigned videoWidth() const { return m_width; }
    unsigned videoHeight() const { return m_height; }
    double videoFPS() const { return m_fps; }
    double playStartTime() const { return m_range.start; }
    double playEndTime() const { return m_range.end; }
    const std::string &absStartTime() const { return m_range.absStart; }
    const std::string &absEndTime() const { return m_range.absEnd; }

    // A format attribute ("a=fmtp:") by name, case-insensitive; "" when absent.
    const char *attrVal_str(std::string_view name) const;
    int attrVal_int(std::string_view name) const;
    bool attrVal_bool(std::string_view name) const { return attrVal_int(name) != 0; }
    bool hasAttribute(std::string_view name) const;

    // Creates the UDP sockets (an even RTP port and the next one for RTCP), the
    // RTP source with the framer of its codec and the RTCP instance. Fails, with
    // the environment's result message, for a codec the layer cannot frame.
    bool initiate(int useSpecialRtpOffset = -1);
    void deInitiate();
    bool isInitiated() const { return m_source != nullptr; }
    uint16_t clientPortNum() const { return m_clientPort; }

    RTPSource *rtpSource() const { return m_source.get(); }
    RTCPInstance *rtcpInstance() const { return m_rtcp.get(); }
    FramedSource *readSource() const { return m_source.get(); }

    // Set by the RTSP client from the SETUP answer.
    const std::string &sessionId() const { return m_sessionId; }
    int serverPortNum() const { return m_serverRtpPort; }
    bool streamsOverTcp() const { return m_link != nullptr; }
    int rtpChannelId() const { return m_rtpChannel; }
    int rtcpChannelId() const { return m_rtcpChannel; }
    void setSessionId(const std::string &id) { m_sessionId = id; }
    // RTP and RTCP over UDP: taken only from the server's host and from source (the "source=" of the Transport
    // answer, a numeric IPv4 address; others are not used); RTCP reports go to the server.
    void useUdpPeer(const sockaddr_storage &server, socklen_t length, int serverRtpPort, int serverRtcpPort,
                    const std::string &source = std::string());
    void useInterleaved(InterleavedLink &link, uint8_t rtpChannel, uint8_t rtcpChannel);
    void receiveInterleaved(uint8_t channel, const uint8_t *data, size_t size);
    // The RTSP connection that carried this subsession is gone: its source ends.
    void connectionClosed();
    // The RTSP client goes away; the subsession no longer reaches it.
    void detachLink();

    // Owned by the user of the layer.
    MediaSink *sink = nullptr;
    void *miscPtr = nullptr;

private:
    friend class MediaSession;
    void closeSockets();

    MediaSession &m_parent;
    UsageEnvironment &m_env;
    std::string m_medium, m_protocol, m_codec, m_control, m_connection;
    uint8_t m_payloadFormat = 0;
    unsigned m_frequency = 0, m_channels = 1;
    unsigned m_width = 0, m_height = 0;
    double m_fps = 0;
    PlayRange m_range;
    std::map<std::string, std::string> m_attributes; // lower-case names
    bool m_haveRtpmap = false;

    int m_rtpSocket = -1, m_rtcpSocket = -1;
    uint16_t m_clientPort = 0;
    SenderFilter m_senders; // counts what other hosts sent, for the session's end
    std::unique_ptr<RTPSource> m_source;
    std::unique_ptr<RTCPInstance> m_rtcp;
    std::string m_sessionId;
    int m_serverRtpPort = -1;
    InterleavedLink *m_link = nullptr;
    int m_rtpChannel = -1, m_rtcpChannel = -1;
};

class MediaSession
{
public:
    static constexpr size_t MaxSubsessions = 64;

    // Null, with the environment's result message, when the text is not usable SDP.
    static std::unique_ptr<MediaSession> createNew(UsageEnvironment &env, std::string_view sdp);
    ~MediaSession();
    MediaSession(const MediaSession &) = delete;
    MediaSession &operator=(const MediaSession &) = delete;

    UsageEnvironment &envir() const { return m_env; }
    const char *sessionName() const { return m_name.c_str(); }
    const char *sessionDescription() const { return m_info.c_str(); }
    const std::string &controlPath() const { return m_control; }
    const std::string &connectionEndpointName() const { return m_connection; }
    bool hasSubsessions() const { return !m_subsessions.empty(); }
    const std::vector<std::unique_ptr<MediaSubsession>> &subsessions() const { return m_subsessions; }

    // The session's range, widened by those of its subsessions.
    double playStartTime() const;
    double playEndTime() const;
    const std::string &absStartTime() const;
    const std::string &absEndTime() const;
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }

private:
    explicit MediaSession(UsageEnvironment &env) : m_env(env) {}
    // Reads the description line by line: its start, then each media, session and attribute line.
    bool parse(std::string_view sdp);
    bool checkDescriptionStart(std::string_view &sdp);
    bool readMediaLine(std::string_view value, MediaSubsession *&current);
    void readConnectionLine(std::string_view value, MediaSubsession *current);
    void readAttributeLine(std::string_view value, MediaSubsession *current);
    static void readRtpMap(std::string_view arg, MediaSubsession &sub);
    static void readFormatParameters(std::string_view arg, MediaSubsession &sub);
    static void readDimensions(std::string_view arg, MediaSubsession &sub);
    static void readFrameSize(std::string_view arg, MediaSubsession &sub);

    UsageEnvironment &m_env;
    std::string m_name, m_info, m_control, m_connection;
    PlayRange m_range;
    double m_scale = 1.0;
    std::vector<std::unique_ptr<MediaSubsession>> m_subsessions;
};

class MediaSubsessionIterator
{
public:
    explicit MediaSubsessionIterator(const MediaSession &session) : m_session(session) {}
    MediaSubsession *next();
    void reset() { m_index = 0; }

private:
    const MediaSession &m_session;
    size_t m_index = 0;
};

} // namespace TvRtsp
