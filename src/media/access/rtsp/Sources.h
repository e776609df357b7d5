#pragma once
// Frame sources and sinks: an RTP source receives packets (from its UDP socket
// or from the RTSP connection), puts them in order, counts them, turns them into
// frames with the framer of its payload format and hands each frame to the sink
// that asked for it. RTCP runs beside it.
#include "media/access/rtsp/RtpPackets.h"
#include "media/access/rtsp/UsageEnvironment.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace TvRtsp
{

class MediaSubsession;

// What a frame carries besides its bytes.
struct FrameInfo {
    unsigned frameSize = 0;
    unsigned numTruncatedBytes = 0; // bytes that did not fit in the reader's buffer
    timeval presentationTime{0, 0};
    unsigned durationInMicroseconds = 0;
    bool packetLost = false;   // packets before this frame were lost (a frame that lost one is never handed over)
    bool synchronized = false; // the presentation time comes from an RTCP sender report
    uint32_t rtpTimestamp = 0;
    // The last frame of a packet whose marker bit was set: for video, the end of an access unit.
    bool marker = false;
};

class FramedSource
{
public:
    using AfterGettingFunc = std::function<void(const FrameInfo &)>;
    using OnCloseFunc = std::function<void()>;

    explicit FramedSource(UsageEnvironment &env) : m_env(env) {}
    virtual ~FramedSource();
    FramedSource(const FramedSource &) = delete;
    FramedSource &operator=(const FramedSource &) = delete;

    UsageEnvironment &envir() const { return m_env; }

    // Asks for one frame into to[0..maxSize); afterGetting runs when it is there
    // (not from inside this call), onClose when the source ends instead.
    void getNextFrame(uint8_t *to, unsigned maxSize, AfterGettingFunc afterGetting, OnCloseFunc onClose);
    bool isCurrentlyAwaitingData() const { return m_awaiting; }
    void stopGettingFrames();
    bool isClosed() const { return m_closed; }

    // The source has ended (connection or session closed): the reader's onClose runs once.
    void handleClosure();

protected:
    // A frame is ready for a waiting reader: copies it and calls the reader back.
    // Returns false when no reader is waiting.
    bool deliver(const uint8_t *data, size_t size, FrameInfo info);
    virtual void doGetNextFrame() {}
    virtual void doStopGettingFrames() {}
    // Size of the buffer the waiting reader gave.
    unsigned readerBufferSize() const { return m_maxSize; }

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    UsageEnvironment &m_env;
    uint8_t *m_to = nullptr;
    unsigned m_maxSize = 0;
    AfterGettingFunc m_afterGetting;
    OnCloseFunc m_onClose;
    bool m_awaiting = false;
    bool m_closed = false;
};

class MediaSink
{
public:
    using AfterPlayingFunc = std::function<void()>;
    explicit MediaSink(UsageEnvironment &env) : m_env(env) {}
    virtual ~MediaSink();
    MediaSink(const MediaSink &) = delete;
    MediaSink &operator=(const MediaSink &) = delete;

    UsageEnvironment &envir() const { return m_env; }
    // Reads from source until it ends; afterPlaying runs then. False when already playing.
    bool startPlaying(FramedSource &source, AfterPlayingFunc afterPlaying);
    void stopPlaying();
    FramedSource *source() const { return fSource; }

protected:
    // Asks the source for the next frame; false when it cannot.
    virtual bool continuePlaying() = 0;
    // The closure handler to give the source with each request.
    void onSourceClosure();

    FramedSource *fSource = nullptr;

private:
    UsageEnvironment &m_env;
    AfterPlayingFunc m_afterPlaying;
};

// A frame made by a framer, before its presentation time is known.
struct PendingFrame {
    std::vector<uint8_t> data;
    uint32_t rtpTimestamp = 0;
    bool packetLost = false; // packets were lost since the previous frame (a frame that lost one is never made)
    bool marker = false;     // the last frame made from a packet whose marker bit was set
};

// Turns the payloads of one payload format, in sequence order, into frames.
class PayloadFramer
{
public:
    static constexpr size_t MaxFrameSize = 64 * 1024 * 1024;
    virtual ~PayloadFramer() = default;
    // lossBefore: packets are missing before this one.
    virtual void processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                               std::vector<PendingFrame> &out) = 0;
    // The reader's buffer size: a frame joined from packets that grows past it is handed over at once (the
    // reader cuts it and counts the truncated bytes) and the rest of it is dropped, so that a frame whose end
    // never comes cannot grow without bound.
    void setFrameLimit(size_t bytes) { m_frameLimit = bytes == 0 || bytes > MaxFrameSize ? MaxFrameSize : bytes; }
    size_t frameLimit() const { return m_frameLimit; }

private:
    size_t m_frameLimit = MaxFrameSize;
};

