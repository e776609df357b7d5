/*
 * Carries RTP media from packets to a reader's buffer and answers the sender with RTCP. A packet
 * enters at RTPSource::receivePacket, passes the reorder buffer, becomes frames in the payload's
 * framer, waits in m_ready and leaves through FramedSource::deliver once a reader has asked with
 * getNextFrame. RTCPInstance passes sender reports to the RTPSource, which then times frames by
 * the sender's clock, and builds its own reports from that source's statistics. A callback may
 * destroy the object that runs it, so the code after one either returns at once or first tests a
 * weak_ptr to m_alive. The sources take no locks and rely on their event loop; the payload format
 * table is shared and has a mutex.
 */
#include "media/access/rtsp/Sources.h"

#include "media/access/rtsp/PayloadFormats.h"
#include "media/access/rtsp/RtspText.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <sys/socket.h>
#include <unordered_map>

namespace TvRtsp
{

namespace
{
// Frames waiting for a reader that does not ask: beyond this the oldest go.
constexpr size_t MaxReadyFrames = 256;
constexpr size_t MaxReadyBytes = 64 * 1024 * 1024;
// Datagrams read per wake-up of a socket, so that one busy stream cannot starve the others.
constexpr int MaxDatagramsPerWake = 64;

double secondsOf(const timeval &tv)
{
    return double(tv.tv_sec) + double(tv.tv_usec) / 1e6;
}

uint32_t randomWord()
{
    // Each event loop runs in its own thread.
    thread_local std::mt19937 generator{std::random_device{}()};
    return uint32_t(generator());
}
} // namespace

// Deferred tasks test expired() on a weak_ptr, so what stops them is the release of m_alive after
// this body, not the value written here. A lasting copy of the shared_ptr elsewhere would let them
// run on a dead object.
FramedSource::~FramedSource()
{
    *m_alive = false;
}

// Holds one request at a time: a second call before delivery replaces the buffer and both handlers
// of the first. The buffer must stay valid until a handler runs or stopGettingFrames is called.
void FramedSource::getNextFrame(uint8_t *to, unsigned maxSize, AfterGettingFunc afterGetting, OnCloseFunc onClose)
{
    m_to = to;
    m_maxSize = maxSize;
    m_afterGetting = std::move(afterGetting);
    m_onClose = std::move(onClose);
    m_awaiting = true;
    // On an ended source the closure goes through the scheduler, so onClose does not run inside
    // this call. Testing m_awaiting again lets a stopGettingFrames made in between cancel it.
    if (m_closed) {
        std::weak_ptr<bool> alive = m_alive;
        m_env.taskScheduler().scheduleDelayedTask(0, [this, alive] {
            if (!alive.expired() && m_awaiting)
                handleClosure();
        });
        return;
    }
    doGetNextFrame();
}

// Cancels the request without closing the source: neither handler runs, and a later getNextFrame
// resumes. An RTPSource goes on queueing frames meanwhile, up to its limits.
void FramedSource::stopGettingFrames()
{
    m_awaiting = false;
    m_afterGetting = nullptr;
    m_onClose = nullptr;
    doStopGettingFrames();
}

void FramedSource::handleClosure()
{
    m_closed = true;
    m_awaiting = false;
    // Moved to a local and cleared first: the handler may destroy this source, and a second
    // closure must find nothing to run.
    OnCloseFunc f = std::move(m_onClose);
    m_onClose = nullptr;
    m_afterGetting = nullptr;
    if (f)
        f();
}

// Ends the request in hand with one frame, cut to the reader's buffer. With 1500 bytes for a
// buffer of 1000, 1000 are copied and numTruncatedBytes is 500.
bool FramedSource::deliver(const uint8_t *data, size_t size, FrameInfo info)
{
    if (!m_awaiting)
        return false;
    size_t copy = size;
    if (copy > m_maxSize) {
        info.numTruncatedBytes = unsigned(std::min<size_t>(size - m_maxSize, UINT32_MAX));
        copy = m_maxSize;
    }
    if (copy)
        std::memcpy(m_to, data, copy);
    info.frameSize = unsigned(copy);
    // Cleared before the callback, which may call getNextFrame again and set it anew;
    // RTPSource::deliverFrames loops on that.
    m_awaiting = false;
    // A copy, because the callback may replace m_afterGetting or destroy the source while it runs.
    // No member may be touched after it.
    AfterGettingFunc f = m_afterGetting;
    if (f)
        f(info);
    return true;
}

// Withdraws the pending request, whose handlers would otherwise call into a dead sink.
MediaSink::~MediaSink()
{
    stopPlaying();
}

// The source is not owned and must live until stopPlaying or its closure, since stopPlaying calls
// into it.
bool MediaSink::startPlaying(FramedSource &source, AfterPlayingFunc afterPlaying)
{
    if (fSource) {
        m_env.setResultMsg("This sink is already being played");
        return false;
    }
    fSource = &source;
    m_afterPlaying = std::move(afterPlaying);
    return continuePlaying();
}

// Stopping by hand discards afterPlaying without running it; that handler is for the end of the
// source.
void MediaSink::stopPlaying()
{
    if (fSource)
        fSource->stopGettingFrames();
    fSource = nullptr;
    m_afterPlaying = nullptr;
}

void MediaSink::onSourceClosure()
{
    // The sink is back in its idle state before the handler runs, so the handler may start another
    // source or destroy the sink.
    AfterPlayingFunc f = std::move(m_afterPlaying);
    fSource = nullptr;
    m_afterPlaying = nullptr;
    if (f)
        f();
}

// Joins nothing, so frameLimit() plays no part: a payload larger than the reader's buffer is cut
// in deliver. An empty payload still makes an empty frame.
void PacketFramer::processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                                 std::vector<PendingFrame> &out)
{
    PendingFrame f;
    f.data.assign(payload, payload + size);
    f.rtpTimestamp = header.timestamp;
    f.packetLost = lossBefore;
    out.push_back(std::move(f));
}

