#pragma once
// RTP and RTCP packet formats (RFC 3550), the sequence reordering buffer and
// per-source reception statistics. No sockets here: these parts see bytes and
// times only, so that the fixtures and the fuzz targets can drive them.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/time.h>
#include <vector>

namespace TvRtsp
{

constexpr size_t MaxRtpPacketSize = 65536;

struct RtpHeader {
    bool padding = false;
    bool extension = false;
    uint8_t csrcCount = 0;
    bool marker = false;
    uint8_t payloadType = 0;
    uint16_t sequence = 0;
    uint32_t timestamp = 0;
    uint32_t ssrc = 0;
    size_t payloadOffset = 0; // after CSRC list and extension
    size_t payloadSize = 0;   // without padding
};
// nullopt for a packet under 12 bytes, of another version than 2, or whose
// CSRC list, extension or padding do not fit.
std::optional<RtpHeader> parseRtpHeader(const uint8_t *data, size_t size);

// What a compound RTCP packet says; reports of other kinds are skipped.
struct RtcpSenderReport {
    uint32_t ssrc = 0;
    uint32_t ntpMsw = 0, ntpLsw = 0;
    uint32_t rtpTimestamp = 0;
    uint32_t packetCount = 0, octetCount = 0;
};
struct RtcpContent {
    std::vector<RtcpSenderReport> senderReports;
    std::vector<uint32_t> byeSources;
    std::vector<std::pair<uint32_t, std::string>> cnames;
};
// False when the compound packet is malformed (bad version, length beyond the data);
// what was read before the fault is kept.
bool parseRtcp(const uint8_t *data, size_t size, RtcpContent &out);

struct RtcpReportBlock {
    uint32_t ssrc = 0;
    uint8_t fractionLost = 0;
    int32_t cumulativeLost = 0; // clamped to 24 bits
    uint32_t extendedHighestSequence = 0;
    uint32_t jitter = 0;
    uint32_t lastSr = 0;           // middle 32 bits of the last SR's NTP time
    uint32_t delaySinceLastSr = 0; // 1/65536 s
};
// RR (with up to 31 blocks) followed by SDES with one CNAME chunk, and BYE when bye is set.
std::vector<uint8_t> buildReceiverReport(uint32_t ssrc, const std::vector<RtcpReportBlock> &blocks,
                                         const std::string &cname, bool bye = false);

// Counters of one sending source, with 16-bit sequence wrap.
class RTPReceptionStats
{
public:
    explicit RTPReceptionStats(uint32_t ssrc) : m_ssrc(ssrc) {}
    uint32_t SSRC() const { return m_ssrc; }
    unsigned numPacketsReceivedSinceLastReset() const { return m_sinceReset; }
    unsigned totNumPacketsReceived() const { return m_total; }
    uint64_t totNumBytesReceived() const { return m_bytes; }
    uint32_t baseExtSeqNumReceived() const { return m_baseExt; }
    uint32_t highestExtSeqNumReceived() const { return m_highestExt; }
    unsigned jitter() const { return unsigned(m_jitter); }
    uint32_t lastReceivedSrNtpMsw() const { return m_srMsw; }
    uint32_t lastReceivedSrNtpLsw() const { return m_srLsw; }
    const timeval &lastReceivedSrTime() const { return m_srTime; }

    // arrivalTs: the arrival time in units of the RTP clock (for the jitter).
    void noteIncomingPacket(uint16_t sequence, uint32_t rtpTimestamp, uint32_t arrivalTs, size_t bytes);
    void noteIncomingSr(uint32_t ntpMsw, uint32_t ntpLsw, const timeval &arrival);
    void reset() { m_sinceReset = 0; }
    // Builds this source's report block and remembers the counts for the next one.
    RtcpReportBlock makeReportBlock(const timeval &now);

private:
    uint32_t m_ssrc;
    bool m_started = false;
    unsigned m_sinceReset = 0, m_total = 0;
    uint64_t m_bytes = 0;
    uint32_t m_baseExt = 0, m_highestExt = 0;
    double m_jitter = 0;
    bool m_haveTransit = false;
    int64_t m_lastTransit = 0;
    uint32_t m_srMsw = 0, m_srLsw = 0;
    timeval m_srTime{0, 0};
    uint32_t m_priorExpected = 0, m_priorReceived = 0;
};

class RTPReceptionStatsDB
{
public:
    RTPReceptionStats &lookupOrCreate(uint32_t ssrc);
    RTPReceptionStats *lookup(uint32_t ssrc);
    unsigned numActiveSourcesSinceLastReset() const;
    void reset();
    size_t size() const { return m_order.size(); }