// One frame being joined from the payloads of several packets. A frame that
// lost a packet, or whose end never came before the next one began, is
// dropped; the next frame made carries the loss mark.
class FrameAssembly
{
public:
    // Starts a frame; an unfinished one is dropped.
    void begin(uint32_t rtpTimestamp);
    // The frame in progress lost a packet (or the packet at hand cannot be placed): it is dropped at its end.
    void damage();
    // Drops the frame in progress.
    void drop();
    void append(const uint8_t *data, size_t size, size_t limit, std::vector<PendingFrame> &out);
    // End of the frame: handed over when whole.
    void finish(std::vector<PendingFrame> &out);
    // A frame that is whole in one piece.
    void emitWhole(const uint8_t *data, size_t size, uint32_t rtpTimestamp, std::vector<PendingFrame> &out);
    void noteLoss() { m_lossPending = true; }

    bool inProgress() const { return m_state != State::Idle; }
    bool accepting() const { return m_state == State::Open; }
    bool damaged() const { return m_state == State::Damaged; }
    uint32_t timestamp() const { return m_timestamp; }
    size_t size() const { return m_data.size(); }
    std::vector<uint8_t> &data() { return m_data; }

private:
    enum class State { Idle, Open, Damaged, Spent };
    void emit(std::vector<PendingFrame> &out);
    State m_state = State::Idle;
    std::vector<uint8_t> m_data;
    uint32_t m_timestamp = 0;
    bool m_lossPending = false;
};

// Every payload is one frame (sample-based audio and other simple formats).
class PacketFramer : public PayloadFramer
{
public:
    void processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                       std::vector<PendingFrame> &out) override;
};

// Payloads are joined up to the marker bit (formats whose frames span packets
// with no header of their own, as XML metadata). A change of time stamp does
// not end a frame: a sender that never sets the marker makes one frame that
// is handed over cut when it passes the reader's buffer.
class MarkerFramer : public PayloadFramer
{
public:
    void processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                       std::vector<PendingFrame> &out) override;

private:
    FrameAssembly m_frame;
};

// Payload formats the layer can frame, by codec name (case-insensitive).
// Depayloaders of further codecs register themselves here; a registration
// replaces an earlier one of the same name.
using FramerFactory = std::function<std::unique_ptr<PayloadFramer>(const MediaSubsession &)>;
void registerPayloadFormat(const std::string &codecName, FramerFactory factory);
FramerFactory findPayloadFormat(const std::string &codecName);

class RTCPInstance;

// The hosts whose datagrams a session's UDP sockets take: the server it was set up with and the source its
// Transport answer named. Before one is allowed nothing is taken. Every other datagram is dropped and counted.
class SenderFilter
{
public:
    void allow(const in_addr &address);
    bool allows(const sockaddr_storage &from, socklen_t length);
    uint64_t dropped() const { return m_dropped; }
    // The host of the first datagram dropped, as text; empty when none was.
    const std::string &firstDroppedHost() const { return m_firstDroppedHost; }
    // The host of the first datagram dropped once a sender was allowed, thus from another host; empty when none
    // was (datagrams before the SETUP answer may come from the server itself).
    const std::string &firstOtherHost() const { return m_firstOtherHost; }

private:
    std::vector<in_addr_t> m_allowed;
    uint64_t m_dropped = 0;
    std::string m_firstDroppedHost;
    std::string m_firstOtherHost;
};

class RTPSource : public FramedSource
{
public:
    using PacketSender = std::function<bool(const uint8_t *, size_t)>;

    // Packets of another SSRC than the one followed are taken as a new sender (a restart) only after the
    // followed one has been silent this long; until then they are a stray stream (a previous session still
    // sent to a port the system handed out again) and dropped.
    static constexpr int64_t SsrcSwitchSilenceUs = 500000;

    RTPSource(UsageEnvironment &env, uint8_t payloadFormat, unsigned timestampFrequency,
              std::unique_ptr<PayloadFramer> framer);
    ~RTPSource() override;

    // Receives from a UDP socket of its own (not owned); -1 for none. With a filter (not owned), only the
    // datagrams it allows.
    void setSocket(int fd, SenderFilter *senders = nullptr);
    int socketNum() const { return m_fd; }

    // One RTP packet as it arrived (from the socket, or from the RTSP connection).
    void receivePacket(const uint8_t *data, size_t size);

    void setPacketReorderingThresholdTime(unsigned microseconds) { m_reorder.setThresholdUs(microseconds); }
    unsigned packetReorderingThresholdTime() const { return unsigned(m_reorder.thresholdUs()); }