// A Spent frame does not count as lost here, as its beginning has already been handed over. The
// loss mark stays pending until the next frame is emitted.
void FrameAssembly::begin(uint32_t rtpTimestamp)
{
    if (m_state == State::Open || m_state == State::Damaged)
        m_lossPending = true;
    m_state = State::Open;
    m_data.clear();
    m_timestamp = rtpTimestamp;
}

// The frame stays in progress, so that append ignores its remaining pieces until finish, drop or
// the next begin. From Idle it also enters Damaged.
void FrameAssembly::damage()
{
    if (m_state == State::Spent)
        return; // already handed over: its rest goes anyway
    m_state = State::Damaged;
    m_data.clear();
    m_lossPending = true;
}

// Unlike damage, this returns to Idle at once, so the caller can begin another frame with the
// packet at hand.
void FrameAssembly::drop()
{
    if (m_state == State::Open || m_state == State::Damaged)
        m_lossPending = true;
    m_state = State::Idle;
    m_data.clear();
}

void FrameAssembly::append(const uint8_t *data, size_t size, size_t limit, std::vector<PendingFrame> &out)
{
    if (m_state != State::Open)
        return;
    // The first test keeps limit - size from wrapping below zero. With a limit of 1000 and 900
    // bytes held, a piece of 200 gives 900 > 800, so 1100 bytes go out and a reader with 1000
    // counts 100 as truncated. A frame of exactly the limit is still joined.
    if (size > limit || m_data.size() > limit - size) {
        // Past the reader's buffer: it goes now, cut by the reader; the rest up to the frame's end is dropped.
        m_data.insert(m_data.end(), data, data + size);
        emit(out);
        // Spent keeps the frame in progress while append refuses its remaining pieces, so they are
        // not taken for a new frame.
        m_state = State::Spent;
        return;
    }
    m_data.insert(m_data.end(), data, data + size);
}