    // Walks the sources in the order they were first seen.
    class Iterator
    {
    public:
        explicit Iterator(RTPReceptionStatsDB &db) : m_db(db) {}
        RTPReceptionStats *next(bool includeInactiveSources = false);
        void reset() { m_index = 0; }

    private:
        RTPReceptionStatsDB &m_db;
        size_t m_index = 0;
    };

private:
    static constexpr size_t MaxSources = 64; // a peer cannot make the table grow without end
    std::map<uint32_t, RTPReceptionStats> m_stats;
    std::vector<uint32_t> m_order;
};

// Puts packets back in sequence order. A packet that arrives after a gap waits
// until the missing ones arrive or until the threshold has passed since it
// arrived; then it is released with a loss mark. Packets older than the last
// released one and duplicates are dropped, unless two in a row far behind show
// that the sender started its numbering anew.
template <typename T> class ReorderBuffer
{
public:
    static constexpr size_t MaxHeld = 1024;
    static constexpr int MaxMisorder = 100;

    void setThresholdUs(int64_t us) { m_thresholdUs = us < 0 ? 0 : us; }
    int64_t thresholdUs() const { return m_thresholdUs; }

    // False when the packet is dropped (duplicate or too old).
    bool insert(uint16_t sequence, int64_t nowUs, T item)
    {
        if (!m_started) {
            m_started = true;
            m_next = sequence;
        }
        int16_t d = int16_t(uint16_t(sequence - m_next));
        if (d < -MaxMisorder) {
            // Far behind: two in a row mean the sender restarted its numbering (RFC 3550 A.1).
            bool restart = m_haveFar && sequence == m_farNext;
            m_haveFar = true;
            m_farNext = uint16_t(sequence + 1);
            if (!restart)
                return false;
            m_held.clear();
            m_next = sequence;
            d = 0;
        } else if (d < 0) {
            return false;
        }
        m_haveFar = false;
        auto pos = m_held.begin();
        while (pos != m_held.end() && int16_t(uint16_t(pos->sequence - m_next)) < d)
            ++pos;
        if (pos != m_held.end() && pos->sequence == sequence)
            return false;
        m_held.insert(pos, Entry{sequence, nowUs, std::move(item)});
        return true;
    }

    // The next packet that may go, or nullopt; lossBefore tells whether packets are missing before it.
    std::optional<T> take(int64_t nowUs, bool &lossBefore)
    {
        lossBefore = false;
        if (m_held.empty())
            return std::nullopt;
        Entry &head = m_held.front();
        if (head.sequence != m_next) {
            if (nowUs - head.arrivalUs < m_thresholdUs && m_held.size() < MaxHeld)
                return std::nullopt;
            lossBefore = true;
        }
        m_next = uint16_t(head.sequence + 1);
        T item = std::move(head.item);
        m_held.pop_front();
        return item;
    }

    // When the head waits for a gap: the time it may go; -1 otherwise.
    int64_t gapReleaseTime() const
    {
        if (m_held.empty() || m_held.front().sequence == m_next)
            return -1;
        return m_held.front().arrivalUs + m_thresholdUs;
    }
    size_t held() const { return m_held.size(); }
    void clear()
    {
        m_held.clear();
        m_started = false;
    }

private:
    struct Entry {
        uint16_t sequence;
        int64_t arrivalUs;
        T item;
    };
    std::deque<Entry> m_held;
    bool m_started = false;
    uint16_t m_next = 0;
    bool m_haveFar = false;
    uint16_t m_farNext = 0;
    int64_t m_thresholdUs = 100000;
};

// Seconds since 1970 of an NTP time stamp.
double ntpToUnixSeconds(uint32_t msw, uint32_t lsw);
timeval wallClockNow();

} // namespace TvRtsp
