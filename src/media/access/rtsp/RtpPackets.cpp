/*
 * Turns raw RTP and RTCP bytes into structures, builds the receiver's RTCP reports and keeps the
 * counters those reports need. Each packet updates the statistics of its source, sender reports
 * add the times to refer back to, and makeReportBlock condenses both into a block that
 * buildReceiverReport writes out. The parsers check each length against the data before they read
 * behind it.
 */
#include "media/access/rtsp/RtpPackets.h"

#include <algorithm>
#include <cmath>

namespace TvRtsp
{

namespace
{
uint16_t readBe16(const uint8_t *p)
{
    return uint16_t((p[0] << 8) | p[1]);
}
uint32_t readBe32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
void appendBe16(std::vector<uint8_t> &v, uint16_t x)
{
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}
void appendBe32(std::vector<uint8_t> &v, uint32_t x)
{
    appendBe16(v, uint16_t(x >> 16));
    appendBe16(v, uint16_t(x));
}
// Seconds from the NTP epoch (1900) to the Unix epoch (1970).
constexpr uint32_t NtpUnixOffset = 2208988800u;
} // namespace

std::optional<RtpHeader> parseRtpHeader(const uint8_t *data, size_t size)
{
    if (!data || size < 12 || size > MaxRtpPacketSize)
        return std::nullopt;
    RtpHeader h;
    if ((data[0] >> 6) != 2)
        return std::nullopt;
    h.padding = data[0] & 0x20;
    h.extension = data[0] & 0x10;
    h.csrcCount = data[0] & 0x0F;
    h.marker = data[1] & 0x80;
    h.payloadType = data[1] & 0x7F;
    h.sequence = readBe16(data + 2);
    h.timestamp = readBe32(data + 4);
    h.ssrc = readBe32(data + 8);
    // Each CSRC entry takes 4 bytes, so 2 entries put the offset at 20.
    size_t offset = 12 + size_t(h.csrcCount) * 4;
    if (offset > size)
        return std::nullopt;
    if (h.extension) {
        if (offset + 4 > size)
            return std::nullopt;
        // The extension length counts 32-bit words after its own 4-byte header: 3 words move the
        // offset by 16.
        size_t words = readBe16(data + offset + 2);
        offset += 4 + words * 4;
        if (offset > size)
            return std::nullopt;
    }
    size_t end = size;
    if (h.padding) {
        size_t pad = data[size - 1];
        // The last byte counts the padding including itself, so 0 is invalid. The upper bound
        // keeps end from falling below offset; a packet that is all padding passes with a payload
        // of 0 bytes.
        if (pad == 0 || pad > end - offset)
            return std::nullopt;
        end -= pad;
    }
    h.payloadOffset = offset;
    h.payloadSize = end - offset;
    return h;
}

bool parseRtcp(const uint8_t *data, size_t size, RtcpContent &out)
{
    size_t pos = 0;
    if (!data || size < 4)
        return false;
    while (pos + 4 <= size) {
        const uint8_t *p = data + pos;
        if ((p[0] >> 6) != 2)
            return false;
        unsigned count = p[0] & 0x1F;
        uint8_t type = p[1];
        // The field holds the length in 32-bit words minus one: 6 means 28 bytes. The result is at
        // least 4, so the loop always advances.
        size_t length = (size_t(readBe16(p + 2)) + 1) * 4;
        if (pos + length > size)
            return false;
        size_t bodyEnd = length;
        if (p[0] & 0x20) { // padding counts in the length
            uint8_t pad = p[length - 1];
            if (pad == 0 || pad > length - 4)
                return false;
            bodyEnd -= pad;
        }
        switch (type) {
        case 200: // SR
            // Header, SSRC and sender info take 28 bytes. A shorter report is skipped without
            // failing the parse, and report blocks behind the sender info are not read.
            if (bodyEnd >= 28) {
                RtcpSenderReport sr;
                sr.ssrc = readBe32(p + 4);
                sr.ntpMsw = readBe32(p + 8);
                sr.ntpLsw = readBe32(p + 12);
                sr.rtpTimestamp = readBe32(p + 16);
                sr.packetCount = readBe32(p + 20);
                sr.octetCount = readBe32(p + 24);
                out.senderReports.push_back(sr);
            }
            break;
        case 202: { // SDES: chunks of SSRC and items, each chunk ends in a zero item, padded to 32 bits
            size_t q = 4;
            for (unsigned c = 0; c < count && q + 4 <= bodyEnd; ++c) {
                uint32_t ssrc = readBe32(p + q);
                q += 4;
                while (q < bodyEnd && p[q] != 0) {
                    if (q + 2 > bodyEnd)
                        break;
                    uint8_t item = p[q], len = p[q + 1];
                    if (q + 2 + len > bodyEnd)
                        break;
                    if (item == 1)
                        out.cnames.emplace_back(ssrc, std::string(reinterpret_cast<const char *>(p + q + 2), len));
                    q += 2 + len;
                }
                // q stands on the zero item, which takes up at least one byte: q of 12 goes to 16,
                // and so does q of 15.
                q = (q + 4) & ~size_t(3); // past the zero item, to the next 32-bit boundary
            }
            break;
        }
        case 203: // BYE
            // Bounded by the body as well as by the count, which the sender may set higher than
            // the data holds.
            for (unsigned i = 0; i < count && 4 + (i + 1) * 4 <= bodyEnd; ++i)
                out.byeSources.push_back(readBe32(p + 4 + i * 4));
            break;
        default:
            break;
        }
        pos += length;
    }
    // One to three bytes left over make the result false, although the packets before them are
    // already in out.
    return pos == size;
}

std::vector<uint8_t> buildReceiverReport(uint32_t ssrc, const std::vector<RtcpReportBlock> &blocks,
                                         const std::string &cname, bool bye)
{
    std::vector<uint8_t> out;
    // The count shares the first byte with version and padding and has 5 bits, hence 31.
    size_t n = std::min<size_t>(blocks.size(), 31);
    out.push_back(uint8_t(0x80 | n));
    out.push_back(201);
    // Length in words minus one: one for the SSRC and six per block, so 2 blocks give 13.
    appendBe16(out, uint16_t(1 + n * 6));
    appendBe32(out, ssrc);
    for (size_t i = 0; i < n; ++i) {
        const RtcpReportBlock &b = blocks[i];
        appendBe32(out, b.ssrc);
        // The field is a signed 24-bit number. Clamping comes before masking, so -1 is written as
        // 0xFFFFFF and the fraction in the top byte stays untouched.
        int32_t lost = std::clamp<int32_t>(b.cumulativeLost, -0x800000, 0x7FFFFF);
        appendBe32(out, (uint32_t(b.fractionLost) << 24) | (uint32_t(lost) & 0xFFFFFF));
        appendBe32(out, b.extendedHighestSequence);
        appendBe32(out, b.jitter);
        appendBe32(out, b.lastSr);
        appendBe32(out, b.delaySinceLastSr);
    }
    std::string name = cname.substr(0, 255);
    size_t chunk = 4 + 2 + name.size() + 1;
    // The chunk counts one terminating zero, and the loop below writes it together with the
    // padding: a name of 5 bytes gives 12 and one zero, a name of 6 gives 13, rounded to 16, and
    // four zeros.
    size_t padded = (chunk + 3) & ~size_t(3);
    out.push_back(0x81);
    out.push_back(202);
    appendBe16(out, uint16_t(padded / 4));
    appendBe32(out, ssrc);
    out.push_back(1);
    out.push_back(uint8_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    for (size_t i = chunk - 1; i < padded; ++i)
        out.push_back(0);
    if (bye) {
        out.push_back(0x81);
        out.push_back(203);
        appendBe16(out, 1);
        appendBe32(out, ssrc);
    }
    return out;
}

void RTPReceptionStats::noteIncomingPacket(uint16_t sequence, uint32_t rtpTimestamp, uint32_t arrivalTs, size_t bytes)
{
    ++m_sinceReset;
    ++m_total;
    m_bytes += bytes;
    if (!m_started) {
        m_started = true;
        m_baseExt = sequence;
        m_highestExt = sequence;
    } else {
        uint16_t highest16 = uint16_t(m_highestExt);
        // The signed 16-bit difference orders numbers across the wrap: after 65535, sequence 0
        // gives 1 and counts as newer.
        int16_t d = int16_t(uint16_t(sequence - highest16));
        if (d > 0) {
            uint32_t cycles = m_highestExt & 0xFFFF0000u;
            // Newer but numerically smaller means a wrap: 0x0000FFFF followed by sequence 2
            // becomes 0x00010002.
            if (sequence < highest16)
                cycles += 0x10000;
            m_highestExt = cycles | sequence;
        } else if (d < 0) {
            // A late packet; it may come from before the first one seen.
            uint32_t cycles = m_highestExt & 0xFFFF0000u;
            // A late packet from before the wrap belongs to the previous cycle: with the highest
            // at 0x00010002, sequence 0xFFFE becomes 0x0000FFFE.
            if (sequence > highest16 && cycles >= 0x10000)
                cycles -= 0x10000;
            uint32_t ext = cycles | sequence;
            if (ext < m_baseExt)
                m_baseExt = ext;
        }
    }
    int64_t transit = int64_t(arrivalTs) - int64_t(rtpTimestamp);
    if (m_haveTransit) {
        int64_t d = transit - m_lastTransit;
        // Wrap of the 32-bit clocks
        d = int64_t(int32_t(uint32_t(d)));
        // The estimate moves a sixteenth of the way to each new difference: from 0, a difference
        // of 160 gives 10.
        m_jitter += (std::fabs(double(d)) - m_jitter) / 16.0;
    }
    m_lastTransit = transit;
    m_haveTransit = true;
}

void RTPReceptionStats::noteIncomingSr(uint32_t ntpMsw, uint32_t ntpLsw, const timeval &arrival)
{
    m_srMsw = ntpMsw;
    m_srLsw = ntpLsw;
    m_srTime = arrival;
}

RtcpReportBlock RTPReceptionStats::makeReportBlock(const timeval &now)
{
    RtcpReportBlock b;
    b.ssrc = m_ssrc;
    uint32_t expected = m_highestExt - m_baseExt + 1;
    // Duplicates count as received, so this can be negative.
    int64_t lost = int64_t(expected) - int64_t(m_total);
    b.cumulativeLost = int32_t(std::clamp<int64_t>(lost, -0x800000, 0x7FFFFF));
    uint32_t expectedInterval = expected - m_priorExpected;
    uint32_t receivedInterval = m_total - m_priorReceived;
    m_priorExpected = expected;
    m_priorReceived = m_total;
    int64_t lostInterval = int64_t(expectedInterval) - int64_t(receivedInterval);
    // In 1/256 units: 5 lost of 20 expected gives 1280 / 20 = 64. A total loss would give 256,
    // which the cap makes 255.
    if (expectedInterval > 0 && lostInterval > 0)
        b.fractionLost = uint8_t(std::min<int64_t>(255, (lostInterval << 8) / expectedInterval));
    b.extendedHighestSequence = m_highestExt;
    b.jitter = unsigned(m_jitter);
    // A zero time means that no sender report has come; both fields then stay 0.
    if (m_srTime.tv_sec != 0) {
        b.lastSr = (m_srMsw << 16) | (m_srLsw >> 16);
        int64_t us = (int64_t(now.tv_sec) - m_srTime.tv_sec) * 1000000 + (now.tv_usec - m_srTime.tv_usec);
        // 1.5 seconds become 98304. A clock that was set back leaves 0.
        if (us > 0)
            b.delaySinceLastSr = uint32_t(std::min<int64_t>(0xFFFFFFFF, us * 65536 / 1000000));
    }
    return b;
}

RTPReceptionStats &RTPReceptionStatsDB::lookupOrCreate(uint32_t ssrc)
{
    auto it = m_stats.find(ssrc);
    if (it != m_stats.end())
        return it->second;
    // Both containers hold the same sources and change together. References to the evicted source
    // end here, while those to the others stay valid, as std::map does not move its nodes.
    if (m_order.size() >= MaxSources) {
        // Forget the oldest source rather than grow without end.
        m_stats.erase(m_order.front());
        m_order.erase(m_order.begin());
    }
    m_order.push_back(ssrc);
    return m_stats.emplace(ssrc, RTPReceptionStats(ssrc)).first->second;
}

RTPReceptionStats *RTPReceptionStatsDB::lookup(uint32_t ssrc)
{
    auto it = m_stats.find(ssrc);
    return it == m_stats.end() ? nullptr : &it->second;
}

unsigned RTPReceptionStatsDB::numActiveSourcesSinceLastReset() const
{
    unsigned n = 0;
    for (const auto &[ssrc, s] : m_stats)
        if (s.numPacketsReceivedSinceLastReset() > 0)
            ++n;
    return n;
}

void RTPReceptionStatsDB::reset()
{
    // Only the count since the last reset starts over; totals, sequence range and jitter go on.
    for (auto &[ssrc, s] : m_stats)
        s.reset();
}

RTPReceptionStats *RTPReceptionStatsDB::Iterator::next(bool includeInactiveSources)
{
    while (m_index < m_db.m_order.size()) {
        // The index also passes inactive sources, so each call resumes behind the last one looked
        // at.
        RTPReceptionStats *s = m_db.lookup(m_db.m_order[m_index++]);
        if (s && (includeInactiveSources || s->numPacketsReceivedSinceLastReset() > 0))
            return s;
    }
    return nullptr;
}

double ntpToUnixSeconds(uint32_t msw, uint32_t lsw)
{
    // The low word is a binary fraction: 0x80000000 is half a second. Signed arithmetic lets times
    // before 1970 come out negative.
    return double(int64_t(msw) - int64_t(NtpUnixOffset)) + double(lsw) / 4294967296.0;
}

timeval wallClockNow()
{
    timeval tv;
    gettimeofday(&tv, nullptr);
    return tv;
}

} // namespace TvRtsp