// Only an Open frame comes out. A Damaged one vanishes with its loss mark left pending, and a
// Spent one has already gone.
void FrameAssembly::finish(std::vector<PendingFrame> &out)
{
    if (m_state == State::Open)
        emit(out);
    m_state = State::Idle;
    m_data.clear();
}

// Leaves m_state and m_data alone, so a frame being joined is not disturbed, but it takes over the
// pending loss mark.
void FrameAssembly::emitWhole(const uint8_t *data, size_t size, uint32_t rtpTimestamp, std::vector<PendingFrame> &out)
{
    PendingFrame f;
    f.data.assign(data, data + size);
    f.rtpTimestamp = rtpTimestamp;
    f.packetLost = m_lossPending;
    m_lossPending = false;
    out.push_back(std::move(f));
}

// Does not change m_state: append and finish set it afterwards.
void FrameAssembly::emit(std::vector<PendingFrame> &out)
{
    PendingFrame f;
    f.data = std::move(m_data);
    // A moved-from vector has an unspecified content, so it is replaced by an empty one.
    m_data = std::vector<uint8_t>();
    f.rtpTimestamp = m_timestamp;
    f.packetLost = m_lossPending;
    m_lossPending = false;
    out.push_back(std::move(f));
}

// Example: time stamp 100 without marker, a lost packet, then 100 with marker: the frame is
// damaged, finish emits nothing, and the next frame carries packetLost. If 200 follows the gap
// instead, the frame of 100 is dropped and that of 200 begins already damaged, since its first
// packets may be among the lost ones.
void MarkerFramer::processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                                 std::vector<PendingFrame> &out)
{
    if (lossBefore) {
        // The lost packets may hold the end of the frame in progress or the start of this one.
        if (m_frame.inProgress() && header.timestamp != m_frame.timestamp())
            m_frame.drop();
        if (!m_frame.inProgress())
            m_frame.begin(header.timestamp);
        m_frame.damage();
    } else if (!m_frame.inProgress() || (m_frame.damaged() && header.timestamp != m_frame.timestamp())) {
        // A frame begins; a dropped one ends where the time stamp changes.
        m_frame.begin(header.timestamp);
    }
    m_frame.append(payload, size, frameLimit(), out);
    if (header.marker)
        m_frame.finish(out);
}