    RTPReceptionStatsDB &receptionStatsDB() { return m_stats; }
    uint8_t rtpPayloadFormat() const { return m_payloadFormat; }
    unsigned timestampFrequency() const { return m_frequency; }
    bool hasBeenSynchronizedUsingRTCP() const { return m_synced; }
    bool haveReceivedPackets() const { return m_haveSsrc; }
    // Frames handed to the reader.
    uint64_t framesDelivered() const { return m_framesDelivered; }
    uint32_t lastReceivedSSRC() const { return m_lastSsrc; }
    bool curPacketMarkerBit() const { return m_lastMarker; }
    // SSRC the server announced in its Transport answer, if any.
    void setExpectedSsrc(uint32_t ssrc)
    {
        m_expectedSsrc = ssrc;
        m_haveExpectedSsrc = true;
    }
    bool isOwnSource(uint32_t ssrc) const
    {
        return (m_haveSsrc && ssrc == m_lastSsrc) || (m_haveExpectedSsrc && ssrc == m_expectedSsrc);
    }

    // A sender report of the source: from now on presentation times follow it.
    void noteSenderReport(const RtcpSenderReport &sr, const timeval &arrival);
    timeval presentationTimeOf(uint32_t rtpTimestamp) const;

protected:
    void doGetNextFrame() override;

private:
    struct Packet {
        std::vector<uint8_t> bytes;
        RtpHeader header;
    };
    void onReadable();
    void releasePackets();
    void scheduleGapRelease();
    void deliverFrames();

    uint8_t m_payloadFormat;
    unsigned m_frequency;
    std::unique_ptr<PayloadFramer> m_framer;
    int m_fd = -1;
    SenderFilter *m_senders = nullptr;
    ReorderBuffer<Packet> m_reorder;
    RTPReceptionStatsDB m_stats;
    TaskToken m_gapTask = 0;
    std::deque<PendingFrame> m_ready;
    size_t m_readyBytes = 0;
    uint64_t m_framesDelivered = 0;
    bool m_lossPending = false;
    bool m_haveSsrc = false;
    uint32_t m_lastSsrc = 0;
    bool m_haveExpectedSsrc = false;
    uint32_t m_expectedSsrc = 0;
    // Scheduler time of the last packet of the followed SSRC (or of the first stray one before any).
    int64_t m_lastOwnPacketUs = 0;
    bool m_strayWaiting = false;
    uint64_t m_strayPackets = 0;
    bool m_lastMarker = false;
    // Time stamp of the last marked packet, once one came; the mark is passed on while the sender keeps to it.
    bool m_markerSeen = false;
    uint32_t m_markedTimestamp = 0;
    bool m_markerTrusted = true;
    // Presentation times: from the first packet's arrival, then from sender reports.
    bool m_haveBase = false;
    double m_baseSeconds = 0;
    uint32_t m_baseTimestamp = 0;
    bool m_synced = false;
    double m_syncSeconds = 0;
    uint32_t m_syncTimestamp = 0;
    std::vector<uint8_t> m_receiveBuffer;
};

class RTCPInstance
{
public:
    using ByeHandler = std::function<void()>;
    static constexpr int64_t ReportIntervalUs = 5000000;

    RTCPInstance(UsageEnvironment &env, RTPSource *source, std::string cname);
    ~RTCPInstance();
    RTCPInstance(const RTCPInstance &) = delete;
    RTCPInstance &operator=(const RTCPInstance &) = delete;

    // Receives from a UDP socket of its own (not owned); -1 for none. With a filter (not owned), only the
    // datagrams it allows.
    void setSocket(int fd, SenderFilter *senders = nullptr);
    int socketNum() const { return m_fd; }
    // Where reports go (a UDP destination or the RTSP connection); reports start with it.
    void setSender(RTPSource::PacketSender sender);

    void receivePacket(const uint8_t *data, size_t size);
    // Runs once when the media source says BYE, for its SSRC or for SSRC 0; a null handler removes it.
    void setByeHandler(ByeHandler handler) { m_byeHandler = std::move(handler); }
    void sendReport(bool bye = false);
    uint32_t ssrc() const { return m_ssrc; }
    unsigned reportsSent() const { return m_reportsSent; }

private:
    void onReadable();
    void scheduleReport();

    UsageEnvironment &m_env;
    RTPSource *m_source;
    std::string m_cname;
    uint32_t m_ssrc;
    int m_fd = -1;
    SenderFilter *m_senders = nullptr;
    RTPSource::PacketSender m_sender;
    ByeHandler m_byeHandler;
    TaskToken m_reportTask = 0;
    unsigned m_reportsSent = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Raises a socket's receive buffer; returns the size the system granted (Linux caps it), 0 on failure.
unsigned increaseReceiveBufferTo(UsageEnvironment &env, int fd, unsigned requestedSize);

} // namespace TvRtsp