namespace
{
std::mutex g_formatsMutex;
// Call it with g_formatsMutex held. The table is filled on the first call, so a registration made
// earlier than any lookup still lands on top of the built-in entries.
std::unordered_map<std::string, FramerFactory> &formats()
{
    static std::unordered_map<std::string, FramerFactory> table = [] {
        std::unordered_map<std::string, FramerFactory> t;
        FramerFactory packet = [](const MediaSubsession &) { return std::make_unique<PacketFramer>(); };
        FramerFactory marker = [](const MediaSubsession &) { return std::make_unique<MarkerFramer>(); };
        // Sample-based audio: any payload is a run of whole samples.
        for (const char *name : {"PCMA", "PCMU", "L8", "L16", "L20", "L24", "G722", "G726-16", "G726-24", "G726-32",
                                 "G726-40", "GSM", "DVI4", "G723", "G728", "G729"})
            t.emplace(name, packet);
        t.emplace("VND.ONVIF.METADATA", marker);
        // Keys are stored as written while lookups use upper case, so a name with a lower-case
        // letter would never be found. Assignment lets a built-in format replace an entry of the
        // same name above.
        for (auto &[name, factory] : builtInPayloadFormats())
            t[name] = std::move(factory);
        return t;
    }();
    return table;
}
std::string upper(const std::string &s)
{
    std::string out = s;
    for (char &c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

// An empty factory removes the name, built-in formats included.
void registerPayloadFormat(const std::string &codecName, FramerFactory factory)
{
    std::lock_guard<std::mutex> lock(g_formatsMutex);
    if (factory)
        formats()[upper(codecName)] = std::move(factory);
    else
        formats().erase(upper(codecName));
}

// Returns a copy, so the factory runs outside the lock and a later registration does not affect
// it. For an unknown codec the result is empty and must be tested, as calling it would throw.
FramerFactory findPayloadFormat(const std::string &codecName)
{
    std::lock_guard<std::mutex> lock(g_formatsMutex);
    auto it = formats().find(upper(codecName));
    return it == formats().end() ? FramerFactory() : it->second;
}

void SenderFilter::allow(const in_addr &address)
{
    if (std::find(m_allowed.begin(), m_allowed.end(), address.s_addr) == m_allowed.end())
        m_allowed.push_back(address.s_addr);
}

// Compares the host address and ignores the port. It is not a pure query: each refusal is counted,
// and the first ones leave their host for diagnosis.
bool SenderFilter::allows(const sockaddr_storage &from, socklen_t length)
{
    // The sockets are IPv4: a datagram of another family, or without its address, is no one's.
    if (from.ss_family == AF_INET && length >= socklen_t(sizeof(sockaddr_in))) {
        const in_addr_t host = reinterpret_cast<const sockaddr_in &>(from).sin_addr.s_addr;
        if (std::find(m_allowed.begin(), m_allowed.end(), host) != m_allowed.end())
            return true;
    }
    // A datagram refused before any allow() fills m_firstDroppedHost alone; the first one refused
    // after it fills m_firstOtherHost, and both if it is also the first of all. An address that is
    // not IPv4 is noted as "?", which is not empty, so the note is made once.
    const bool firstOther = !m_allowed.empty() && m_firstOtherHost.empty();
    if (m_dropped++ == 0 || firstOther) {
        char text[INET_ADDRSTRLEN] = "?";
        if (from.ss_family == AF_INET)
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in &>(from).sin_addr, text, sizeof text);
        if (m_dropped == 1)
            m_firstDroppedHost = text;
        if (firstOther)
            m_firstOtherHost = text;
    }
    return false;
}

RTPSource::RTPSource(UsageEnvironment &env, uint8_t payloadFormat, unsigned timestampFrequency,
                     std::unique_ptr<PayloadFramer> framer)
    : FramedSource(env), m_payloadFormat(payloadFormat), m_frequency(timestampFrequency), m_framer(std::move(framer))
{
    // receivePacket and doGetNextFrame use m_framer without a test, so it must never be null.
    if (!m_framer)
        m_framer = std::make_unique<PacketFramer>();
}

// The socket handler and the gap task capture this without an alive check, so both must be
// withdrawn here.
RTPSource::~RTPSource()
{
    setSocket(-1);
    envir().taskScheduler().unscheduleDelayedTask(m_gapTask);
}

// The old descriptor leaves the scheduler before it is replaced, and is not closed. The filter is
// replaced along with it, so leaving out the argument takes off an earlier filter.
void RTPSource::setSocket(int fd, SenderFilter *senders)
{
    if (m_fd >= 0)
        envir().taskScheduler().disableSocketHandler(m_fd);
    m_fd = fd;
    m_senders = senders;
    if (fd >= 0)
        envir().taskScheduler().setSocketHandler(fd, SocketReadable, [this](int) { onReadable(); });
}

void RTPSource::onReadable()
{
    // Allocated at the first datagram, so a source fed from the RTSP connection never needs it.
    if (m_receiveBuffer.empty())
        m_receiveBuffer.resize(MaxRtpPacketSize);
    std::weak_ptr<bool> alive = m_alive;
    for (int i = 0; i < MaxDatagramsPerWake; ++i) {
        sockaddr_storage from{};
        socklen_t length = sizeof from;
        ssize_t n = ::recvfrom(m_fd, m_receiveBuffer.data(), m_receiveBuffer.size(), MSG_DONTWAIT,
                               reinterpret_cast<sockaddr *>(&from), &length);
        // With MSG_DONTWAIT this is the normal way out, once the socket is drained.
        if (n < 0)
            return;
        if (m_senders && !m_senders->allows(from, length))
            continue;
        receivePacket(m_receiveBuffer.data(), size_t(n));
        // The packet may have completed a frame whose reader destroyed this source or took its
        // socket away. The order matters: m_fd can be read only if the source still exists.
        if (alive.expired() || m_fd < 0)
            return;
    }
}

void RTPSource::receivePacket(const uint8_t *data, size_t size)
{
    auto header = parseRtpHeader(data, size);
    if (!header)
        return;
    // Tested before the SSRC, so a packet of another payload type can neither become the followed
    // source nor restart its silence clock.
    if (header->payloadType != m_payloadFormat)
        return;
    timeval now = wallClockNow();
    int64_t nowUs = envir().taskScheduler().now();
    // The SSRC followed: the first one seen, or the one the server announced. Another one interleaved with it
    // is a stray stream and dropped; taking each in turn would restart the numbering at every packet and damage
    // every frame of both. It replaces the followed one once that has been silent for a while.
    const bool followed =
        m_haveSsrc ? header->ssrc == m_lastSsrc : !m_haveExpectedSsrc || header->ssrc == m_expectedSsrc;
    if (!followed) {
        // When the server announced an SSRC and another comes first, the silence is counted from
        // that first stray packet. If it came at 0 ms, strays at 200 ms are dropped and one at 500
        // ms is adopted, unless the announced source has spoken. m_strayWaiting keeps later strays
        // from restarting the clock.
        if (!m_haveSsrc && !m_strayWaiting) {
            m_strayWaiting = true;
            m_lastOwnPacketUs = nowUs;
        }
        if (nowUs - m_lastOwnPacketUs < SsrcSwitchSilenceUs) {
            if (m_strayPackets++ == 0)
                TkCore::logDebug("[RTSP] Packets of SSRC %08X dropped: another stream on this port",
                                 unsigned(header->ssrc));
            return;
        }
    }
    m_lastOwnPacketUs = nowUs;
    if (!m_haveSsrc || header->ssrc != m_lastSsrc) {
        // Packets still held back belong to the old numbering and cannot be ordered with the new.
        // The pending loss makes the framer give up what it was joining.
        if (m_haveSsrc) {
            // The sender restarted under a new SSRC: its sequence numbers begin anew.
            m_reorder.clear();
            m_lossPending = true;
        }
        m_haveSsrc = true;
        m_lastSsrc = header->ssrc;
    }
    if (!m_haveBase) {
        m_haveBase = true;
        m_baseSeconds = secondsOf(now);
        m_baseTimestamp = header->timestamp;
    }
    uint16_t sequence = header->sequence;
    uint32_t timestamp = header->timestamp;
    // The bytes are copied because the caller's buffer is used again for the next datagram. The
    // header locates the payload by offset, so it also holds for the copy.
    Packet packet{std::vector<uint8_t>(data, data + size), *header};
    // Inserted before the statistics are touched, so a refused packet is not counted.
    if (!m_reorder.insert(sequence, nowUs, std::move(packet)))
        return; // duplicate or too late
    // Arrival time in RTP clock units. Wall-clock seconds times 90000 exceed 32 bits, so the value
    // goes through 64 bits and is then reduced modulo 2^32, the way RTP time stamps wrap.
    uint32_t arrivalTs = uint32_t(uint64_t(secondsOf(now) * double(m_frequency ? m_frequency : 1)));
    m_stats.lookupOrCreate(header->ssrc).noteIncomingPacket(sequence, timestamp, arrivalTs, size);
    releasePackets();
}

// Runs on each accepted packet and when a gap times out. Frames are first collected, then queued,
// and handed out last, because a reader's callback may destroy this source.
void RTPSource::releasePackets()
{
    int64_t nowUs = envir().taskScheduler().now();
    std::vector<PendingFrame> frames;
    bool lossBefore = false;
    while (auto packet = m_reorder.take(nowUs, lossBefore)) {
        m_lastMarker = packet->header.marker;
        // Senders that mark every slice, or every unit, would have each piece taken for a whole picture: the
        // mark is passed on only while no packet follows a marked one with its time stamp.
        if (m_markerTrusted && m_markerSeen && packet->header.timestamp == m_markedTimestamp) {
            // Stays off for the life of the source. Framers still receive the packet's marker bit;
            // it is the flag on delivered frames that stops.
            m_markerTrusted = false;
            TkCore::logInfo("[RTSP] Marker bit set before the end of an access unit (payload type %u): pictures "
                            "end where the next begins",
                            unsigned(m_payloadFormat));
        }
        if (m_lastMarker) {
            m_markerSeen = true;
            m_markedTimestamp = packet->header.timestamp;
        }
        // Tells whether this packet made a frame, so that its mark does not land on a frame made
        // by an earlier packet.
        const size_t before = frames.size();
        m_framer->processPacket(packet->header, packet->bytes.data() + packet->header.payloadOffset,
                                packet->header.payloadSize, lossBefore || m_lossPending, frames);
        // The loss from an SSRC change is reported to the framer with the first packet after it,
        // and not again.
        m_lossPending = false;
        if (m_lastMarker && m_markerTrusted && frames.size() > before)
            frames.back().marker = true;
    }
    for (PendingFrame &f : frames) {
        if (m_ready.size() >= MaxReadyFrames || m_readyBytes + f.data.size() > MaxReadyBytes) {
            if (!m_ready.empty()) {
                m_readyBytes -= m_ready.front().data.size();
                m_ready.pop_front();
            }
            f.packetLost = true;
        }
        // Must match what deliverFrames subtracts, or the byte limit would drift.
        m_readyBytes += f.data.size();
        m_ready.push_back(std::move(f));
    }
    scheduleGapRelease();
    deliverFrames();
}

// The deadline changes whenever packets are released, so the old task is replaced each time. A
// negative time means there is none to wait for.
void RTPSource::scheduleGapRelease()
{
    TaskScheduler &s = envir().taskScheduler();
    s.unscheduleDelayedTask(m_gapTask);
    int64_t at = m_reorder.gapReleaseTime();
    if (at < 0)
        return;
    m_gapTask = s.scheduleDelayedTask(at - s.now(), [this] {
        m_gapTask = 0;
        releasePackets();
    });
}

void RTPSource::doGetNextFrame()
{
    // Renewed with every request, so a reader that enlarges its buffer gets larger joined frames
    // from then on. Frames already queued keep their size.
    m_framer->setFrameLimit(readerBufferSize());
    if (m_ready.empty())
        return;
    std::weak_ptr<bool> alive = m_alive;
    // Deferred so that the reader's callback does not run inside getNextFrame. When the request
    // came from within deliverFrames, its loop may have served it already, and this task then
    // finds no waiting reader or no frame.
    envir().taskScheduler().scheduleDelayedTask(0, [this, alive] {
        if (!alive.expired())
            deliverFrames();
    });
}

// Goes on as long as the callback asks for another frame. Each frame leaves the queue and the byte
// count before delivery, so the state is consistent if the callback comes back into this source.
void RTPSource::deliverFrames()
{
    std::weak_ptr<bool> alive = m_alive;
    while (!m_ready.empty() && isCurrentlyAwaitingData()) {
        PendingFrame f = std::move(m_ready.front());
        m_ready.pop_front();
        m_readyBytes -= f.data.size();
        FrameInfo info;
        info.presentationTime = presentationTimeOf(f.rtpTimestamp);
        info.packetLost = f.packetLost;
        info.synchronized = m_synced;
        info.rtpTimestamp = f.rtpTimestamp;
        info.marker = f.marker;
        ++m_framesDelivered;
        deliver(f.data.data(), f.data.size(), info);
        if (alive.expired())
            return;
    }
}

// Pairs the report's NTP time with its RTP time stamp as the new reference. Before the first
// packet there is no followed SSRC to compare with, so the report is taken.
void RTPSource::noteSenderReport(const RtcpSenderReport &sr, const timeval &arrival)
{
    if (m_haveSsrc && sr.ssrc != m_lastSsrc)
        return;
    m_stats.lookupOrCreate(sr.ssrc).noteIncomingSr(sr.ntpMsw, sr.ntpLsw, arrival);
    m_syncSeconds = ntpToUnixSeconds(sr.ntpMsw, sr.ntpLsw);
    m_syncTimestamp = sr.rtpTimestamp;
    m_synced = true;
}

// The signed 32-bit difference carries the time across a wrap and also backwards. At 8000 Hz with
// the reference at 4294967000, time stamp 704 lies 1000 ticks later, thus 0.125 s after it. This
// holds within 2^31 ticks of the reference.
timeval RTPSource::presentationTimeOf(uint32_t rtpTimestamp) const
{
    double seconds;
    double frequency = m_frequency ? double(m_frequency) : 1.0;
    if (m_synced)
        seconds = m_syncSeconds + double(int32_t(rtpTimestamp - m_syncTimestamp)) / frequency;
    else if (m_haveBase)
        seconds = m_baseSeconds + double(int32_t(rtpTimestamp - m_baseTimestamp)) / frequency;
    else
        seconds = secondsOf(wallClockNow());
    if (seconds < 0)
        seconds = 0;
    timeval tv;
    tv.tv_sec = time_t(seconds);
    tv.tv_usec = suseconds_t((seconds - double(tv.tv_sec)) * 1e6);
    // Rounding of the double can push the fraction up to a full second, which tv_usec must not
    // hold.
    if (tv.tv_usec >= 1000000)
        tv.tv_usec = 999999;
    return tv;
}

// The source may be null, and reports then carry no blocks. Otherwise it must outlive this object,
// whose destructor reads its statistics for the last report.
RTCPInstance::RTCPInstance(UsageEnvironment &env, RTPSource *source, std::string cname)
    : m_env(env), m_source(source), m_cname(std::move(cname)), m_ssrc(randomWord())
{
}

RTCPInstance::~RTCPInstance()
{
    *m_alive = false;
    // The BYE needs the sender and the source's statistics, so it goes out before anything is
    // taken down.
    if (m_sender)
        sendReport(true);
    m_env.taskScheduler().unscheduleDelayedTask(m_reportTask);
    setSocket(-1);
}

void RTCPInstance::setSocket(int fd, SenderFilter *senders)
{
    if (m_fd >= 0)
        m_env.taskScheduler().disableSocketHandler(m_fd);
    m_fd = fd;
    m_senders = senders;
    if (fd >= 0)
        m_env.taskScheduler().setSocketHandler(fd, SocketReadable, [this](int) { onReadable(); });
}

// Restarts the schedule: the first report follows after 2.5 s, later ones through scheduleReport.
// An empty sender stops the reports.
void RTCPInstance::setSender(RTPSource::PacketSender sender)
{
    m_sender = std::move(sender);
    m_env.taskScheduler().unscheduleDelayedTask(m_reportTask);
    if (!m_sender)
        return;
    // The first report goes early, as RFC 3550 halves the first interval.
    m_reportTask = m_env.taskScheduler().scheduleDelayedTask(ReportIntervalUs / 2, [this] {
        m_reportTask = 0;
        sendReport();
        scheduleReport();
    });
}

// With an interval of 5 s the delay is 3.75 s plus 0 to just under 2.5 s. Each run plans the next,
// so one token is enough to cancel the chain.
void RTCPInstance::scheduleReport()
{
    // 0.75 to 1.25 times the interval, so that receivers do not report in step.
    int64_t delay = ReportIntervalUs * 3 / 4 + int64_t(randomWord() % uint32_t(ReportIntervalUs / 2));
    m_reportTask = m_env.taskScheduler().scheduleDelayedTask(delay, [this] {
        m_reportTask = 0;
        sendReport();
        scheduleReport();
    });
}

void RTCPInstance::onReadable()
{
    uint8_t buffer[2048];
    std::weak_ptr<bool> alive = m_alive;
    // The socket is tested on every round because a BYE handler may detach it while this object
    // lives on.
    for (int i = 0; i < MaxDatagramsPerWake && m_fd >= 0; ++i) {
        sockaddr_storage from{};
        socklen_t length = sizeof from;
        ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&from), &length);
        if (n < 0)
            return;
        if (m_senders && !m_senders->allows(from, length))
            continue;
        receivePacket(buffer, size_t(n));
        if (alive.expired())
            return;
    }
}

void RTCPInstance::receivePacket(const uint8_t *data, size_t size)
{
    RtcpContent content;
    parseRtcp(data, size, content); // what came before a fault still counts
    timeval now = wallClockNow();
    // Sender reports are applied before any BYE, whose handler may tear down the session.
    if (m_source)
        for (const RtcpSenderReport &sr : content.senderReports)
            m_source->noteSenderReport(sr, now);
    for (uint32_t ssrc : content.byeSources) {
        // SSRC 0: a sender that does not know its SSRC before its first sender report (VLC, about 5 s into a
        // session) says BYE for 0 when it ends a younger session.
        if (!m_source || !(m_source->isOwnSource(ssrc) || ssrc == 0))
            continue; // another source's BYE
        // Taken out before the call, so it runs once and may destroy this object or set a new
        // handler. The return after it avoids touching members that may be gone.
        ByeHandler handler = std::move(m_byeHandler);
        m_byeHandler = nullptr;
        if (handler)
            handler();
        return;
    }
}

// The blocks are made before reset() touches the statistics they are read from. Only reports that
// the sender accepted are counted.
void RTCPInstance::sendReport(bool bye)
{
    if (!m_sender)
        return;
    std::vector<RtcpReportBlock> blocks;
    if (m_source) {
        timeval now = wallClockNow();
        RTPReceptionStatsDB::Iterator it(m_source->receptionStatsDB());
        while (RTPReceptionStats *s = it.next(false))
            blocks.push_back(s->makeReportBlock(now));
        m_source->receptionStatsDB().reset();
    }
    std::vector<uint8_t> packet = buildReceiverReport(m_ssrc, blocks, m_cname, bye);
    if (m_sender(packet.data(), packet.size()))
        ++m_reportsSent;
}

// Never shrinks the buffer. The size is read back because the kernel may grant less than asked: on
// Linux, 2000000 asked with rmem_max at 212992 reads back as 425984. If raising fails, the message
// is set and the unchanged size is returned.
unsigned increaseReceiveBufferTo(UsageEnvironment &env, int fd, unsigned requestedSize)
{
    int current = 0;
    socklen_t len = sizeof current;
    if (getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &current, &len) != 0) {
        env.setResultErrMsg("getsockopt(SO_RCVBUF) failed");
        return 0;
    }
    if (unsigned(current) < requestedSize) {
        // The socket option is an int, so larger requests are capped to stay positive.
        int wanted = int(std::min<unsigned>(requestedSize, INT32_MAX));
        if (setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &wanted, sizeof wanted) != 0)
            env.setResultErrMsg("setsockopt(SO_RCVBUF) failed");
        len = sizeof current;
        getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &current, &len);
    }
    // Linux reports twice what it grants for its own book-keeping and caps the request at rmem_max.
    TkCore::logDebug("[RTSP] Receive buffer of socket %d: %u bytes asked, %d bytes granted", fd, requestedSize,
                     current);
    return unsigned(current);
}

} // namespace TvRtsp
